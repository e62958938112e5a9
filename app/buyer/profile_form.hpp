#pragma once
// USER_ADATLAP_USER: the signed-in buyer's profile form, a page 640 x 4000.
// It keeps no data of its own: it is filled from the loaded copy of the
// profile, its radio pairs and language buttons change that copy at the tap,
// and its save takes the typed texts into it and has both stored copies
// written from it, then opens the catalogue.
#include "app/buyer/buyer_form_page.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::buyer {

class ProfileForm : public Screen {
public:
    explicit ProfileForm(App& app) : app_(app) {}

    // Labelled in the screens' language, its drag at rest, filled.
    void U_A_PROFIL_EDIT_START();
    // The inputs and the radio pairs from the loaded copy.
    void U_A_PROFIL_EDIT();
    void EDIT_BT_U_E_MAGANSZEMELY();
    void EDIT_BT_U_E_MAGANSZEMELY_CEG();
    void EDIT_BT_U_E_EU_IGEN();
    void EDIT_BT_U_E_EU_NEM();
    void U_E_USER_EDIT_HU();
    void U_E_USER_EDIT_EN();
    void U_E_USER_EDIT_DE();
    void U_E_USER_EDIT_MENTES();

private:
    void build(ui::Node& backing) override;
    void label(const std::string& lang, bool byHungarianButton);
    void tapped(Tick box);
    void chooseLanguage(const char* code);

    App& app_;
    BuyerFormPage page_;
    build::Control save_;
};

}  // namespace hb::app::buyer
