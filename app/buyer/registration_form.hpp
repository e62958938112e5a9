#pragma once
// USER_ADATLAP_REG: the registration-completion form, a page 640 x 4000,
// reached from the registration prompt. The buyer's personal or company
// details and the two consents; a completion takes them into the loaded
// copy of the profile, marks the registration complete and offers allowed,
// has both stored copies written and opens the catalogue. A failed check
// shows its message and, for an empty input, that input's red marker.
#include <optional>
#include <string>

#include "app/buyer/buyer_form_page.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::buyer {

// The consents' ticks.
struct Consents {
    bool terms = false, privacy = false;
};

class RegistrationForm : public Screen {
public:
    explicit RegistrationForm(App& app);

    // The reset of an opening.
    void U_E_FINISH_REG_CLEAR();
    void U_E_USER_FINISHREG_HU();
    void U_E_USER_FINISHREG_EN();
    void U_E_USER_FINISHREG_DE();
    void BT_U_E_MAGANSZEMELY();
    void BT_U_E_MAGANSZEMELY_CEG();
    void BT_U_E_EU_IGEN();
    void BT_U_E_EU_NEM();
    void BT_U_E_SZERZODES_ELFOGAD();
    void BT_U_E_SZERZODES_LINK();
    void BT_U_E_ADATKEZELES_ELFOGAD();
    void U_E_FINISH_USER_ADATLAP_REG();

    // The first input, in the check's order, that keeps the completion back
    // for the choice in force; none when every required one is filled.
    std::optional<Input> firstMissing() const;

private:
    void build(ui::Node& backing) override;
    // Step 5 of every reset: captions, inputs, ticks in `lang`.
    void showReset(const std::string& lang, bool byHungarianButton);
    void chooseLanguage(const char* code);
    void tapped(Tick box);
    void toggleConsent(std::size_t consent);
    void say(const Tr& message);

    App& app_;
    BuyerFormPage page_;
    form::Form<Consents> consents_;
    ui::TextNode* link_ = nullptr;
    ui::TextNode* message_ = nullptr;
    build::Control complete_;
};

}  // namespace hb::app::buyer
