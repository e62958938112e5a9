/*
 * Builds the embedded back end around one shared core and hands out its database, authentication
 * and file services. Impl owns the core and the three services that refer to it, so the test
 * controls, which change the core's conditions or its answer queue, affect the services at once.
 * The console operations go straight to the core's tree, accounts and outbox and skip those
 * conditions. checkStore stands apart: it needs no running back end and opens the folder's store
 * by itself.
 */
#include "platform/backend/embedded/embedded_backend.hpp"

#include "platform/backend/embedded/backend_core.hpp"
#include "platform/backend/email_address.hpp"
#include "platform/backend/embedded/embedded_auth.hpp"
#include "platform/backend/embedded/embedded_database.hpp"
#include "platform/backend/embedded/embedded_files.hpp"
#include "platform/backend/embedded/store_file.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::backend {

struct EmbeddedBackend::Impl {
    Impl(loop::Loop& loop, std::filesystem::path folder, EmbeddedOptions options)
        : core(loop, std::move(folder), options), database(core), auth(core), files(core) {}

    // Must stay the first member: the services below are built with a reference to it, and members
    // are destroyed in reverse order, so it also outlives them.
    embedded::BackendCore core;
    embedded::EmbeddedDatabase database;
    embedded::EmbeddedAuth auth;
    embedded::EmbeddedFiles files;
};

EmbeddedBackend::EmbeddedBackend(loop::Loop& loop, std::filesystem::path folder, EmbeddedOptions options)
    : impl_(std::make_unique<Impl>(loop, std::move(folder), options)) {}

// Defined here because unique_ptr can destroy Impl only where Impl is a complete type.
EmbeddedBackend::~EmbeddedBackend() = default;

StoreCheck EmbeddedBackend::checkStore(const std::filesystem::path& folder, const std::vector<std::string>& counters) {
    StoreCheck check = embedded::checkStoreIn(folder);
    // The counters are looked at only in a store that passed the integrity check, so a damaged
    // file gives its own problems and no counter list.
    if (!check.sound || counters.empty()) return check;
    try {
        embedded::Connection connection(folder / "backend.sqlite", embedded::Connection::Access::ReadOnly);
        embedded::TreeStore tree(connection);
        // The dump replaces invalid UTF-8 instead of throwing, because the JSON library's
        // exception would not be caught by the handler below and one bad record would end the
        // whole check.
        for (const std::string& place : counters)
            for (const auto& [path, record] : tree.matching(place))
                if (!counterIdn(record))
                    check.damagedCounters.push_back(
                        utf8::printable(path, 200) + ": " +
                        utf8::printable(record.dump(-1, ' ', false, Json::error_handler_t::replace), 120));
    } catch (const BackendError& e) {
        check.problems.push_back(e.what());
    }
    // Worked out again because the steps above may have added to either list: one damaged counter
    // in an otherwise good file turns sound to false.
    check.sound = check.problems.empty() && check.damagedCounters.empty();
    return check;
}

// The store is opened by the constructor; initialising only asks for the client.
bool EmbeddedBackend::initialise() { return impl_->core.conditions.clientAvailable; }
bool EmbeddedBackend::clientAvailable() const { return impl_->core.conditions.clientAvailable; }
Database& EmbeddedBackend::database() { return impl_->database; }
Auth& EmbeddedBackend::auth() { return impl_->auth; }
FileStore& EmbeddedBackend::files() { return impl_->files; }
const std::filesystem::path& EmbeddedBackend::folder() const { return impl_->core.folder; }

std::optional<Json> EmbeddedBackend::readNow(const Path& path) const { return impl_->core.tree.read(path); }
// Goes past the checks in EmbeddedDatabase::set, so it works without the client and leaves
// throwOnSet marks alone. A BackendError from the tree reaches the caller.
void EmbeddedBackend::writeNow(const Path& path, const Json& value) { impl_->core.tree.write(path, value); }
void EmbeddedBackend::seedCounters(const std::vector<Path>& counters) { impl_->core.tree.seedCounters(counters); }

bool EmbeddedBackend::markEmailVerified(const std::string& email) {
    return impl_->core.accounts.markVerified(normalizedEmail(email));
}

std::optional<AuthUser> EmbeddedBackend::findAccount(const std::string& email) const {
    const auto account = impl_->core.accounts.byEmail(normalizedEmail(email));
    if (!account) return std::nullopt;
    // Filled by position, so the order here must follow the order of AuthUser's fields.
    return AuthUser{account->uid, account->displayName, account->email, account->verified};
}

int EmbeddedBackend::revokeTokensOf(const std::string& email) {
    const auto account = impl_->core.accounts.byEmail(normalizedEmail(email));
    // An unknown address gives 0 instead of an error.
    return account ? impl_->core.accounts.removeTokensOf(account->uid) : 0;
}

std::vector<OutboxMail> EmbeddedBackend::outbox() const { return impl_->core.outbox.list(); }
std::vector<OutboxFormPost> EmbeddedBackend::outboxFormPosts() const { return impl_->core.outbox.formPosts(); }
std::filesystem::path EmbeddedBackend::outboxFolder() const { return impl_->core.folder / "outbox"; }

void EmbeddedBackend::setClientAvailable(bool available) { impl_->core.conditions.clientAvailable = available; }
void EmbeddedBackend::setOnline(bool online) { impl_->core.conditions.online = online; }
void EmbeddedBackend::setStoreFull(bool full) { impl_->core.conditions.storeFull = full; }
void EmbeddedBackend::failNextRead(const Path& path) { impl_->core.conditions.failedReads.push_back(path); }

void EmbeddedBackend::throwOnSet(const Path& path, int times) {
    // Zero or a negative count adds no mark.
    if (times > 0) impl_->core.conditions.throwingSets.push_back({path, times});
}

void EmbeddedBackend::holdAnswers(bool hold) { impl_->core.answers.hold(hold); }

std::vector<EmbeddedBackend::HeldAnswer> EmbeddedBackend::held() const {
    std::vector<HeldAnswer> out;
    // A position in this list is the index release() takes. With A, B and C held, release(0)
    // followed by release(1) posts A and then C, because B has moved up to 0.
    for (auto& what : impl_->core.answers.heldDescriptions()) out.push_back({std::move(what)});
    return out;
}

void EmbeddedBackend::release(std::size_t index) { impl_->core.answers.release(index); }
void EmbeddedBackend::releaseAll() { impl_->core.answers.releaseAll(); }

}  // namespace hb::backend
