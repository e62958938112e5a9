#pragma once
// The embedded back end: the three services on one SQLite file (WAL journal) in
// a data folder, with stored files in a folder beside it and the e-mails that the
// authentication service sends written as .eml files to an outbox folder.
//
//   <folder>/backend.sqlite   the JSON tree (one row per leaf), accounts, tokens
//   <folder>/files/           stored files
//   <folder>/outbox/          sent e-mails, one .eml file each, and the kept
//                             form posts to the mail scripts, one .post file each
//
// The test controls reproduce what a hosted service does to a client: reads that
// cannot be issued, writes that throw, answers that come late or out of order.
//
// All work is done on the calling (loop) thread inside the call: a read takes the
// value stored at that moment and a set or counter is written at once; only the
// answer is posted to the loop. Held answers are the answers of reads, counters,
// authentication requests and the file store; the notices of a change of the
// signed-in state are never held. release(i) posts one held answer and removes it,
// so the ones behind it move up. Answers held when holding is switched off stay
// held until released.
//
// Offline, writes still go through (the hosted client queues them), reads and
// counters are not issued, authentication requests answer
// "auth/network-request-failed" and uploads fail. Without the client, sets throw
// too and authentication requests answer "auth/app-not-available".
//
// Passwords are hashed with Argon2id at libsodium's interactive cost. Only a
// test harness asks for the minimum cost, through EmbeddedOptions; nothing in
// the environment changes the cost, so the application cannot be made to
// store weak hashes.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend.hpp"
#include "platform/loop/loop.hpp"

namespace hb::backend {

struct OutboxMail {
    std::filesystem::path file;
    std::string to;
    std::string subject;
    std::string body;
    std::string link;  // the verification or reset link it carries, if any
};

// A form post to a mail script, kept in the outbox where no web site is set.
struct OutboxFormPost {
    std::filesystem::path file;
    std::string path;  // "/air/sendem_e_ajanlat.php"
    std::vector<std::pair<std::string, std::string>> fields;  // in the order posted
};

// How a test harness runs the back end; the application passes none.
struct EmbeddedOptions {
    // Argon2id at its minimum cost, so that suites creating many accounts stay fast.
    bool cheapPasswordHashes = false;
};

// What SQLite's full integrity check finds in a data folder's store, and the
// counters whose record is damaged (see backend::counterIdn).
struct StoreCheck {
    bool sound = false;
    std::vector<std::string> problems;  // one line each; empty when sound
    std::vector<std::string> damagedCounters;  // "<path>: <stored value>", one each
};

class EmbeddedBackend final : public Backend {
public:
    // Opens the folder, making it and the database (user-only) when the database
    // file is missing. An existing file that is damaged or unusable is never
    // changed: this throws BackendError, one line naming the file and what is
    // wrong. Who is signed in belongs to this object only.
    EmbeddedBackend(loop::Loop& loop, std::filesystem::path folder, EmbeddedOptions options = {});

    // SQLite's full integrity check of the store in `folder`, through a
    // connection that cannot write; a missing or unusable file is a problem.
    // Then, in a sound store, each counter record at the places `counters`
    // names (a segment "*" stands for every name stored there) that holds no
    // counter is listed; a store with one is not sound.
    static StoreCheck checkStore(const std::filesystem::path& folder, const std::vector<std::string>& counters = {});
    ~EmbeddedBackend() override;

    bool initialise() override;
    bool clientAvailable() const override;
    Database& database() override;
    Auth& auth() override;
    FileStore& files() override;

    const std::filesystem::path& folder() const;

    // Reads and writes the stored tree directly, for the console and test set-up.
    std::optional<Json> readNow(const Path& path) const;
    void writeNow(const Path& path, const Json& value);
    // Writes each counter that is missing as {idn: 0}; leaves present ones alone.
    void seedCounters(const std::vector<Path>& counters);

    // Console operations on accounts; e-mail addresses match after trimming and
    // lower-casing, as the service stores them.
    bool markEmailVerified(const std::string& email);
    std::optional<AuthUser> findAccount(const std::string& email) const;
    int revokeTokensOf(const std::string& email);  // how many tokens ended
    std::vector<OutboxMail> outbox() const;  // in sending order
    std::vector<OutboxFormPost> outboxFormPosts() const;  // in posting order
    // The folder the e-mails and kept form posts go to.
    std::filesystem::path outboxFolder() const;

    // Test controls.
    void setClientAvailable(bool available);  // a device without the back-end client
    void setOnline(bool online);              // offline: reads not issued, auth answers network failure
    void setStoreFull(bool full);             // the file store's disk is full: uploads fail, nothing is stored
    void failNextRead(const Path& path);      // the next readOnce of this exact path is not issued
    void throwOnSet(const Path& path, int times = 1);  // sets at or under this path throw
    void holdAnswers(bool hold);              // answers wait in held() instead of being posted
    struct HeldAnswer {
        std::string what;  // "read users/u1/profil", "auth signIn", "counter ids/uj_lo_id", ...
    };
    std::vector<HeldAnswer> held() const;
    void release(std::size_t index);  // posts that held answer now
    void releaseAll();                // in the order they were held

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hb::backend
