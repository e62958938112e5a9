#pragma once
// The credential store of the Qt front end: the OS keychain through QtKeychain
// where one answers, otherwise the user-only file store.
#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/credential_store.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/loop.hpp"

namespace hb::qt {

// Secrets under the program's keychain service, one entry per account. Each
// answer is posted on the loop. Destroying the store drops the answers of the
// jobs still running. The log names the account and the outcome, never the secret.
class KeychainCredentialStore final : public device::CredentialStore {
public:
    KeychainCredentialStore(loop::Loop& loop, log::Log& log, std::string service);
    ~KeychainCredentialStore() override;

    void store(const std::string& account, const std::string& secret, Done done) override;
    void load(const std::string& account, Loaded done) override;
    void remove(const std::string& account, Done done) override;

private:
    loop::Loop& loop_;
    log::Log& log_;
    std::string service_;
    std::unique_ptr<QObject> jobs_;  // parent of the running jobs
};

// Whether a keychain answers: reads a probe entry that is never written (found
// or "not found" both mean a keychain runs). Runs a local event loop for at most
// `timeoutSeconds`; a keychain that has not answered by then (none on the bus,
// or one that waits for the user to unlock it) counts as absent for this run.
// Needs a Q(Gui)Application.
bool keychainAnswers(const std::string& service, double timeoutSeconds = 1.0);

// The keychain store when keychainAnswers(), else the file store at
// `fallbackFile` (which logs once that secrets are kept in a user-only file).
std::unique_ptr<device::CredentialStore> makeCredentialStore(loop::Loop& loop, log::Log& log, const std::string& service,
                                                             const std::filesystem::path& fallbackFile);

}  // namespace hb::qt
