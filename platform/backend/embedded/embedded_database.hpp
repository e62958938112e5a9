#pragma once
#include "platform/backend/database.hpp"
#include "platform/backend/embedded/backend_core.hpp"

namespace hb::backend::embedded {

// The value of a read or a counter is taken when the call is made; only the
// answer waits for the loop (or for a test to release it).
class EmbeddedDatabase final : public Database {
public:
    explicit EmbeddedDatabase(BackendCore& core) : core_(core) {}

    bool readOnce(const Path& path, ReadHandler handler) override;
    // Keeps working offline, as the hosted client queues writes.
    void set(const Path& path, const Json& value) override;
    bool raiseCounter(const Path& path, CounterHandler handler) override;
    bool raiseCounterTo(const Path& path, std::int64_t atLeast, CounterHandler handler) override;
    // Not issued offline, as a counter; the test control throwOnSet refuses it
    // when one of its sets is marked.
    bool transact(Work work, CounterHandler handler) override;

private:
    BackendCore& core_;
};

}  // namespace hb::backend::embedded
