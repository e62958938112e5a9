#pragma once
#include "platform/backend/auth.hpp"
#include "platform/backend/database.hpp"
#include "platform/backend/file_store.hpp"

namespace hb::backend {

// The three hosted services, as the application sees them.
class Backend {
public:
    virtual ~Backend() = default;
    // The back-end application; repeated requests do no harm. False when refused.
    virtual bool initialise() = 0;
    // Whether the back-end client exists on this device.
    virtual bool clientAvailable() const = 0;
    virtual Database& database() = 0;
    virtual Auth& auth() = 0;
    virtual FileStore& files() = 0;
};

}  // namespace hb::backend
