// The stored login: the e-mail and the language of the last successful login
// or registration in "preferences", and a sign-in token of that account in the
// device's credential store, so that every later start signs the same user in
// without the panel. The password is never kept: the token is issued by the
// authentication service after the sign-in and can be revoked there.
#include "app/accounts/accounts.hpp"
#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

constexpr const char* kEmailKey = "Email";
constexpr const char* kLanguageKey = "Languages";

// One entry per e-mail as stored, so a token is only ever used for the address
// it was kept with: a token of one account can never sign in under another's
// address, whose staff grants the permission scan would then apply.
std::string credentialEntry(const std::string& email) { return "signin:" + email; }

// Asks for a token of the account just signed in or registered and keeps it
// under the e-mail. A token kept before under that entry is revoked once the
// new one is stored; the entry of an earlier e-mail is forgotten and its token
// revoked, since the device now remembers only this account.
void keepFreshToken(App& app, const std::string& email, const std::optional<std::string>& previousEmail) {
    app.platform().backend.auth().issueToken([&app, email, previousEmail](const backend::AuthResult& issued) {
        auto& p = app.platform();
        if (!issued.success || issued.token.empty()) {
            p.log.trace("stored login", "no sign-in token issued: " + issued.errorName);
            return;
        }
        p.log.forget(issued.token);
        const std::string entry = credentialEntry(email);
        p.credentials.load(entry, [&app, entry, token = issued.token](std::optional<std::string> before) {
            app.platform().credentials.store(entry, token, [&app, token, before](bool stored) {
                auto& auth = app.platform().backend.auth();
                if (!stored) {
                    // Kept nowhere, so it must not stay valid.
                    app.platform().log.warn("credential store: the sign-in token was not kept");
                    auth.revokeToken(token);
                    return;
                }
                if (before && *before != token) auth.revokeToken(*before);
            });
        });
        if (previousEmail && *previousEmail != email) {
            const std::string oldEntry = credentialEntry(*previousEmail);
            p.credentials.load(oldEntry, [&app, oldEntry](std::optional<std::string> old) {
                if (old) app.platform().backend.auth().revokeToken(*old);
                app.platform().credentials.remove(oldEntry, [](bool) {});
            });
        }
    });
}

// The writes in their order: Email, the credential, Languages, the flush. The
// credential's write follows when the token is issued; after the automatic
// sign-in the token that signed in stays as it is.
void writeStoredLogin(App& app, const std::string& email, bool keepStoredToken) {
    auto& p = app.platform();
    const auto previousEmail = p.preferences.get(kEmailKey);
    p.preferences.set(kEmailKey, email);
    if (!keepStoredToken) keepFreshToken(app, email, previousEmail);
    p.preferences.set(kLanguageKey, app.shell().select_LANG());
    if (!p.preferences.flush()) p.log.warn("preferences: the stored login was not written");
}

}  // namespace

void Accounts::signOut() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available()) return;
    if (auth.signedIn()) auth.signOut();
    app_.shell().setSignedIn(false);
    endStaffRights();
}

void Accounts::LOGIN_SO_loadObject() {
    auto& p = app_.platform();
    p.log.trace("LOGIN_SO_loadObject");
    const auto email = p.preferences.get(kEmailKey);
    if (!email) {
        p.loop.after(1.0, [this] { loginPanel_.elsoinditas_logreg_feliratok(); });
        loginPanel_.showLoginMessage("");
        return;
    }
    loginPanel_.showStoredEmail(*email);
    user_email_ = *email;
    if (const auto language = p.preferences.get(kLanguageKey)) app_.shell().chooseLanguage(*language);
    p.credentials.load(credentialEntry(*email), [this](std::optional<std::string> token) {
        if (!token || token->empty()) {
            offerLoginAfterFailedRestore(inLanguage(texts::loginAgain, app_.shell().select_LANG()).value_or(""));
            return;
        }
        app_.platform().log.forget(*token);
        signInToken_ = std::move(*token);
        signInWithEmail();
    });
}

void Accounts::LOGIN_SO_addObject_LOGIN() {
    const bool automatic = signInToken_.has_value();
    signInToken_.reset();
    writeStoredLogin(app_, user_email_, automatic);
}

void Accounts::LOGIN_SO_addObject_REGISTER() { writeStoredLogin(app_, user_email_, false); }

void Accounts::offerLoginAfterFailedRestore(const std::string& message) {
    signInToken_.reset();
    loginPanel_.offerLogin(user_email_, message);
}

}  // namespace hb::app::accounts
