#pragma once
// E-mail and password accounts.
//
// Every request except signOut answers exactly once, later, on the loop, with an
// AuthResult. Refusals carry the service's message text and an error name:
//   "auth/wrong-password", "auth/user-not-found", "auth/invalid-email",
//   "auth/weak-password" (shorter than 6 characters), "auth/email-already-in-use",
//   "auth/invalid-display-name" (not UTF-8), "auth/no-current-user",
//   "auth/invalid-token", "auth/network-request-failed",
//   "auth/app-not-available" (no back-end client on the device),
//   "auth/internal-error" (the service's own storage failed).
// E-mail addresses are kept trimmed and lower-cased; currentUser() gives that form.
// A successful signIn, signInWithToken or createAccount leaves that user signed
// in (a new account not verified) and reports the change of the signed-in state.
//
// Signing in again without the password: after a sign-in, issueToken() hands out
// a random token that signs the same account in later (signInWithToken). The
// service keeps only a hash of it; revokeToken() ends it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hb::backend {

struct AuthResult {
    bool success = false;
    std::string message;
    std::string errorName;     // empty on success
    std::string errorDetails;  // empty on success
    std::string token;         // issueToken only
};

struct AuthUser {
    std::string uid;
    std::string displayName;
    std::string email;
    bool emailVerified = false;
};

class Auth {
public:
    using Handler = std::function<void(const AuthResult&)>;
    using StateHandler = std::function<void(bool signedIn)>;

    virtual ~Auth() = default;

    virtual bool available() const = 0;
    virtual bool signedIn() const = 0;
    virtual std::optional<AuthUser> currentUser() const = 0;
    // The state listener runs on the loop after each change of the signed-in state.
    virtual std::uint64_t onStateChanged(StateHandler handler) = 0;
    virtual void offStateChanged(std::uint64_t id) = 0;

    virtual void signIn(const std::string& email, const std::string& password, Handler done) = 0;
    virtual void signInWithToken(const std::string& token, Handler done) = 0;
    virtual void issueToken(Handler done) = 0;
    virtual void revokeToken(const std::string& token) = 0;
    virtual void signOut() = 0;
    virtual void createAccount(const std::string& email, const std::string& password, Handler done) = 0;
    virtual void sendEmailVerification(Handler done) = 0;
    virtual void sendPasswordReset(const std::string& email, Handler done) = 0;
    virtual void setDisplayName(const std::string& name, Handler done) = 0;
};

}  // namespace hb::backend
