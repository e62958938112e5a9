/*
 * Carries out each database request on the core's tree inside the call and hands only the answer
 * to the core's answer queue. Reads, counters and transactions share one contract: false means the
 * handler will not be called, true means an answer was queued. A set has no handler and reports
 * failure by throwing.
 */
#include "platform/backend/embedded/embedded_database.hpp"

namespace hb::backend::embedded {

bool EmbeddedDatabase::readOnce(const Path& path, ReadHandler handler) {
    // Asked before the client and network checks, so a marked read is refused whatever the other
    // conditions are.
    if (core_.conditions.takeFailedRead(path)) return false;
    if (!core_.conditions.clientAvailable || !core_.conditions.online) return false;
    std::optional<Json> value;
    try {
        value = core_.tree.read(path);
    } catch (const BackendError&) {
        // A store error becomes "not issued", so the caller has one failure path to handle.
        return false;
    }
    // An empty value is still delivered as an answer. The lambda is mutable so that the value can
    // be moved out to the handler, which makes it good for one call only.
    core_.answers.deliver("read " + shown(path),
                          [handler = std::move(handler), value = std::move(value)]() mutable { handler(std::move(value)); });
    return true;
}

void EmbeddedDatabase::set(const Path& path, const Json& value) {
    // Checked before the throwOnSet mark, so a set without the client does not reach the mark.
    // Being offline is not checked, and errors from the tree's write pass through to the caller.
    if (!core_.conditions.clientAvailable) throw BackendError("The database client is not available on this device.");
    if (core_.conditions.takeThrowOnSet(path)) throw BackendError("The write to " + shown(path) + " was refused.");
    core_.tree.write(path, value);
}

bool EmbeddedDatabase::raiseCounter(const Path& path, CounterHandler handler) {
    if (!core_.conditions.clientAvailable || !core_.conditions.online) return false;
    std::optional<std::int64_t> number;
    try {
        number = core_.tree.raiseCounter(path);
    } catch (const BackendError&) {
        return false;
    }
    core_.answers.deliver("counter " + shown(path), [handler = std::move(handler), number] { handler(number); });
    return true;
}

bool EmbeddedDatabase::raiseCounterTo(const Path& path, std::int64_t atLeast, CounterHandler handler) {
    if (!core_.conditions.clientAvailable || !core_.conditions.online) return false;
    std::optional<std::int64_t> number;
    try {
        number = core_.tree.raiseCounterTo(path, atLeast);
    } catch (const BackendError&) {
        return false;
    }
    core_.answers.deliver("counter " + shown(path), [handler = std::move(handler), number] { handler(number); });
    return true;
}

bool EmbeddedDatabase::transact(Work work, CounterHandler handler) {
    if (!core_.conditions.clientAvailable || !core_.conditions.online) return false;
    std::optional<std::int64_t> result;
    try {
        // The callback applies the throwOnSet marks to the transaction's own sets. Its exception
        // ends in the handler below, so a refused set makes the call return false, where set()
        // would throw.
        result = core_.tree.transact(work, [this](const Path& path) {
            if (core_.conditions.takeThrowOnSet(path))
                throw BackendError("The write to " + shown(path) + " was refused.");
        });
    } catch (const BackendError&) {
        return false;
    } catch (const PathError&) {  // a path the work could not make: nothing was written either
        return false;
    }
    core_.answers.deliver("transaction", [handler = std::move(handler), result] { handler(result); });
    return true;
}

}  // namespace hb::backend::embedded
