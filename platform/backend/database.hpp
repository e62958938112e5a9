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
// raiseCounter: reads the {idn} record at the path, raises idn by one and writes
// it back in one transaction; answers the new number later, or nullopt when the
// stored record's idn is not a whole number (nothing is written then). A missing
// record counts as {idn: 0}.
// raiseCounterTo: the same transaction with idn := max(stored idn, atLeast), so a
// saver never moves a counter back below what another writer gave out; answers
// the resulting idn later (nullopt and nothing written for a non-whole idn).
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

class BackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    using ReadHandler = std::function<void(std::optional<Json> value)>;
    using CounterHandler = std::function<void(std::optional<std::int64_t> value)>;

    virtual ~Database() = default;
    virtual bool readOnce(const Path& path, ReadHandler handler) = 0;
    virtual void set(const Path& path, const Json& value) = 0;
    virtual bool raiseCounter(const Path& path, CounterHandler handler) = 0;
    virtual bool raiseCounterTo(const Path& path, std::int64_t atLeast, CounterHandler handler) = 0;
};

}  // namespace hb::backend
