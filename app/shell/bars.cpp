// The header, the footer and the background: their start states, the staff
// header reset, the two edit groups of the staff horse screens, and what
// entering the application does to them.
//
// The controls' visibility is the state: other subsystems show and hide them
// by name, so an edit group's state is read back from its buttons.
#include <array>

#include "app/app.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

struct EditGroupButtons {
    const char* edit;
    const char* save;
    const char* cancel;
};
constexpr EditGroupButtons kSheetGroup{"A_A_SZERKESZT_BT", "A_A_MENTES_BT", "A_A_MEGSE_BT"};
constexpr EditGroupButtons kPedigreeGroup{"A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"};

// Header buttons that start hidden: all but the two without an action.
constexpr std::array kHiddenAtStart{
    "SIDE_MENU_ADMIN_BT", "LO_LISTA_BT",      "MENUK_USER_BT",  "UJ_LO_MENTES_BT_MC", "A_A_SZERKESZT_BT",
    "A_A_MENTES_BT",      "A_A_MEGSE_BT",     "A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT",  "A_SZ_MEGSE_BT",
    "BTBG",               "LEPTETO_NYILAK",   "A_LO_MENU",      "ELADO_LO_L_BACK",    "ELADO_LO_A_BACK",
};

void setText(ui::Node& bar, const char* path, std::string_view text) {
    bar.as<ui::TextNode>(path).setText(std::string(text));
}

void writeCaption(ui::Node& bar, const char* button, const Tr& text, const std::string& lang) {
    if (const auto chosen = inLanguage(text, lang)) bar.as<ui::TextNode>(std::string(button) + ".TX").setText(*chosen);
}

void setEditGroup(ui::Node& header, const EditGroupButtons& g, EditGroup state) {
    ui::Node& edit = header.at(g.edit);
    ui::Node& save = header.at(g.save);
    ui::Node& cancel = header.at(g.cancel);
    const bool wasEditing = save.visible();
    edit.setVisible(state == EditGroup::ReadOnly);
    save.setVisible(state == EditGroup::Editing);
    cancel.setVisible(state == EditGroup::Editing);
    if (state == EditGroup::Editing) {
        header.at("BTBG").setVisible(true);
        header.at("LEPTETO_NYILAK").setVisible(false);
    } else if (state == EditGroup::ReadOnly && wasEditing) {
        header.at("BTBG").setVisible(false);
        header.at("LEPTETO_NYILAK").setVisible(true);
    }
}

}  // namespace

void Shell::setUpHeaderAndFooter() {
    ui::Node& header = *screens.HEADER_MC;
    for (const char* name : kHiddenAtStart) header.at(name).setVisible(false);
    setText(header, "HEADER_MENU_NAME_MC.TX", "");
    for (const EditGroupButtons& g : {kSheetGroup, kPedigreeGroup}) {
        setText(header, (std::string(g.edit) + ".TX").c_str(), texts::captionEdit);
        setText(header, (std::string(g.save) + ".TX").c_str(), texts::captionSave);
        setText(header, (std::string(g.cancel) + ".TX").c_str(), texts::captionCancel);
    }
    ui::Node& footer = *screens.FOOTER_MC;
    footer.at("MENU_ELADO_LOVAK_BT").setVisible(false);
    footer.at("MENU_AUKCIO_BT").setVisible(false);
    // The taps of both bars belong to the staff side menu, the horse register,
    // the market and the buyer account, which wire them when they are set up.
}

void Shell::staffHeaderReset(bool forNewHorse) {
    ui::Node& header = *screens.HEADER_MC;
    for (const char* name : {"BTBG", "A_LO_MENU", "LEPTETO_NYILAK"}) header.at(name).setVisible(false);
    for (const EditGroupButtons& g : {kSheetGroup, kPedigreeGroup})
        for (const char* name : {g.edit, g.save, g.cancel}) header.at(name).setVisible(false);
    if (forNewHorse) {
        setText(header, "HEADER_MENU_NAME_MC.TX", texts::titleNewHorse);
    } else {
        header.at("UJ_LO_MENTES_BT_MC").setVisible(false);
        setText(header, "HEADER_MENU_NAME_MC.TX", "");
    }
}

void Shell::setSheetEditGroup(EditGroup state) { setEditGroup(*screens.HEADER_MC, kSheetGroup, state); }

void Shell::setPedigreeEditGroup(EditGroup state) { setEditGroup(*screens.HEADER_MC, kPedigreeGroup, state); }

void Shell::enterFrame() {
    ui::Node& footer = *screens.FOOTER_MC;
    writeCaption(footer, "MENU_ELADO_LOVAK_BT", texts::footerForSale, select_LANG);
    writeCaption(footer, "MENU_AUKCIO_BT", texts::footerAuction, select_LANG);

    auto& tweener = app_.platform().tweener;
    tweener.fadeTo(screens.BG_MC->at("BG_GOLD"), 0, 0.5);
    tweener.fadeTo(screens.BG_MC->at("DARK_GOLD"), 1, 0.5);

    const Area a = area();
    slide(footer, a.W / 2, a.H);
    slide(*screens.HEADER_MC, a.W / 2, 0);
}

}  // namespace hb::app::shell
