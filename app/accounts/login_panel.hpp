#pragma once
// LOGIN_SIGNUP_MC: the door's panel, 640 x 640 around its centre, y down,
// with two sides shown one at a time: the login side (BELEP_LOG: e-mail,
// password, "forgot?") and the registration side (BELEP_REG: name, e-mail,
// phone, password). Each side has its three language buttons, its title,
// prompt line, main button and the button that switches to the other side.
//
// The input rows and the language buttons rest at stowed places and slide in
// when their side is shown; their shown places (rows at y -190 to 5, 56
// high; languages at y -270) are kept clear of every element that never
// moves, in each of the three languages. The fields hold their placeholder
// as their text; a tap into a field empties it; a field that is empty or
// holds its placeholder or error text in any language is not filled.
#include <array>
#include <string>

#include "app/common/form.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

// What the login side's form holds, and the registration side's.
struct LoginEntry {
    std::string email, password;
};
struct RegistrationEntry {
    std::string name, email, phone, password;
};

class LoginPanel : public Screen {
public:
    explicit LoginPanel(App& app);

    // Start-up: every row and language button to its stowed place.
    void setUp();
    // The first start: the registration side in Hungarian.
    void elsoinditas_logreg_feliratok();
    // After a failed automatic sign-in: the login side comes into view in the
    // user's language with `email` in its field and `message` as its prompt.
    void offerLogin(const std::string& email, const std::string& message);
    // The stored e-mail in the login side's field.
    void showStoredEmail(const std::string& email);
    // The prompt lines: a text in the user's language (an unknown language
    // keeps the line), or a message as it is.
    void sayOnLogin(const Tr& text);
    void showLoginMessage(const std::string& message);
    void sayOnRegistration(const Tr& text);
    void showRegistrationMessage(const std::string& message);
    // The login side's password field back to its placeholder: the typed
    // password served its request and is not kept.
    void forgetTypedPassword();
    // The panel parked.
    void close();

    // --- Taps.
    void BT_LOGIN_START_REG();
    void BT_REGISTER_START_START_LOG();
    void BT_LOGIN_HU();
    void BT_LOGIN_EN();
    void BT_LOGIN_DE();
    void BT_REGISTER_HU();
    void BT_REGISTER_EN();
    void BT_REGISTER_DE();
    void reg_nev_focusInHandler();
    void reg_email_focusInHandler();
    void reg_phone_focusInHandler();
    void reg_paswd_focusInHandler();
    void log_mail_focusInHandler();
    void log_paswd_focusInHandler();
    void BT_LOGIN_START();
    void BT_LOGIN_FORGOT();
    void BT_REGISTER_START();

private:
    struct Side {
        ui::Node* node = nullptr;
        ui::TextNode *title = nullptr, *prompt = nullptr, *question = nullptr;
        ui::TextNode *mainCaption = nullptr, *switchCaption = nullptr;
        ui::Node *mainButton = nullptr, *switchButton = nullptr;
        std::array<ui::Node*, 4> rows{};       // the form's rows, in their order of entrance
        std::array<ui::Point, 4> rowPlaces{};  // where each is shown
        std::size_t rowCount = 0;
        std::array<ui::Node*, 3> languages{};  // EN, DE, HU: their order of entrance
        std::array<ui::Node*, 3> languageTaps{};
    };
    void build(ui::Node& backing) override;
    template <class Entry>
    void drawRows(Side& side, ui::Node& panel, const char* name, form::Form<Entry>& rows,
                  const std::array<ui::Point, 4>& places);
    void drawFrame(Side& side, const char* title, bool login);
    void writeTexts(const std::string& lang);
    void showSide(bool login);
    void slideRowsIn(const Side& side, double firstDelay, double step);
    void slideLanguagesIn(const Side& side, double firstDelay, double step);
    void stow(const Side& side, double seconds);
    void chooseLanguage(const char* code);

    App& app_;
    Side login_, registration_;
    ui::TextNode* forgot_ = nullptr;
    form::Form<LoginEntry> loginForm_;
    form::Form<RegistrationEntry> registrationForm_;
};

}  // namespace hb::app::accounts
