/*
 * Keeps secrets in the OS keychain through QtKeychain, or in a file where no keychain answers. A
 * store, load or remove starts an asynchronous job and returns; the job's finished signal logs the
 * outcome and posts the result to the program's loop, where the caller's callback runs. The choice
 * between the two stores comes from a probe job raced against a timer, whose first answer is
 * handed to the deferred store.
 */
#include "platform/qt/device/qt_credentials.hpp"

#include <QCoreApplication>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

#include "platform/device/deferred_credential_store.hpp"
#include "platform/device/file_credential_store.hpp"

namespace hb::qt {

namespace {

std::string describe(const QKeychain::Job& job) {
    return "error=" + std::to_string(static_cast<int>(job.error())) + " " + job.errorString().toStdString();
}

}  // namespace

// The plain QObject in jobs_ is both the parent of the jobs and the context of their connections,
// so deleting it also disconnects the lambdas that hold `this`.
KeychainCredentialStore::KeychainCredentialStore(loop::Loop& loop, log::Log& log, std::string service)
    : loop_(loop), log_(log), service_(std::move(service)), jobs_(std::make_unique<QObject>()) {}

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::store(const std::string& account, const std::string& secret, Done done) {
    auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(service_), jobs_.get());
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    // The explicit size keeps a NUL inside the secret from ending it. The bytes must be UTF-8:
    // load() converts back through QString, so others would return changed.
    job->setTextData(QString::fromUtf8(secret.data(), static_cast<qsizetype>(secret.size())));
    QObject::connect(job, &QKeychain::Job::finished, jobs_.get(), [this, account, done](QKeychain::Job* j) {
        const bool ok = j->error() == QKeychain::NoError;
        if (ok)
            log_.trace("KeychainCredentialStore.store", "account=" + account);
        else
            log_.warn("keychain store of " + account + " failed: " + describe(*j));
        // Captures no `this`: once posted, the answer no longer needs the store. An empty callback
        // is allowed.
        loop_.post([done, ok] { if (done) done(ok); });
    });
    job->start();
}

void KeychainCredentialStore::load(const std::string& account, Loaded done) {
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(service_), jobs_.get());
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    QObject::connect(job, &QKeychain::Job::finished, jobs_.get(), [this, account, done](QKeychain::Job* j) {
        // Stays empty both for a missing entry and for a failed read; only the log tells them
        // apart. An entry holding an empty text gives an empty string instead.
        std::optional<std::string> secret;
        if (j->error() == QKeychain::NoError) {
            // The cast holds because this lambda is connected only to the read job made above.
            secret = static_cast<QKeychain::ReadPasswordJob*>(j)->textData().toStdString();
            log_.trace("KeychainCredentialStore.load", "account=" + account + " found");
        } else if (j->error() == QKeychain::EntryNotFound) {
            log_.trace("KeychainCredentialStore.load", "account=" + account + " none");
        } else {
            log_.warn("keychain load of " + account + " failed: " + describe(*j));
        }
        loop_.post([done, secret = std::move(secret)] { if (done) done(secret); });
    });
    job->start();
}

void KeychainCredentialStore::remove(const std::string& account, Done done) {
    auto* job = new QKeychain::DeletePasswordJob(QString::fromStdString(service_), jobs_.get());
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    QObject::connect(job, &QKeychain::Job::finished, jobs_.get(), [this, account, done](QKeychain::Job* j) {
        // Nothing stored is as good as removed.
        const bool ok = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        if (!ok) log_.warn("keychain remove of " + account + " failed: " + describe(*j));
        loop_.post([done, ok] { if (done) done(ok); });
    });
    job->start();
}

void whenKeychainAnswers(const std::string& service, double timeoutSeconds, std::function<void(bool)> done) {
    // Not parented and self-deleting: a probe that times out may still be
    // waiting on the bus, and must be free to finish after we stop listening.
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(service));
    job->setAutoDelete(true);
    job->setKey(QStringLiteral("keychain-probe"));
    // Whichever comes first answers; the listener goes with it.
    auto* listener = new QObject(QCoreApplication::instance());
    // Shared because the signal and the timer hold separate copies of `answer`: emptying the
    // function through one must be seen by the other.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto answer = [listener, pending](bool works) {
        if (!*pending) return;
        // Taken out and cleared before it is called, so that an event loop run inside the callback
        // cannot answer a second time.
        const auto done = std::move(*pending);
        *pending = nullptr;
        // Deferred, since this runs in a slot called on the listener's behalf.
        listener->deleteLater();
        done(works);
    };
    QObject::connect(job, &QKeychain::Job::finished, listener, [answer](QKeychain::Job* j) {
        answer(j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound);
    });
    // Milliseconds, the fraction cut off: 1.0 becomes 1000.
    QTimer::singleShot(static_cast<int>(timeoutSeconds * 1000), listener, [answer] { answer(false); });
    job->start();
}

std::unique_ptr<device::CredentialStore> makeCredentialStore(loop::Loop& loop, log::Log& log, const std::string& service,
                                                             const std::filesystem::path& fallbackFile) {
    // The choice is made after this function has returned, so the service and path are copied,
    // while the loop and log are references that must outlive it.
    return std::make_unique<device::DeferredCredentialStore>(
        [&loop, &log, service, fallbackFile](device::DeferredCredentialStore::Chosen chosen) {
            whenKeychainAnswers(service, 1.0, [&loop, &log, service, fallbackFile, chosen](bool works) {
                if (works) {
                    log.trace("makeCredentialStore", "keychain");
                    chosen(std::make_unique<KeychainCredentialStore>(loop, log, service));
                } else {
                    log.trace("makeCredentialStore", "no keychain answered; user-only file");
                    chosen(std::make_unique<device::FileCredentialStore>(loop, fallbackFile, log));
                }
            });
        });
}

}  // namespace hb::qt
