#pragma once
// The realtime JSON tree.
//
// readOnce: answers at once whether the read was issued. An issued read always
// answers later, on the loop, never from inside the call: the whole value at the
// path, or nullopt when nothing is stored there. A read that was not issued never
// answers.
// set: replaces the whole value at the path (keys the value does not name are
// removed; siblings of the path stay). It may throw BackendError at once; its
// completion is not reported. Setting an empty object or null removes the value.
// A set is refused with BackendError, writing nothing, when the value is nested
// more than kMaxDepth levels below the path, a key (or a segment of the path) is
// longer than kMaxKeyBytes, a text is longer than kMaxTextBytes, or a key or a
// text is not valid UTF-8.
// Counters are {idn} records whose idn is a whole number from 0 to kMaxNumber;
// any other idn (larger, negative, fractional, not a number) is a damaged
// counter, which nothing raises or writes over. A missing record counts as
// {idn: 0}.
// raiseCounter: reads the {idn} record at the path, raises idn by one and writes
// it back in one transaction; answers the new number later, or nullopt when the
// counter is damaged or already at kMaxNumber (nothing is written then).
// raiseCounterTo: the same transaction with idn := max(stored idn, atLeast), so a
// saver never moves a counter back below what another writer gave out; answers
// the resulting idn later (nullopt and nothing written for a damaged counter or
// an atLeast above kMaxNumber).
// transact: runs `work` once, in one transaction that keeps all it wrote or
// nothing: a number given out never stands without the record written with it,
// whatever stops the writer. `work` returns the number it gave out (0 for none),
// or nullopt to undo everything; that result is answered later. False, with
// nothing written, when it cannot be issued: offline, without the client, or
// the store refuses the transaction (a refused value, a full disk). A client
// of a hosted service may run `work` again on a conflict, so it must depend on
// nothing but what it reads through the transaction.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/backend/path.hpp"

namespace hb::backend {

using Json = nlohmann::json;

inline constexpr int kMaxDepth = 32;
inline constexpr std::size_t kMaxKeyBytes = 768;
inline constexpr std::size_t kMaxTextBytes = 10 * 1024 * 1024;
// The largest counter or record number.
inline constexpr std::int64_t kMaxNumber = 2147483647;  // 2^31 - 1

class BackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a transaction's work sees: reads include its own writes.
class Transaction {
public:
    virtual ~Transaction() = default;
    virtual std::optional<Json> read(const Path& path) = 0;
    // As Database::set; a refusal throws BackendError and undoes the transaction.
    virtual void set(const Path& path, const Json& value) = 0;
    // The counter at `path` raised by one (see raiseCounter); nullopt when it
    // is damaged or full, and nothing of it is written.
    virtual std::optional<std::int64_t> raiseCounter(const Path& path) = 0;
};

// The whole number stored as a counter's idn, within 0 .. kMaxNumber; nullopt
// for anything else (a damaged counter).
std::optional<std::int64_t> counterIdn(const Json& record);

class Database {
public:
    using ReadHandler = std::function<void(std::optional<Json> value)>;
    using CounterHandler = std::function<void(std::optional<std::int64_t> value)>;
    using Work = std::function<std::optional<std::int64_t>(Transaction& transaction)>;

    virtual ~Database() = default;
    virtual bool readOnce(const Path& path, ReadHandler handler) = 0;
    virtual void set(const Path& path, const Json& value) = 0;
    virtual bool raiseCounter(const Path& path, CounterHandler handler) = 0;
    virtual bool raiseCounterTo(const Path& path, std::int64_t atLeast, CounterHandler handler) = 0;
    virtual bool transact(Work work, CounterHandler handler) = 0;
};

}  // namespace hb::backend
