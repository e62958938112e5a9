#pragma once
// The buyer's account: menu panel, profile, registration completion, own offers.
#include "app/buyer/buyer_menu_panel.hpp"
#include "app/buyer/my_offers_screen.hpp"
#include "app/buyer/profile_form.hpp"
#include "app/buyer/registration_form.hpp"
#include "app/common/subsystem.hpp"

namespace hb::app::buyer {

class Buyer : Subsystem {
public:
    using Subsystem::Subsystem;

    // --- The two buyer hiders that staff navigation runs; neither can fail.
    // The header's buyer buttons hidden and the catalogue with its public
    // screens parked.
    void UserMenus_ALLOUT();
    // The buyer menu closed and the buyer's forms and offer list parked.
    void USER_ALLOUT();

    // Tap on the header's buyer-menu button: the buyer menu slides in.
    void U_MENUK_OPEN();

    // --- The buyer menu and the buyer's own offers.
    BuyerMenuPanel& menuPanel() { return menuPanel_; }
    MyOffersScreen& myOffers() { return myOffers_; }
    // The buyer menu slid out, its entries folded and their icons drawn back.
    void U_MENUK_OPEN_CLOSE();
    // The panel's back button.
    void U_MENUK_OPEN_BACK() { U_MENUK_OPEN_CLOSE(); }
    // The entries and the offer list's title labelled in the language in force.
    void U_MENUK_OPEN_TEXT_LANG();
    // Entry 1: the profile form for a buyer allowed to make offers, the offer
    // gate for anyone else.
    void U_MENUK_OPEN_PROFIL();
    // Entry 2: the buyer's own offers, read afresh.
    void U_MENUK_OPEN_AJANLATAIM();

    // --- The two forms of the buyer's profile.
    // The profile form labelled and filled from the loaded profile.
    void U_A_PROFIL_EDIT_START();
    // The registration-completion form reset to its start.
    void U_E_FINISH_REG_CLEAR();
    // The registration prompt's continue button: the completion form reset
    // and brought in, the buyer's menus put away.
    void U_E_START_USER_ADATLAP_REG();
    ProfileForm& profileForm() { return profileForm_; }
    RegistrationForm& registrationForm() { return registrationForm_; }

private:
    BuyerMenuPanel menuPanel_{app_};
    MyOffersScreen myOffers_{app_};
    ProfileForm profileForm_{app_};
    RegistrationForm registrationForm_{app_};
};

}  // namespace hb::app::buyer
