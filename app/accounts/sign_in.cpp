// Sign-in from the login side, the same sign-in for the automatic road at
// start, and the password-reset request. The password and the stored token
// never reach the log.
#include "app/accounts/accounts.hpp"
#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

void Accounts::signInWithTyped(const std::string& email, const std::string& password) {
    user_email_ = email;
    user_password_ = password;
    // The typed password is the manual road, whatever a failed restore left behind.
    signInToken_.reset();
    signInWithEmail();
    // The password served this one request, whatever its answer: neither the
    // application nor the login field keeps it (the stored login keeps a token).
    user_password_.clear();
    loginPanel_.forgetTypedPassword();
}

void Accounts::signInWithEmail() {
    auto& log = app_.platform().log;
    auto& auth = app_.platform().backend.auth();
    if (!auth.available()) {
        log.trace("signInWithEmail", "authentication service not available");
        return;
    }
    if (auth.signedIn()) {
        log.trace("signInWithEmail", "already signed in");
        getCurrentUser();
        LOGIN_SO_addObject_LOGIN();
        START_App();
        app_.shell().setSignedIn(true);
        app_.shell().banner().CONNECTED_INTERNET();
        loginPanel_.close();
        return;
    }
    // The flag is the attached handler: the first answer detaches it, so only
    // the first of two outstanding answers is handled.
    signInPending_ = true;
    auto done = [this](const backend::AuthResult& result) {
        if (!signInPending_) {
            app_.platform().log.trace("signInWithEmail", "a later answer dropped");
            return;
        }
        signInWithEmailAndPassword_completeHandler(result);
    };
    if (signInToken_) {
        log.trace("signInWithEmail", "email=" + user_email_ + " token=" + log::redact(*signInToken_));
        auth.signInWithToken(*signInToken_, std::move(done));
    } else {
        log.trace("signInWithEmail", "email=" + user_email_ + " password=" + log::redact(user_password_));
        auth.signIn(user_email_, user_password_, std::move(done));
    }
}

void Accounts::signInWithEmailAndPassword_completeHandler(const backend::AuthResult& result) {
    auto& log = app_.platform().log;
    signInPending_ = false;
    if (result.success) {
        log.trace("signInWithEmailAndPassword_completeHandler", "success");
        if (const auto user = app_.platform().backend.auth().currentUser()) user_id_ = user->uid;
        getCurrentUser();
        LOGIN_SO_addObject_LOGIN();
        START_App();
        app_.shell().setSignedIn(true);
        app_.shell().banner().CONNECTED_INTERNET();
        loginPanel_.sayOnLogin(texts::loginSuccess);
        loginPanel_.close();
        return;
    }
    if (result.errorName.empty()) {
        log.trace("signInWithEmailAndPassword_completeHandler", "failed without an error");
        return;
    }
    log.trace("signInWithEmailAndPassword_completeHandler", "refused: " + result.errorName);
    loginPanel_.showLoginMessage(result.message);
    app_.shell().banner().ERROR_NO_INTERNET();
    if (signInToken_) offerLoginAfterFailedRestore(result.message);
}

void Accounts::requestPasswordReset(const std::string& email) {
    user_email_ = email;
    sendPasswordResetEmail();
}

void Accounts::sendPasswordResetEmail() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available()) {
        app_.platform().log.trace("sendPasswordResetEmail", "authentication service not available");
        return;
    }
    app_.platform().log.trace("sendPasswordResetEmail", "email=" + user_email_);
    auth.sendPasswordReset(
        user_email_, [this](const backend::AuthResult& result) { sendPasswordResetEmail_completeHandler(result); });
}

// The notice already stands; the outcome is not shown.
void Accounts::sendPasswordResetEmail_completeHandler(const backend::AuthResult& result) {
    app_.platform().log.trace("sendPasswordResetEmail_completeHandler",
                              result.success ? "sent" : "refused: " + result.errorName);
}

}  // namespace hb::app::accounts
