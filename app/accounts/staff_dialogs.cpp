#include "app/accounts/staff_dialogs.hpp"

#include <algorithm>

#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"

namespace hb::app::accounts {
namespace {

constexpr ui::Rect kTitleBox{-280, -290, 470, 48};
constexpr ui::Rect kCloseBox{212, -304, 72, 72};

enum Row { Name, Mail, Administrator, Veterinarian };

// Staff screens speak Hungarian only, whatever language the user chose.
constexpr Tr hungarian(std::string_view text) { return {text, text, text}; }

const form::Field<StaffEntry> kFields[] = {
    form::text<StaffEntry>("TEXT_INPUT_NAME", "nameTX", &StaffEntry::name, {}).at({-280, -212, 560, 72}),
    form::text<StaffEntry>("TEXT_INPUT_MAIL", "mailTX", &StaffEntry::email, {}).at({-280, -128, 560, 72}),
    form::tick<StaffEntry>("CB_adminisztrator", "CB_COLOR", &StaffEntry::administrator,
                           hungarian(staff_texts::rightAdministrator))
        .at({-280, -40, 560, 72}),
    form::tick<StaffEntry>("CB_allatorvos", "CB_COLOR", &StaffEntry::veterinarian,
                           hungarian(staff_texts::rightVeterinarian))
        .at({-280, 40, 560, 72}),
};

void setFitted(ui::TextNode& input, const std::string& text) {
    input.setText(text);
    fitStaffText(input, kInputSize);
}

}  // namespace

void fitStaffText(ui::TextNode& text, FittedSize size) {
    std::size_t characters = 0;
    for (const char c : text.text())
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    // Average advances of the theme's font per unit of size, a little generous.
    const double advance = text.style().bold ? 0.68 : 0.62;
    const double wanted = characters * advance * size.normal;
    const ui::Rect box = text.box();
    const double was = text.style().size;
    const double now = wanted <= box.w ? size.normal : std::max(size.smallest, box.w / (characters * advance));
    text.style().size = now;
    // The box follows the size around the same middle, so a smaller line stays centred.
    const double height = box.h * now / was;
    text.setBox({box.x, box.y + (box.h - height) / 2, box.w, height});
}

StaffDialogFrame::StaffDialogFrame() : form_(kFields) {}

void StaffDialogFrame::draw(ui::Node& d, std::string_view title) {
    build::face(d).setStroke(theme::goldDeep, 2);
    build::label(d, "titleTX", kTitleBox, std::string(title), theme::oneLine(theme::heading()));
    close_ = build::roundIconButton(d, "BACK_BT", kCloseBox, build::Icon::Close).tap;
    form_.draw(d, {kInputSize.normal, 0, true});
    form_.showPlaceholders("hu");
    for (Row r : {Name, Mail}) {
        auto& input = form_.text(r);
        input.onChange([&input] { fitStaffText(input, kInputSize); });
    }
}

void StaffDialogFrame::setName(const std::string& text) { setFitted(form_.text(Name), text); }
void StaffDialogFrame::setEmail(const std::string& text) { setFitted(form_.text(Mail), text); }
const std::string& StaffDialogFrame::name() const { return form_.text(Name).text(); }
const std::string& StaffDialogFrame::email() const { return form_.text(Mail).text(); }

void StaffDialogFrame::showRight(bool administrator) {
    form_.mark(Administrator).setVisible(administrator);
    form_.mark(Veterinarian).setVisible(!administrator);
}

void StaffDialogFrame::chooseRight(App& app, bool administrator) {
    app.accounts.chooseStaffRight(administrator);
    showRight(administrator);
}

ui::Node& StaffDialogFrame::nameTap() const { return form_.tapArea(Name); }
ui::Node& StaffDialogFrame::emailTap() const { return form_.tapArea(Mail); }
ui::Node& StaffDialogFrame::administratorTap() const { return form_.tapArea(Administrator); }
ui::Node& StaffDialogFrame::veterinarianTap() const { return form_.tapArea(Veterinarian); }

bool writeStaffRecord(App& app, const char* who, const backend::Path& place, const backend::Json& value) {
    try {
        app.platform().backend.database().set(place, value);
    } catch (const backend::BackendError& e) {
        app.platform().log.trace(who, place.str() + ": write not started: " + e.what());
        return false;
    }
    app.platform().log.trace(who, place.str());
    return true;
}

void refusedWithoutRight(App& app, const char* who) {
    app.platform().log.trace(who, "refused: the signed-in user holds no administrator grant");
}

}  // namespace hb::app::accounts
