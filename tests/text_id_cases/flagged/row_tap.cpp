// Lines the check must refuse: an id or a number read out of a shown text.
void rowTap(Row& row) {
    const double id = textNumber(row.texts[0]->text());
    const int year = std::stoi(yearLabel.text());
    const auto listed = catalogueNumber(catalogueField_->text());
}
