#pragma once
// The credential store of the Qt front end: the OS keychain through QtKeychain
// where one answers, otherwise the user-only file store.
#include <QObject>

#include <filesystem>
#include <functional>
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

// Whether a keychain answers, told to `done` once and later, on Qt's thread:
// reads a probe entry that is never written (found or "not found" both mean a
// keychain runs). A keychain that has not answered within `timeoutSeconds`
// (none on the bus, or one that waits for the user to unlock it) counts as
// absent for this run. Nothing waits for it. Needs a Q(Gui)Application.
void whenKeychainAnswers(const std::string& service, double timeoutSeconds, std::function<void(bool works)> done);

// A store that asks, at its first use, whether a keychain answers, and then
// keeps to the keychain store or to the file store at `fallbackFile` (which
// logs once that secrets are kept in a user-only file); the first calls wait
// for that answer. A start that does not use it never asks.
std::unique_ptr<device::CredentialStore> makeCredentialStore(loop::Loop& loop, log::Log& log, const std::string& service,
                                                             const std::filesystem::path& fallbackFile);

}  // namespace hb::qt
