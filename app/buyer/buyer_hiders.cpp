// The buyer screens put away, and the buyer menu brought in and closed.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/buyer/buyer_menu_texts.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {

// Leaves the buyer menu itself alone; USER_ALLOUT() closes that.
void Buyer::UserMenus_ALLOUT() {
    auto& shell = app_.shell();
    shell.header().hideSaleButtons();
    const auto& s = shell.screens();
    for (ui::Node* screen :
         {s.U_LO_ELADO_LISTA, s.U_LO_ELADO_ADATLAP, s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT, s.U_E_L_NAGYKEP_MC})
        shell.parkScreen(*screen);
}

void Buyer::USER_ALLOUT() {
    U_MENUK_OPEN_CLOSE();
    auto& shell = app_.shell();
    const auto& s = shell.screens();
    for (ui::Node* screen : {s.USER_ADATLAP_REG, s.USER_ADATLAP_USER, s.U_EL_AJANLATOK_MC}) shell.parkScreen(*screen);
}

// Folding here is what lets the next opening slide the entries in from above the list.
void Buyer::U_MENUK_OPEN_CLOSE() {
    app_.shell().parkScreen(menuPanel_.node());
    menuPanel_.fold();
}

// Labelled first, so the panel does not come in with the words of an earlier language.
void Buyer::U_MENUK_OPEN() {
    U_MENUK_OPEN_TEXT_LANG();
    menuPanel_.slideIn();
    app_.shell().openScreen(menuPanel_.node());
}

void Buyer::U_MENUK_OPEN_TEXT_LANG() {
    const std::string& lang = app_.shell().select_LANG();
    menuPanel_.label(lang);
    // A language code without a title leaves the present one standing.
    if (auto title = inLanguage(texts::myOffers, lang)) myOffers_.setTitle(*title);
}

void Buyer::U_MENUK_OPEN_PROFIL() {
    auto& shell = app_.shell();
    if (!app_.accounts().load().user_enable_buy) {
        U_MENUK_OPEN_CLOSE();
        return app_.market().U_E_START_AJANLAT();
    }
    // Filled before it is opened, so the form does not come in with old values.
    U_A_PROFIL_EDIT_START();
    shell.openScreen(*shell.screens().USER_ADATLAP_USER);
    shell.parkScreen(*shell.screens().USER_ADATLAP_REG);
    U_MENUK_OPEN_CLOSE();
    // The hiders are called singly because USER_ALLOUT() would park the profile form just opened.
    shell.AdminMenus_ALLOUT();
    UserMenus_ALLOUT();
}

void Buyer::U_MENUK_OPEN_AJANLATAIM() {
    auto& shell = app_.shell();
    U_MENUK_OPEN_CLOSE();
    shell.AdminMenus_ALLOUT();
    U_MENUK_OPEN_TEXT_LANG();
    // Restarted before the screen is brought in, so an earlier list is not what the buyer sees
    // first.
    myOffers_.restart();
    shell.openScreen(*shell.screens().U_EL_AJANLATOK_MC);
}

}  // namespace hb::app::buyer
