// The login and registration panel: its set-up at start, the first-start
// show, the switch between its two sides, the language buttons and the taps
// that empty a field.
#include <array>

#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

constexpr const char* kLoginSide = "BELEP_LOG";
constexpr const char* kRegistrationSide = "BELEP_REG";

// Every text the panel relabels, by path below the panel: the first-start
// show writes the Hungarian column, a language button its own.
struct PanelText {
    const char* path;
    Tr text;
};
constexpr std::array<PanelText, 15> kPanelTexts{{
    {"BELEP_LOG.logTX", texts::logTitle},
    {"BELEP_LOG.noacountTX", texts::logNoAccount},
    {"BELEP_LOG.ELFELEJTETT_MC.forgotTX", texts::logForgot},
    {"BELEP_LOG.BT_LOGIN_REGISTER.TX", texts::logSwitch},
    {"BELEP_LOG.BT_REGISTER.TX", texts::logMain},
    {"BELEP_LOG.LOGIN_TEXT_INPUT_MAIL.mailTX", texts::placeholderMail},
    {"BELEP_LOG.LOGIN_TEXT_INPUT_PASWD.passwdTX", texts::placeholderPassword},
    {"BELEP_REG.regTX", texts::regTitle},
    {"BELEP_REG.noacountTX", texts::regNoAccount},
    {"BELEP_REG.BT_LOGIN_REGISTER.TX", texts::regSwitch},
    {"BELEP_REG.BT_REGISTER.TX", texts::regMain},
    {"BELEP_REG.LOGIN_TEXT_INPUT_USER.nameTX", texts::placeholderName},
    {"BELEP_REG.LOGIN_TEXT_INPUT_MAIL.mailTX", texts::placeholderMail},
    {"BELEP_REG.LOGIN_TEXT_INPUT_PHONE.phoneTX", texts::placeholderPhone},
    {"BELEP_REG.LOGIN_TEXT_INPUT_PASWD.passwdTX", texts::placeholderPassword},
}};

// The moved elements of a side, in the order of their entrance delays.
struct Place {
    const char* element;
    double x, y;
};
constexpr std::array<Place, 2> kLoginRows{{{"LOGIN_TEXT_INPUT_MAIL", 0, -125}, {"LOGIN_TEXT_INPUT_PASWD", 0, -60}}};
constexpr std::array<Place, 4> kRegistrationRows{{{"LOGIN_TEXT_INPUT_USER", 0, -190},
                                                  {"LOGIN_TEXT_INPUT_MAIL", 0, -125},
                                                  {"LOGIN_TEXT_INPUT_PHONE", 0, -60},
                                                  {"LOGIN_TEXT_INPUT_PASWD", 0, 5}}};
constexpr std::array<Place, 3> kLanguages{
    {{"LANG_ENG_MC", 40, -270}, {"LANG_GER_MC", 130, -270}, {"LANG_HUN_MC", 220, -270}}};
constexpr ui::Point kRowStowed{0, 200};
constexpr ui::Point kLanguageStowed{-100, -270};
constexpr double kStep = 0.1;  // between two entrances of one side

ui::Node& panelOf(App& app) { return *app.shell.screens.LOGIN_SIGNUP_MC; }

ui::TextNode& textAt(App& app, const std::string& path) { return panelOf(app).as<ui::TextNode>(path); }

void writePanelTexts(App& app, const std::string& lang) {
    for (const PanelText& t : kPanelTexts)
        if (const auto chosen = inLanguage(t.text, lang)) textAt(app, t.path).setText(*chosen);
}

template <std::size_t N>
void slideIn(App& app, ui::Node& side, const std::array<Place, N>& places, double firstDelay, double step) {
    for (std::size_t i = 0; i < N; ++i)
        app.shell.slide(side.at(places[i].element), places[i].x, places[i].y, 0.5, firstDelay + step * i);
}

template <std::size_t N>
void stow(App& app, ui::Node& side, const std::array<Place, N>& places, ui::Point to, double seconds) {
    for (const Place& p : places) app.shell.slide(side.at(p.element), to.x, to.y, seconds);
}

// Makes one side visible and slides the other's elements back to their
// stowed places; the texts of both sides stay.
void showSide(App& app, bool login) {
    ui::Node& panel = panelOf(app);
    ui::Node& shown = panel.at(login ? kLoginSide : kRegistrationSide);
    ui::Node& hidden = panel.at(login ? kRegistrationSide : kLoginSide);
    shown.setVisible(true);
    hidden.setVisible(false);
    if (login) {
        slideIn(app, shown, kLoginRows, 0, kStep);
        slideIn(app, shown, kLanguages, kStep * kLoginRows.size(), kStep);
        stow(app, hidden, kRegistrationRows, kRowStowed, 0.5);
    } else {
        slideIn(app, shown, kRegistrationRows, 0, kStep);
        slideIn(app, shown, kLanguages, kStep * kRegistrationRows.size(), kStep);
        stow(app, hidden, kLoginRows, kRowStowed, 0.5);
    }
    stow(app, hidden, kLanguages, kLanguageStowed, 0.5);
}

// The two buttons of a language, one on each side, do the same: every field
// back to its placeholder, both prompt lines empty, nothing moved.
void chooseLanguage(App& app, const char* code) {
    app.shell.select_LANG = code;
    writePanelTexts(app, code);
    textAt(app, "BELEP_LOG.promptTX").setText("");
    textAt(app, "BELEP_REG.promptTX").setText("");
}

}  // namespace

void Accounts::setUpLoginPanel() {
    ui::Node& panel = panelOf(app_);
    ui::Node& login = panel.at(kLoginSide);
    ui::Node& registration = panel.at(kRegistrationSide);
    stow(app_, login, kLoginRows, kRowStowed, 0.1);
    stow(app_, registration, kRegistrationRows, kRowStowed, 0.1);
    stow(app_, login, kLanguages, kLanguageStowed, 0.1);
    stow(app_, registration, kLanguages, kLanguageStowed, 0.1);

    using Handler = void (Accounts::*)();
    struct Tap {
        const char* path;
        Handler handler;
    };
    const std::array<Tap, 17> taps{{
        {"BELEP_REG.LOGIN_TEXT_INPUT_USER.nameTX", &Accounts::reg_nev_focusInHandler},
        {"BELEP_REG.LOGIN_TEXT_INPUT_MAIL.mailTX", &Accounts::reg_email_focusInHandler},
        {"BELEP_REG.LOGIN_TEXT_INPUT_PHONE.phoneTX", &Accounts::reg_phone_focusInHandler},
        {"BELEP_REG.LOGIN_TEXT_INPUT_PASWD.passwdTX", &Accounts::reg_paswd_focusInHandler},
        {"BELEP_LOG.LOGIN_TEXT_INPUT_MAIL.mailTX", &Accounts::log_mail_focusInHandler},
        {"BELEP_LOG.LOGIN_TEXT_INPUT_PASWD.passwdTX", &Accounts::log_paswd_focusInHandler},
        {"BELEP_LOG.LANG_HUN_MC.LANG_BT", &Accounts::BT_LOGIN_HU},
        {"BELEP_LOG.LANG_ENG_MC.LANG_BT", &Accounts::BT_LOGIN_EN},
        {"BELEP_LOG.LANG_GER_MC.LANG_BT", &Accounts::BT_LOGIN_DE},
        {"BELEP_REG.LANG_HUN_MC.LANG_BT", &Accounts::BT_REGISTER_HU},
        {"BELEP_REG.LANG_ENG_MC.LANG_BT", &Accounts::BT_REGISTER_EN},
        {"BELEP_REG.LANG_GER_MC.LANG_BT", &Accounts::BT_REGISTER_DE},
        {"BELEP_LOG.BT_REGISTER.L_BT", &Accounts::BT_LOGIN_START},
        {"BELEP_LOG.ELFELEJTETT_MC.FORGOT_BT", &Accounts::BT_LOGIN_FORGOT},
        {"BELEP_LOG.BT_LOGIN_REGISTER.L_BT", &Accounts::BT_LOGIN_START_REG},
        {"BELEP_REG.BT_REGISTER.L_BT", &Accounts::BT_REGISTER_START},
        {"BELEP_REG.BT_LOGIN_REGISTER.L_BT", &Accounts::BT_REGISTER_START_START_LOG},
    }};
    for (const Tap& t : taps) panel.at(t.path).onTap([this, handler = t.handler] { (this->*handler)(); });
}

void Accounts::elsoinditas_logreg_feliratok() {
    ui::Node& panel = panelOf(app_);
    ui::Node& registration = panel.at(kRegistrationSide);
    registration.setVisible(true);
    panel.at(kLoginSide).setVisible(false);
    app_.shell.openScreen(panel, 1.0);
    slideIn(app_, registration, kRegistrationRows, 0, 0);
    slideIn(app_, registration, kLanguages, kStep, kStep);
    writePanelTexts(app_, "hu");
    textAt(app_, "BELEP_REG.promptTX").setText("");
    app_.platform().log.trace("elsoinditas_logreg_feliratok");
}

void Accounts::BT_LOGIN_START_REG() { showSide(app_, false); }
void Accounts::BT_REGISTER_START_START_LOG() { showSide(app_, true); }

void Accounts::BT_LOGIN_HU() { chooseLanguage(app_, "hu"); }
void Accounts::BT_LOGIN_EN() { chooseLanguage(app_, "en"); }
void Accounts::BT_LOGIN_DE() { chooseLanguage(app_, "de"); }
void Accounts::BT_REGISTER_HU() { chooseLanguage(app_, "hu"); }
void Accounts::BT_REGISTER_EN() { chooseLanguage(app_, "en"); }
void Accounts::BT_REGISTER_DE() { chooseLanguage(app_, "de"); }

void Accounts::reg_nev_focusInHandler() { textAt(app_, "BELEP_REG.LOGIN_TEXT_INPUT_USER.nameTX").setText(""); }
void Accounts::reg_email_focusInHandler() { textAt(app_, "BELEP_REG.LOGIN_TEXT_INPUT_MAIL.mailTX").setText(""); }
void Accounts::reg_phone_focusInHandler() { textAt(app_, "BELEP_REG.LOGIN_TEXT_INPUT_PHONE.phoneTX").setText(""); }
// The hint is the only guidance on the length: nothing checks it before the service does.
void Accounts::reg_paswd_focusInHandler() {
    textAt(app_, "BELEP_REG.LOGIN_TEXT_INPUT_PASWD.passwdTX").setText("");
    if (const auto hint = inLanguage(texts::passwordHint, app_.shell.select_LANG))
        textAt(app_, "BELEP_REG.promptTX").setText(*hint);
}
void Accounts::log_mail_focusInHandler() { textAt(app_, "BELEP_LOG.LOGIN_TEXT_INPUT_MAIL.mailTX").setText(""); }
void Accounts::log_paswd_focusInHandler() { textAt(app_, "BELEP_LOG.LOGIN_TEXT_INPUT_PASWD.passwdTX").setText(""); }

}  // namespace hb::app::accounts
