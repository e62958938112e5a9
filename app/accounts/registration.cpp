// Registration on the panel's registration side, and the e-mail verification
// note. A successful creation sets the new user up in one go, without waiting
// for any answer; the answers that follow (verification, display name, the
// customer counter) arrive in any order and none waits for another.
#include <array>

#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

// One field of the form, in the order of the check: besides the empty text,
// the field counts as not filled when it holds its placeholder or its error
// text in any language.
struct RequiredField {
    const char* path;
    Tr placeholder;
    Tr error;
    std::string Accounts::*target;
};

const std::array<RequiredField, 4>& registrationForm() {
    static const std::array<RequiredField, 4> form{{
        {"LOGIN_TEXT_INPUT_USER.nameTX", texts::placeholderName, texts::regNoName, &Accounts::user_name},
        {"LOGIN_TEXT_INPUT_MAIL.mailTX", texts::placeholderMail, texts::regNoMail, &Accounts::user_email},
        {"LOGIN_TEXT_INPUT_PHONE.phoneTX", texts::placeholderPhone, texts::regNoPhone, &Accounts::user_phone},
        {"LOGIN_TEXT_INPUT_PASWD.passwdTX", texts::placeholderPassword, texts::noPassword, &Accounts::user_password},
    }};
    return form;
}

bool filled(const std::string& text, const RequiredField& field) {
    return !text.empty() && !texts::isOneOf(text, std::array{field.placeholder, field.error});
}

void write(ui::Node& node, const char* field, const Tr& text, const std::string& lang) {
    if (const auto chosen = inLanguage(text, lang)) node.as<ui::TextNode>(field).setText(*chosen);
}

}  // namespace

void Accounts::BT_REGISTER_START() {
    // The typed texts become the user's only when no creation is outstanding,
    // so the success steps of the first tap work on what the first tap sent.
    if (createPending_) return;
    ui::Node& side = app_.shell.screens.LOGIN_SIGNUP_MC->at("BELEP_REG");
    std::array<std::string, 4> typed;
    for (std::size_t i = 0; i < registrationForm().size(); ++i) {
        const RequiredField& field = registrationForm()[i];
        typed[i] = side.as<ui::TextNode>(field.path).text();
        if (!filled(typed[i], field)) {
            write(side, field.path, field.error, app_.shell.select_LANG);
            return;
        }
    }
    for (std::size_t i = 0; i < registrationForm().size(); ++i) this->*(registrationForm()[i].target) = typed[i];
    app_.platform().log.forget(user_password);
    createUserWithEmail();
}

void Accounts::createUserWithEmail() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || createPending_) return;
    createPending_ = true;
    auth.createAccount(user_email, user_password, [this](const backend::AuthResult& result) {
        createUserWithEmailAndPassword_completeHandler(result);
    });
}

void Accounts::createUserWithEmailAndPassword_completeHandler(const backend::AuthResult& result) {
    createPending_ = false;
    // The password served this one request; the stored login keeps a token.
    user_password.clear();
    auto& shell = app_.shell;
    ui::Node& panel = *shell.screens.LOGIN_SIGNUP_MC;
    if (!result.success) {
        if (!result.errorName.empty() || !result.errorDetails.empty())
            panel.as<ui::TextNode>("BELEP_REG.promptTX").setText(result.message);
        return;
    }
    if (const auto user = app_.platform().backend.auth().currentUser()) user_id = user->uid;
    sendEmailVerification();
    updateProfile();
    LOGIN_SO_addObject_REGISTER();
    LOAD_UGYFEL_LISTA_ID();
    START_App();
    shell.CONNECTED_INTERNET();
    write(panel, "BELEP_REG.promptTX", texts::registrationSuccess, shell.select_LANG);
    shell.parkScreen(panel);
}

void Accounts::sendEmailVerification() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || !auth.signedIn()) return;
    auth.sendEmailVerification(
        [this](const backend::AuthResult& result) { sendEmailVerification_completeHandler(result); });
}

void Accounts::sendEmailVerification_completeHandler(const backend::AuthResult& result) {
    if (!result.success) return;
    auto& shell = app_.shell;
    const std::string& lang = shell.select_LANG;
    write(*shell.screens.LOGIN_SIGNUP_MC, "BELEP_REG.promptTX", texts::verifyPrompt, lang);
    ui::Node& note = *shell.screens.VERIFIED_EMAIL_TX_MC;
    if (const auto greeting = inLanguage(texts::noteGreeting, lang))
        note.as<ui::TextNode>("TX1").setText(*greeting + user_name);
    write(note, "TX2", texts::noteThanks, lang);
    write(note, "TX3", texts::noteMessage, lang);
    shell.openScreen(note);
}

void Accounts::VERIFIED_EMAIL_TX_BACK() { app_.shell.parkScreen(*app_.shell.screens.VERIFIED_EMAIL_TX_MC); }

void Accounts::updateProfile() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || !auth.signedIn()) return;
    auth.setDisplayName(user_name,
                        [this](const backend::AuthResult& result) { updateProfile_completeHandler(result); });
}

void Accounts::updateProfile_completeHandler(const backend::AuthResult& result) {
    // Nothing shows either way; a refusal only means later sign-ins get no name.
    if (!result.success) app_.platform().log.trace("updateProfile", "refused: " + result.errorName);
}

}  // namespace hb::app::accounts
