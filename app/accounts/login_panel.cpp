#include "app/accounts/login_panel.hpp"

#include "app/accounts/accounts.hpp"
#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

// Rows: 560 wide, 56 high around the row's reference point. The field text is
// sized so that the longest placeholder or error text (German) fits one line.
constexpr ui::Rect kRowBox{-280, -28, 560, 56};
constexpr form::RowLook kRowLook{22, 4, false};
constexpr ui::Point kRowStowed{0, 200};
constexpr ui::Point kLanguageStowed{-100, -270};
constexpr double kLanguageDiameter = 72;
constexpr double kStep = 0.1;  // between two entrances of one side

// What never moves, the same on both sides (below the lowest row, which ends at y 33).
constexpr ui::Rect kTitleBox{-290, -294, 270, 40};  // left of the language buttons
constexpr ui::Rect kForgotBox{120, -26, 160, 52};   // login side: under the password row
constexpr ui::Rect kPromptBox{-280, 42, 560, 52};   // two wrapped lines
constexpr ui::Rect kMainButtonBox{-180, 102, 360, 72};
constexpr ui::Rect kQuestionBox{-300, 186, 600, 28};
constexpr ui::Rect kSwitchButtonBox{-160, 222, 320, 64};

struct Language {
    const char* name;
    const char* caption;
    double shownX;
};
constexpr std::array<Language, 3> kLanguages{{{"LANG_ENG_MC", "EN", 40}, {"LANG_GER_MC", "DE", 130}, {"LANG_HUN_MC", "HU", 220}}};
constexpr double kLanguageY = -270;

enum LoginRow { LoginMail, LoginPassword };
enum RegistrationRow { RegName, RegMail, RegPhone, RegPassword };

// Every row of the panel must be filled; its error text replaces it when it is not.
template <class E>
form::Field<E> row(const char* name, const char* field, std::string E::*member, const Tr& placeholder, const Tr& error) {
    return form::text<E>(name, field, member, placeholder).check(form::Required, error).at(kRowBox);
}

const form::Field<LoginEntry> kLoginFields[] = {
    row("LOGIN_TEXT_INPUT_MAIL", "mailTX", &LoginEntry::email, texts::placeholderMail, texts::logNoMail),
    row("LOGIN_TEXT_INPUT_PASWD", "passwdTX", &LoginEntry::password, texts::placeholderPassword, texts::noPassword)
        .masked(),
};
constexpr std::array<ui::Point, 4> kLoginPlaces{{{0, -125}, {0, -60}}};

// Its e-mail error differs from the login side's in German.
using Reg = RegistrationEntry;
const form::Field<RegistrationEntry> kRegistrationFields[] = {
    row("LOGIN_TEXT_INPUT_USER", "nameTX", &Reg::name, texts::placeholderName, texts::regNoName),
    row("LOGIN_TEXT_INPUT_MAIL", "mailTX", &Reg::email, texts::placeholderMail, texts::regNoMail),
    row("LOGIN_TEXT_INPUT_PHONE", "phoneTX", &Reg::phone, texts::placeholderPhone, texts::regNoPhone),
    row("LOGIN_TEXT_INPUT_PASWD", "passwdTX", &Reg::password, texts::placeholderPassword, texts::noPassword).masked(),
};
constexpr std::array<ui::Point, 4> kRegistrationPlaces{{{0, -190}, {0, -125}, {0, -60}, {0, 5}}};

void writeIn(ui::TextNode& line, const Tr& text, const std::string& lang) {
    if (const auto chosen = inLanguage(text, lang)) line.setText(*chosen);
}

}  // namespace

LoginPanel::LoginPanel(App& app) : app_(app), loginForm_(kLoginFields), registrationForm_(kRegistrationFields) {}

// --- Drawing.

void LoginPanel::build(ui::Node& panel) {
    build::face(panel).setStroke(theme::goldDeep, 2);

    drawRows(login_, panel, "BELEP_LOG", loginForm_, kLoginPlaces);
    drawFrame(login_, "logTX", true);
    drawRows(registration_, panel, "BELEP_REG", registrationForm_, kRegistrationPlaces);
    drawFrame(registration_, "regTX", false);

    // The rows and the language buttons are drawn at their stowed places,
    // where the set-up puts them anyway.
    for (const Side* side : {&login_, &registration_}) {
        for (std::size_t i = 0; i < side->rowCount; ++i) side->rows[i]->setPos(kRowStowed.x, kRowStowed.y);
        for (ui::Node* l : side->languages) l->setPos(kLanguageStowed.x, kLanguageStowed.y);
    }

    auto tap = [](ui::Node& n, auto handler) { n.onTap(std::move(handler)); };
    tap(loginForm_.tapArea(LoginMail), [this] { log_mail_focusInHandler(); });
    tap(loginForm_.tapArea(LoginPassword), [this] { log_paswd_focusInHandler(); });
    tap(registrationForm_.tapArea(RegName), [this] { reg_nev_focusInHandler(); });
    tap(registrationForm_.tapArea(RegMail), [this] { reg_email_focusInHandler(); });
    tap(registrationForm_.tapArea(RegPhone), [this] { reg_phone_focusInHandler(); });
    tap(registrationForm_.tapArea(RegPassword), [this] { reg_paswd_focusInHandler(); });
    tap(*login_.mainButton, [this] { BT_LOGIN_START(); });
    tap(*login_.switchButton, [this] { BT_LOGIN_START_REG(); });
    tap(*registration_.mainButton, [this] { BT_REGISTER_START(); });
    tap(*registration_.switchButton, [this] { BT_REGISTER_START_START_LOG(); });
    loginForm_.onSubmit([this] { BT_LOGIN_START(); });
    registrationForm_.onSubmit([this] { BT_REGISTER_START(); });
    using Handler = void (LoginPanel::*)();
    const std::array<Handler, 3> loginLanguages{&LoginPanel::BT_LOGIN_EN, &LoginPanel::BT_LOGIN_DE,
                                                &LoginPanel::BT_LOGIN_HU};
    const std::array<Handler, 3> registrationLanguages{&LoginPanel::BT_REGISTER_EN, &LoginPanel::BT_REGISTER_DE,
                                                       &LoginPanel::BT_REGISTER_HU};
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        tap(*login_.languageTaps[i], [this, h = loginLanguages[i]] { (this->*h)(); });
        tap(*registration_.languageTaps[i], [this, h = registrationLanguages[i]] { (this->*h)(); });
    }
    // One side at a time; the first-start show chooses.
    login_.node->setVisible(false);
}

template <class Entry>
void LoginPanel::drawRows(Side& side, ui::Node& panel, const char* name, form::Form<Entry>& rows,
                          const std::array<ui::Point, 4>& places) {
    side.node = &panel.addContainer(name);
    rows.draw(*side.node, kRowLook);
    side.rowCount = rows.size();
    for (std::size_t i = 0; i < side.rowCount; ++i) side.rows[i] = &rows.row(i);
    side.rowPlaces = places;
}

// The language buttons and the elements every side has below its rows,
// drawn over the moving ones.
void LoginPanel::drawFrame(Side& side, const char* title, bool login) {
    ui::Node& s = *side.node;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const double r = kLanguageDiameter / 2;
        const auto language = build::captionedButton(s, kLanguages[i].name, {-r, -r, kLanguageDiameter, kLanguageDiameter},
                                                     kLanguages[i].caption, build::ButtonLook::Icon, "LANG_BT");
        side.languages[i] = language.node;
        side.languageTaps[i] = language.tap;
    }
    const Tr& titleText = login ? texts::logTitle : texts::regTitle;
    side.title = &build::label(s, title, kTitleBox, std::string(titleText.hu), theme::panelTitle());
    side.prompt = &build::label(s, "promptTX", kPromptBox, "", theme::centred(theme::muted(), 20),
                                ui::Fit::WrapShrinkThenEllipsis);
    const auto main = build::captionedButton(s, "BT_REGISTER", kMainButtonBox,
                                             std::string((login ? texts::logMain : texts::regMain).hu),
                                             build::ButtonLook::Gold, "L_BT");
    side.question = &build::label(s, "noacountTX", kQuestionBox,
                                  std::string((login ? texts::logNoAccount : texts::regNoAccount).hu),
                                  theme::centred(theme::muted(), 22));
    const auto other = build::captionedButton(s, "BT_LOGIN_REGISTER", kSwitchButtonBox,
                                              std::string((login ? texts::logSwitch : texts::regSwitch).hu),
                                              build::ButtonLook::Quiet, "L_BT");
    side.mainButton = main.tap;
    side.mainCaption = main.caption;
    side.switchButton = other.tap;
    side.switchCaption = other.caption;
    if (!login) return;
    auto& link = s.addContainer("ELFELEJTETT_MC");
    // The tap area is the whole link; only its text is painted.
    build::panel(link, "FORGOT_BT", kForgotBox, ui::Color::rgb(0x000000, 0)).onTap([this] { BT_LOGIN_FORGOT(); });
    forgot_ = &build::label(link, "forgotTX", {kForgotBox.x, kForgotBox.y + (kForgotBox.h - 28) / 2, kForgotBox.w - 8, 28},
                            std::string(texts::logForgot.hu), theme::link());
}

// --- Moves.

void LoginPanel::slideRowsIn(const Side& side, double firstDelay, double step) {
    for (std::size_t i = 0; i < side.rowCount; ++i)
        app_.shell().slide(*side.rows[i], side.rowPlaces[i].x, side.rowPlaces[i].y, 0.5,
                         firstDelay + step * static_cast<double>(i));
}

void LoginPanel::slideLanguagesIn(const Side& side, double firstDelay, double step) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        app_.shell().slide(*side.languages[i], kLanguages[i].shownX, kLanguageY, 0.5,
                         firstDelay + step * static_cast<double>(i));
}

void LoginPanel::stow(const Side& side, double seconds) {
    for (std::size_t i = 0; i < side.rowCount; ++i) app_.shell().slide(*side.rows[i], kRowStowed.x, kRowStowed.y, seconds);
    for (ui::Node* l : side.languages) app_.shell().slide(*l, kLanguageStowed.x, kLanguageStowed.y, seconds);
}

// Makes one side visible and slides the other's elements back to their
// stowed places; the texts of both sides stay.
void LoginPanel::showSide(bool login) {
    const Side& shown = login ? login_ : registration_;
    const Side& hidden = login ? registration_ : login_;
    shown.node->setVisible(true);
    hidden.node->setVisible(false);
    slideRowsIn(shown, 0, kStep);
    slideLanguagesIn(shown, kStep * static_cast<double>(shown.rowCount), kStep);
    stow(hidden, 0.5);
}

void LoginPanel::setUp() {
    stow(login_, 0.1);
    stow(registration_, 0.1);
}

// --- Texts.

// Every text the panel relabels: the first-start show writes the Hungarian
// column, a language button its own.
void LoginPanel::writeTexts(const std::string& lang) {
    writeIn(*login_.title, texts::logTitle, lang);
    writeIn(*login_.question, texts::logNoAccount, lang);
    writeIn(*forgot_, texts::logForgot, lang);
    writeIn(*login_.switchCaption, texts::logSwitch, lang);
    writeIn(*login_.mainCaption, texts::logMain, lang);
    loginForm_.showPlaceholders(lang);
    writeIn(*registration_.title, texts::regTitle, lang);
    writeIn(*registration_.question, texts::regNoAccount, lang);
    writeIn(*registration_.switchCaption, texts::regSwitch, lang);
    writeIn(*registration_.mainCaption, texts::regMain, lang);
    registrationForm_.showPlaceholders(lang);
}

// The two buttons of a language, one on each side, do the same: every field
// back to its placeholder, both prompt lines empty, nothing moved.
void LoginPanel::chooseLanguage(const char* code) {
    app_.shell().chooseLanguage(code);
    writeTexts(code);
    login_.prompt->setText("");
    registration_.prompt->setText("");
}

void LoginPanel::sayOnLogin(const Tr& text) { writeIn(*login_.prompt, text, app_.shell().select_LANG()); }
void LoginPanel::showLoginMessage(const std::string& message) { login_.prompt->setText(message); }
void LoginPanel::sayOnRegistration(const Tr& text) { writeIn(*registration_.prompt, text, app_.shell().select_LANG()); }
void LoginPanel::showRegistrationMessage(const std::string& message) { registration_.prompt->setText(message); }

void LoginPanel::showStoredEmail(const std::string& email) { loginForm_.text(LoginMail).setText(email); }

void LoginPanel::close() { app_.shell().parkScreen(node()); }

void LoginPanel::forgetTypedPassword() {
    loginForm_.clear(LoginPassword);
    writeIn(loginForm_.text(LoginPassword), texts::placeholderPassword, app_.shell().select_LANG());
}

// --- Openings.

void LoginPanel::elsoinditas_logreg_feliratok() {
    registration_.node->setVisible(true);
    login_.node->setVisible(false);
    app_.shell().openScreen(node(), 1.0);
    slideRowsIn(registration_, 0, 0);
    slideLanguagesIn(registration_, kStep, kStep);
    writeTexts("hu");
    registration_.prompt->setText("");
    app_.platform().log.trace("elsoinditas_logreg_feliratok");
}

void LoginPanel::offerLogin(const std::string& email, const std::string& message) {
    registration_.node->setVisible(false);
    login_.node->setVisible(true);
    // Labels and placeholders of both sides in the user's language, as the
    // language buttons write them, but the login side keeps the e-mail.
    writeTexts(app_.shell().select_LANG());
    loginForm_.text(LoginMail).setText(email);
    login_.prompt->setText(message);
    // The rows and the language buttons come in as on a switch to the login side.
    slideRowsIn(login_, 0, kStep);
    slideLanguagesIn(login_, kStep * static_cast<double>(login_.rowCount), kStep);
    app_.shell().openScreen(node(), 1.0);
}

void LoginPanel::BT_LOGIN_START_REG() { showSide(false); }
void LoginPanel::BT_REGISTER_START_START_LOG() { showSide(true); }

void LoginPanel::BT_LOGIN_HU() { chooseLanguage("hu"); }
void LoginPanel::BT_LOGIN_EN() { chooseLanguage("en"); }
void LoginPanel::BT_LOGIN_DE() { chooseLanguage("de"); }
void LoginPanel::BT_REGISTER_HU() { chooseLanguage("hu"); }
void LoginPanel::BT_REGISTER_EN() { chooseLanguage("en"); }
void LoginPanel::BT_REGISTER_DE() { chooseLanguage("de"); }

void LoginPanel::reg_nev_focusInHandler() { registrationForm_.clear(RegName); }
void LoginPanel::reg_email_focusInHandler() { registrationForm_.clear(RegMail); }
void LoginPanel::reg_phone_focusInHandler() { registrationForm_.clear(RegPhone); }
// The hint is the only guidance on the length: nothing checks it before the service does.
void LoginPanel::reg_paswd_focusInHandler() {
    registrationForm_.clear(RegPassword);
    if (const auto hint = inLanguage(texts::passwordHint, app_.shell().select_LANG())) registration_.prompt->setText(*hint);
}
void LoginPanel::log_mail_focusInHandler() { loginForm_.clear(LoginMail); }
void LoginPanel::log_paswd_focusInHandler() { loginForm_.clear(LoginPassword); }

// --- The main buttons.

void LoginPanel::BT_LOGIN_START() {
    auto& log = app_.platform().log;
    // A second request could sign in twice and run the entry steps twice.
    if (app_.accounts().signInPending()) {
        log.trace("BT_LOGIN_START", "ignored: a sign-in is pending");
        return;
    }
    if (const auto unfilled = loginForm_.check(app_.shell().select_LANG())) {
        log.trace("BT_LOGIN_START", "not filled: " + loginForm_.pathOf(*unfilled));
        return;
    }
    LoginEntry entry;
    loginForm_.write(entry);
    app_.accounts().signInWithTyped(entry.email, entry.password);
}

void LoginPanel::BT_LOGIN_FORGOT() {
    // Sent as it stands, placeholder or error text included.
    app_.accounts().requestPasswordReset(loginForm_.text(LoginMail).text());
    sayOnLogin(texts::resetSent);
}

void LoginPanel::BT_REGISTER_START() {
    // The typed texts become the user's only when no creation is outstanding,
    // so the success steps of the first tap work on what the first tap sent.
    if (app_.accounts().creatingAccount()) return;
    if (registrationForm_.check(app_.shell().select_LANG())) return;
    RegistrationEntry entry;
    registrationForm_.write(entry);
    app_.accounts().registerWithTyped(entry);
}

}  // namespace hb::app::accounts
