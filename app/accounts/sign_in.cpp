// Sign-in from the login side, the same sign-in for the automatic road at
// start, and the password-reset request. The password and the stored token
// never reach the log.
#include <array>

#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

ui::TextNode& loginText(App& app, std::string_view path) {
    return app.shell.screens.LOGIN_SIGNUP_MC->at("BELEP_LOG").as<ui::TextNode>(path);
}

void writeIn(ui::TextNode& field, const Tr& text, const std::string& lang) {
    if (const auto chosen = inLanguage(text, lang)) field.setText(*chosen);
}

// A field counts as not filled when it is empty or reads exactly one of these
// texts in any language; it then gets its error text, and the check stops.
struct Required {
    const char* field;
    std::array<Tr, 2> notFilled;
    Tr error;
};
constexpr std::array<Required, 2> kLoginChecks{{
    {"LOGIN_TEXT_INPUT_MAIL.mailTX", {texts::placeholderMail, texts::logNoMail}, texts::logNoMail},
    {"LOGIN_TEXT_INPUT_PASWD.passwdTX", {texts::placeholderPassword, texts::noPassword}, texts::noPassword},
}};

}  // namespace

void Accounts::BT_LOGIN_START() {
    auto& log = app_.platform().log;
    // A second request could sign in twice and run the entry steps twice.
    if (signInPending_) {
        log.trace("BT_LOGIN_START", "ignored: a sign-in is pending");
        return;
    }
    for (const Required& check : kLoginChecks) {
        ui::TextNode& field = loginText(app_, check.field);
        if (field.text().empty() || texts::isOneOf(field.text(), check.notFilled)) {
            writeIn(field, check.error, app_.shell.select_LANG);
            log.trace("BT_LOGIN_START", std::string("not filled: ") + check.field);
            return;
        }
    }
    user_email = loginText(app_, "LOGIN_TEXT_INPUT_MAIL.mailTX").text();
    user_password = loginText(app_, "LOGIN_TEXT_INPUT_PASWD.passwdTX").text();
    // The typed password is the manual road, whatever a failed restore left behind.
    signInToken_.reset();
    signInWithEmail();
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
        app_.shell.user_isSignedIn = true;
        app_.shell.CONNECTED_INTERNET();
        app_.shell.parkScreen(*app_.shell.screens.LOGIN_SIGNUP_MC);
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
        log.trace("signInWithEmail", "email=" + user_email + " token=" + log::redact(*signInToken_));
        auth.signInWithToken(*signInToken_, std::move(done));
    } else {
        log.trace("signInWithEmail", "email=" + user_email + " password=" + log::redact(user_password));
        auth.signIn(user_email, user_password, std::move(done));
    }
}

void Accounts::signInWithEmailAndPassword_completeHandler(const backend::AuthResult& result) {
    auto& log = app_.platform().log;
    signInPending_ = false;
    ui::TextNode& prompt = loginText(app_, "promptTX");
    if (result.success) {
        log.trace("signInWithEmailAndPassword_completeHandler", "success");
        if (const auto user = app_.platform().backend.auth().currentUser()) user_id = user->uid;
        getCurrentUser();
        LOGIN_SO_addObject_LOGIN();
        START_App();
        app_.shell.user_isSignedIn = true;
        app_.shell.CONNECTED_INTERNET();
        writeIn(prompt, texts::loginSuccess, app_.shell.select_LANG);
        app_.shell.parkScreen(*app_.shell.screens.LOGIN_SIGNUP_MC);
        return;
    }
    if (result.errorName.empty()) {
        log.trace("signInWithEmailAndPassword_completeHandler", "failed without an error");
        return;
    }
    log.trace("signInWithEmailAndPassword_completeHandler", "refused: " + result.errorName);
    prompt.setText(result.message);
    app_.shell.ERROR_NO_INTERNET();
    if (signInToken_) offerLoginAfterFailedRestore(result.message);
}

void Accounts::BT_LOGIN_FORGOT() {
    // Sent as it stands, placeholder or error text included.
    user_email = loginText(app_, "LOGIN_TEXT_INPUT_MAIL.mailTX").text();
    sendPasswordResetEmail();
    writeIn(loginText(app_, "promptTX"), texts::resetSent, app_.shell.select_LANG);
}

void Accounts::sendPasswordResetEmail() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available()) {
        app_.platform().log.trace("sendPasswordResetEmail", "authentication service not available");
        return;
    }
    app_.platform().log.trace("sendPasswordResetEmail", "email=" + user_email);
    auth.sendPasswordReset(
        user_email, [this](const backend::AuthResult& result) { sendPasswordResetEmail_completeHandler(result); });
}

// The notice already stands; the outcome is not shown.
void Accounts::sendPasswordResetEmail_completeHandler(const backend::AuthResult& result) {
    app_.platform().log.trace("sendPasswordResetEmail_completeHandler",
                              result.success ? "sent" : "refused: " + result.errorName);
}

}  // namespace hb::app::accounts
