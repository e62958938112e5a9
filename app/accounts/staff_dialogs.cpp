#include "app/accounts/staff_dialogs.hpp"

#include <algorithm>

#include "app/app.hpp"

namespace hb::app::accounts {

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

void chooseStaffRight(App& app, ui::Node& dialog, bool administrator) {
    app.accounts.admin_jog_adminisztrator = administrator;
    app.accounts.admin_jog_allatorvos = !administrator;
    dialog.at("CB_adminisztrator.CB_COLOR").setVisible(administrator);
    dialog.at("CB_allatorvos.CB_COLOR").setVisible(!administrator);
}

ui::TextNode& staffInput(ui::Node& dialog, const std::string& field) { return dialog.as<ui::TextNode>(field); }

void setStaffInput(ui::Node& dialog, const std::string& field, const std::string& text) {
    auto& input = staffInput(dialog, field);
    input.setText(text);
    fitStaffText(input, kInputSize);
}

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
