// Lines the check must let through: typed input of a form's field, stored
// texts, and comments.
void save(Form& form, const nlohmann::json& record) {
    const bool readable = std::isfinite(textNumber(fields_->text(d.first).text()));
    const double fee = textNumber(form.text(row, 1).text());
    const auto stored = catalogueNumber(record.katalogus_szam);
    const double n = textNumber(value);  // never textNumber(label->text())
}
