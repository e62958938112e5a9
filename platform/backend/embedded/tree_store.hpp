#pragma once
// The JSON tree, one row per leaf keyed by its full path ("lovak/adatlap/42/nev").
//
// A subtree is every row whose key is the path itself or starts with path + "/",
// so a read is one range scan and "a/b" never picks up "a/bc". Objects exist only
// through their leaves: an empty object or null stores nothing, and arrays are
// stored as objects keyed "0", "1", ... (and read back as such). A leaf keeps its
// JSON type: text, integer, floating-point number or boolean.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/database.hpp"
#include "platform/backend/embedded/sqlite_connection.hpp"

namespace hb::backend::embedded {

class TreeStore {
public:
    explicit TreeStore(Connection& connection);

    static void createSchema(Connection& connection);

    std::optional<Json> read(const Path& path);
    // Replaces the whole value at `path` in one transaction; leaves stored at an
    // ancestor of `path` are removed (a leaf has no children). Throws BackendError,
    // writing nothing, when a key of `value` is no valid name, a number is not
    // finite, or a limit of Database::set is passed.
    void write(const Path& path, const Json& value);
    // The {idn} counter at `path` raised by one in one write transaction; nullopt
    // (nothing written) when it is damaged or full (see Database).
    std::optional<std::int64_t> raiseCounter(const Path& path);
    // The {idn} counter at `path` set to max(stored idn, atLeast) in one write
    // transaction (a missing record counts as idn 0); nullopt (nothing written)
    // when it is damaged or atLeast is above kMaxNumber.
    std::optional<std::int64_t> raiseCounterTo(const Path& path, std::int64_t atLeast);
    // Runs `work` in one write transaction, committed only when it returns a
    // value; `check` sees each path before it is set and may throw to refuse it.
    // A BackendError (a refused value, SQLite's) undoes it all and goes on up.
    using SetCheck = std::function<void(const Path& path)>;
    std::optional<std::int64_t> transact(const Database::Work& work, const SetCheck& check);

    // Inside an open transaction (transact's work): a set, and a counter raise.
    void writeInTransaction(const Path& path, const Json& value);
    std::optional<std::int64_t> raisedInTransaction(const Path& path);
    // The values stored at the places `pattern` names ("a/*/b": a segment "*"
    // stands for every name stored there), with their paths.
    std::vector<std::pair<std::string, Json>> matching(const std::string& pattern);
    // Writes {idn: 0} at each path where nothing is stored.
    void seedCounters(const std::vector<Path>& counters);

private:
    struct Leaf;
    // The leaves of `value` written at `path`; throws BackendError when the store
    // may not hold it (see Database::set).
    static std::vector<Leaf> flatten(const Path& path, const Json& value);
    void replaceInTransaction(const Path& path, const std::vector<Leaf>& leaves);
    Connection& db_;
};

}  // namespace hb::backend::embedded
