#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/auth.hpp"
#include "platform/backend/embedded/backend_core.hpp"

namespace hb::backend::embedded {

// Accounts on the shared SQLite file. All work happens inside the call; only the
// report waits for the loop (or is held by the test control). A change of the
// signed-in user is announced on the loop before the report of the request that
// made it, and such notices are never held.
//
// Without the client every request answers "auth/app-not-available"; offline,
// "auth/network-request-failed". Passwords and tokens are never stored, logged or
// kept in memory beyond the call: only their hashes reach the file.
class EmbeddedAuth final : public Auth {
public:
    explicit EmbeddedAuth(BackendCore& core);

    bool available() const override;
    bool signedIn() const override;
    // Read from the stored account on each call, so a verification marked by the
    // console shows at once.
    std::optional<AuthUser> currentUser() const override;
    std::uint64_t onStateChanged(StateHandler handler) override;
    void offStateChanged(std::uint64_t id) override;

    void signIn(const std::string& email, const std::string& password, Handler done) override;
    void signInWithToken(const std::string& token, Handler done) override;
    void issueToken(Handler done) override;
    void revokeToken(const std::string& token) override;
    void signOut() override;
    void createAccount(const std::string& email, const std::string& password, Handler done) override;
    void sendEmailVerification(Handler done) override;
    void sendPasswordReset(const std::string& email, Handler done) override;
    void setDisplayName(const std::string& name, Handler done) override;

private:
    using Listeners = std::map<std::uint64_t, StateHandler>;

    // Runs `work` unless the service cannot be reached, and reports its result.
    template <typename Work>
    void request(const char* what, Handler done, Work work);
    void becomeSignedIn(const std::string& uid);
    void announceState();
    std::string mailCode(const std::string& uid, const char* purpose);

    BackendCore& core_;
    std::optional<std::string> uid_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::uint64_t nextListener_ = 0;
};

}  // namespace hb::backend::embedded
