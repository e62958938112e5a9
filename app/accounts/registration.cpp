// Registration from the panel's registration side, and the e-mail
// verification note. A successful creation sets the new user up in one go,
// without waiting for any answer; the answers that follow (verification,
// display name, the customer counter) arrive in any order and none waits for
// another.
#include "app/accounts/accounts.hpp"
#include "app/accounts/login_panel.hpp"
#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

void Accounts::registerWithTyped(const RegistrationEntry& entry) {
    user_name_ = entry.name;
    user_email_ = entry.email;
    user_phone_ = entry.phone;
    user_password_ = entry.password;
    app_.platform().log.forget(user_password_);
    createUserWithEmail();
}

void Accounts::createUserWithEmail() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || createPending_) return;
    createPending_ = true;
    auth.createAccount(user_email_, user_password_, [this](const backend::AuthResult& result) {
        createUserWithEmailAndPassword_completeHandler(result);
    });
}

void Accounts::createUserWithEmailAndPassword_completeHandler(const backend::AuthResult& result) {
    createPending_ = false;
    // The password served this one request; the stored login keeps a token.
    user_password_.clear();
    if (!result.success) {
        if (!result.errorName.empty() || !result.errorDetails.empty())
            loginPanel_.showRegistrationMessage(result.message);
        return;
    }
    if (const auto user = app_.platform().backend.auth().currentUser()) user_id_ = user->uid;
    sendEmailVerification();
    updateProfile();
    LOGIN_SO_addObject_REGISTER();
    LOAD_UGYFEL_LISTA_ID();
    START_App();
    app_.shell().banner().CONNECTED_INTERNET();
    loginPanel_.sayOnRegistration(texts::registrationSuccess);
    loginPanel_.close();
}

void Accounts::sendEmailVerification() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || !auth.signedIn()) return;
    auth.sendEmailVerification(
        [this](const backend::AuthResult& result) { sendEmailVerification_completeHandler(result); });
}

void Accounts::sendEmailVerification_completeHandler(const backend::AuthResult& result) {
    if (!result.success) return;
    loginPanel_.sayOnRegistration(texts::verifyPrompt);
    verificationNote_.show(user_name_);
}

void Accounts::updateProfile() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available() || !auth.signedIn()) return;
    auth.setDisplayName(user_name_,
                        [this](const backend::AuthResult& result) { updateProfile_completeHandler(result); });
}

void Accounts::updateProfile_completeHandler(const backend::AuthResult& result) {
    // Nothing shows either way; a refusal only means later sign-ins get no name.
    if (!result.success) app_.platform().log.trace("updateProfile", "refused: " + result.errorName);
}

}  // namespace hb::app::accounts
