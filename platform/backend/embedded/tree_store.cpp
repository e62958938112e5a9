/*
 * Keeps a JSON tree as rows of one SQLite table. A value to be written is first cut into leaves by
 * flatten, which refuses what may not be stored; then replaceInTransaction clears the rows in the
 * way and inserts the new ones. In the other direction read collects the rows of a subtree and
 * place nests them again, and the counters and the pattern search build on these steps.
 * writeInTransaction and raisedInTransaction count on an open transaction, while the other writing
 * calls open their own.
 */
#include "platform/backend/embedded/tree_store.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/utf8/utf8.hpp"

namespace hb::backend::embedded {

namespace {

// These numbers are stored in each row, so changing one would make existing rows read back as
// another type. kBigUnsigned is for integers above 9223372036854775807, SQLite's largest, which
// are kept as decimal text.
enum Kind : std::int64_t { kText = 1, kInteger = 2, kReal = 3, kBool = 4, kBigUnsigned = 5 };

std::string join(const std::string& base, const std::string& name) {
    return base.empty() ? name : base + "/" + name;
}

// Keys strictly between these two hold the subtree below `key` ('0' follows '/').
std::string belowLow(const std::string& key) { return key + "/"; }
// For "a" the bounds are "a/" and "a0": "a/b" lies between them, while "a-b" sorts before both and
// "ab" after both.
std::string belowHigh(const std::string& key) { return key + "0"; }

Json leafValue(const Statement& row, int kindColumn, int valueColumn) {
    switch (row.integer(kindColumn)) {
        case kText:
            return row.text(valueColumn);
        case kInteger:
            return row.integer(valueColumn);
        case kReal:
            return row.real(valueColumn);
        case kBool:
            return row.integer(valueColumn) != 0;
        case kBigUnsigned: {
            const std::string digits = row.text(valueColumn);
            std::uint64_t u = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), u);
            // The whole text must be one number that fits: "12x" stops at the x, and
            // 18446744073709551616 is one past the largest uint64_t, so both are refused.
            if (r.ec != std::errc() || r.ptr != digits.data() + digits.size())
                throw BackendError("database holds a damaged number");
            return u;
        }
        default:
            throw BackendError("database holds a leaf of unknown kind");
    }
}

// Puts `value` at the slash-separated `relative` key inside `root`.
void place(Json& root, const std::string& relative, Json value) {
    // Goes down one name a round, and [] makes each object that is missing on the way. With
    // "42/nev" the first round steps into "42" and the second stores the value under "nev".
    Json* node = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Rows arrive in key order, so a leaf "a" is placed before "a/b"; the later row then finds
        // a plain value where it needs an object, and [] on that would throw.
        if (!node->is_object() && !node->is_null()) return;  // inconsistent row; the leaf wins
        if (slash == std::string::npos) {
            (*node)[name] = std::move(value);
            return;
        }
        node = &(*node)[name];
        start = slash + 1;
    }
}

// A place in a refused value, for the message: short, on one line.
std::string shownPlace(const Path& path, const std::string& key) {
    constexpr std::size_t kShownBytes = 120;
    const std::string place = join(path.str(), key);
    return "\"" + utf8::printable(place.empty() ? "/" : place, kShownBytes) + "\"";
}

// Refuses a key of a value (or a segment of its path) that no store may hold.
void checkedKey(const Path& path, const std::string& parent, const std::string& name) {
    constexpr std::size_t kShownBytes = 60;
    const std::string where = " (below " + shownPlace(path, parent) + ")";
    if (name.size() > kMaxKeyBytes)
        throw BackendError("a key is longer than " + std::to_string(kMaxKeyBytes) + " bytes: \"" +
                           utf8::printable(name, kShownBytes) + "\"" + where);
    // A test of its own, because validName looks only for forbidden bytes: a lone byte FF would
    // pass it.
    if (!utf8::valid(name))
        throw BackendError("the key \"" + utf8::printable(name, kShownBytes) + "\" is not valid UTF-8" + where);
    if (!Path::validName(name))
        throw BackendError("the key \"" + utf8::printable(name, kShownBytes) +
                           "\" is not a valid node name (/ . # $ [ ] and control characters are not allowed)" + where);
}

}  // namespace

// Borrows the value, so the Json given to flatten must outlive the leaves.
struct TreeStore::Leaf {
    std::string key;    // relative to the written path; "" for the path itself
    const Json* value;  // inside the value being written
};

TreeStore::TreeStore(Connection& connection) : db_(connection) {}

// WITHOUT ROWID keeps the rows themselves in path order, so the rows of a subtree are neighbours.
// The value column has no declared type, so SQLite converts nothing that is bound to it: the
// digits of a big unsigned number stay text.
void TreeStore::createSchema(Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS tree_leaves ("
        " path TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL,"
        " value"
        ") WITHOUT ROWID");
}

// One pass over the value with a stack of its own, so that no nesting can
// exhaust the call stack; it stops at the first level beyond the limit.
std::vector<TreeStore::Leaf> TreeStore::flatten(const Path& path, const Json& value) {
    // The path is checked as well as the keys, since one built by the file-name rule may hold a
    // dot, as "profil.jpg" does, which no node name may have.
    for (const std::string& segment : path.segments()) checkedKey(path, "", segment);
    struct Pending {
        const Json* value;
        std::string key;
        int depth;
    };
    std::vector<Leaf> leaves;
    std::vector<Pending> pending{{&value, "", 0}};
    while (!pending.empty()) {
        Pending at = std::move(pending.back());
        pending.pop_back();
        const Json& v = *at.value;
        // The written value is level 0 and each child one deeper, so a plain value may sit at
        // level kMaxDepth but a filled object or array may not. An empty one stores nothing and
        // passes.
        if ((v.is_object() || v.is_array()) && !v.empty() && at.depth >= kMaxDepth)
            throw BackendError("the value at " + shownPlace(path, at.key) + " is nested deeper than " +
                               std::to_string(kMaxDepth) + " levels");
        switch (v.type()) {
            case Json::value_t::null:
                break;
            case Json::value_t::object:
                for (const auto& [name, child] : v.items()) {
                    // Checked before it is joined: a name such as "a/b" would otherwise turn into
                    // two levels and could meet the key of another value.
                    checkedKey(path, at.key, name);
                    pending.push_back({&child, join(at.key, name), at.depth + 1});
                }
                break;
            case Json::value_t::array:
                for (std::size_t i = 0; i < v.size(); ++i)
                    pending.push_back({&v[i], join(at.key, std::to_string(i)), at.depth + 1});
                break;
            case Json::value_t::number_float:
                if (!std::isfinite(v.get<double>()))
                    throw BackendError("the value at " + shownPlace(path, at.key) + " is not a finite number");
                leaves.push_back({std::move(at.key), &v});
                break;
            case Json::value_t::string: {
                const auto& text = v.get_ref<const std::string&>();
                if (text.size() > kMaxTextBytes)
                    throw BackendError("the text at " + shownPlace(path, at.key) + " is longer than " +
                                       std::to_string(kMaxTextBytes) + " bytes");
                if (!utf8::valid(text))
                    throw BackendError("the text at " + shownPlace(path, at.key) + " is not valid UTF-8");
                leaves.push_back({std::move(at.key), &v});
                break;
            }
            case Json::value_t::boolean:
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
                leaves.push_back({std::move(at.key), &v});
                break;
            default:
                throw BackendError("the value at " + shownPlace(path, at.key) + " has a type the tree cannot store");
        }
    }
    return leaves;
}

// A leaf at the path itself answers at once; otherwise the rows below it are nested into one
// object. With no rows at all the answer is nullopt, so an empty object that was written reads
// back like a missing path.
std::optional<Json> TreeStore::read(const Path& path) {
    const std::string base = path.str();
    if (!path.isRoot()) {
        auto exact = db_.prepared("SELECT kind, value FROM tree_leaves WHERE path = ?1");
        exact->bind(1, base);
        if (exact->step()) return leafValue(*exact, 0, 1);
    }
    Json result;
    if (path.isRoot()) {
        auto all = db_.prepared("SELECT path, kind, value FROM tree_leaves ORDER BY path");
        while (all->step()) {
            const std::string key = all->text(0);
            // The empty key sorts first, so a plain root value is met before any other row.
            if (key.empty()) return leafValue(*all, 1, 2);  // a plain value at the root
            place(result, key, leafValue(*all, 1, 2));
        }
    } else {
        auto range = db_.prepared(
            "SELECT path, kind, value FROM tree_leaves WHERE path > ?1 AND path < ?2 ORDER BY path");
        range->bind(1, belowLow(base)).bind(2, belowHigh(base));
        while (range->step()) place(result, range->text(0).substr(base.size() + 1), leafValue(*range, 1, 2));
    }
    if (result.is_null()) return std::nullopt;
    return result;
}

// Needs an open write transaction, as the tree is incomplete between the first delete and the last
// insert. The old rows at and below the path go first, so names missing from the new value do not
// survive; with no leaves (a null) the call only deletes.
void TreeStore::replaceInTransaction(const Path& path, const std::vector<Leaf>& leaves) {
    const std::string base = path.str();
    if (path.isRoot()) {
        db_.prepared("DELETE FROM tree_leaves")->run();
    } else {
        db_.prepared("DELETE FROM tree_leaves WHERE path = ?1")->bind(1, base).run();
        db_.prepared("DELETE FROM tree_leaves WHERE path > ?1 AND path < ?2")
            ->bind(1, belowLow(base))
            .bind(2, belowHigh(base))
            .run();
        // A leaf cannot have children: values stored at an ancestor give way.
        std::string ancestor;
        const auto& segments = path.segments();
        // For "a/b/c" this clears the empty key of a plain root value, then "a" and "a/b"; the
        // last segment is left out because its row was deleted above.
        db_.prepared("DELETE FROM tree_leaves WHERE path = ''")->run();
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            ancestor = join(ancestor, segments[i]);
            db_.prepared("DELETE FROM tree_leaves WHERE path = ?1")->bind(1, ancestor).run();
        }
    }
    for (const Leaf& leaf : leaves) {
        auto insert = db_.prepared("INSERT INTO tree_leaves (path, kind, value) VALUES (?1, ?2, ?3)");
        insert->bind(1, leaf.key.empty() ? base : join(base, leaf.key));
        const Json& v = *leaf.value;
        if (v.is_string()) {
            insert->bind(2, std::int64_t{kText}).bind(3, v.get_ref<const std::string&>());
        } else if (v.is_boolean()) {
            insert->bind(2, std::int64_t{kBool}).bind(3, std::int64_t{v.get<bool>() ? 1 : 0});
        } else if (v.is_number_unsigned()) {
            // This branch must come before the is_number_integer one, which holds for unsigned
            // numbers too and would store 9223372036854775808 as a negative number. Values that
            // fit a signed integer take the plain kind, so 5 is stored the same way from either
            // type.
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                insert->bind(2, std::int64_t{kInteger}).bind(3, static_cast<std::int64_t>(u));
            else
                insert->bind(2, std::int64_t{kBigUnsigned}).bind(3, std::to_string(u));
        } else if (v.is_number_integer()) {
            insert->bind(2, std::int64_t{kInteger}).bind(3, v.get<std::int64_t>());
        } else {
            insert->bind(2, std::int64_t{kReal}).bind(3, v.get<double>());
        }
        insert->run();
    }
}

void TreeStore::write(const Path& path, const Json& value) {
    const std::vector<Leaf> leaves = flatten(path, value);  // refuses a bad value before anything is touched
    WriteTransaction tx(db_);
    replaceInTransaction(path, leaves);
    tx.commit();
}

// The {idn} counter raised by one inside the open transaction; nullopt, writing
// nothing, for a damaged or full counter.
std::optional<std::int64_t> TreeStore::raisedInTransaction(const Path& path) {
    const std::optional<Json> record = read(path);
    // A missing record counts as 0, so the first raise gives 1; a stored {idn: 7} gives 8.
    std::int64_t current = 0;
    if (record) {
        const auto idn = counterIdn(*record);
        if (!idn || *idn >= kMaxNumber) return std::nullopt;
        current = *idn;
    }
    const Json raised(current + 1);
    replaceInTransaction(path / "idn", {Leaf{"", &raised}});
    return current + 1;
}

// The read and the write share one transaction, so no other writer can raise the counter between
// them and get the same number.
std::optional<std::int64_t> TreeStore::raiseCounter(const Path& path) {
    WriteTransaction tx(db_);
    const auto raised = raisedInTransaction(path);
    if (raised) tx.commit();
    return raised;
}

std::optional<std::int64_t> TreeStore::raiseCounterTo(const Path& path, std::int64_t atLeast) {
    if (atLeast > kMaxNumber) return std::nullopt;
    WriteTransaction tx(db_);
    const std::optional<Json> record = read(path);
    std::int64_t current = 0;
    if (record) {
        const auto idn = counterIdn(*record);
        if (!idn) return std::nullopt;
        current = *idn;
    }
    // A stored 9 with atLeast 5 answers 9 and skips the commit. A missing record goes on even when
    // atLeast is 0, so that the counter exists afterwards; with atLeast -2 it is written as 0.
    if (record && current >= atLeast) return current;  // already there: nothing to write
    const std::int64_t result = std::max(current, atLeast);
    const Json raised(result);
    replaceInTransaction(path / "idn", {Leaf{"", &raised}});
    tx.commit();
    return result;
}

namespace {

// What transact hands to the work. It holds references to the store and to transact's own
// argument, so it must not be used after the work has returned.
class TreeTransaction final : public Transaction {
public:
    TreeTransaction(TreeStore& store, const TreeStore::SetCheck& check) : store_(store), check_(check) {}
    std::optional<Json> read(const Path& path) override { return store_.read(path); }
    void set(const Path& path, const Json& value) override {
        if (check_) check_(path);
        store_.writeInTransaction(path, value);
    }
    std::optional<std::int64_t> raiseCounter(const Path& path) override { return store_.raisedInTransaction(path); }

private:
    TreeStore& store_;
    const TreeStore::SetCheck& check_;
};

}  // namespace

std::optional<std::int64_t> TreeStore::transact(const Database::Work& work, const SetCheck& check) {
    WriteTransaction tx(db_);
    TreeTransaction transaction(*this, check);
    const std::optional<std::int64_t> result = work(transaction);
    if (result) tx.commit();
    return result;
}

// flatten finishes before replaceInTransaction starts, so a refused value throws while the rows
// this set would replace are still untouched.
void TreeStore::writeInTransaction(const Path& path, const Json& value) {
    replaceInTransaction(path, flatten(path, value));
}

std::vector<std::pair<std::string, Json>> TreeStore::matching(const std::string& pattern) {
    std::vector<std::string> segments;
    for (std::size_t start = 0;;) {
        const std::size_t slash = pattern.find('/', start);
        segments.push_back(pattern.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::vector<std::pair<std::string, Json>> found;
    std::vector<std::pair<Path, std::size_t>> pending{{Path(), 0}};
    while (!pending.empty()) {
        auto [at, next] = std::move(pending.back());
        pending.pop_back();
        if (next == segments.size()) {
            if (auto value = read(at)) found.emplace_back(at.str(), std::move(*value));
        } else if (segments[next] == "*") {
            const auto below = read(at);
            if (below && below->is_object())
                for (const auto& item : below->items()) pending.emplace_back(at / item.key(), next + 1);
        } else {
            pending.emplace_back(at / segments[next], next + 1);
        }
    }
    return found;
}

// One transaction covers all the counters. Whatever is already stored at a path is kept, even a
// record without idn, and a path listed twice is written once.
void TreeStore::seedCounters(const std::vector<Path>& counters) {
    const Json zero(0);
    WriteTransaction tx(db_);
    for (const Path& counter : counters)
        if (!read(counter)) replaceInTransaction(counter / "idn", {Leaf{"", &zero}});
    tx.commit();
}

}  // namespace hb::backend::embedded
