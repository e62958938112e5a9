/*
 * Maps each permission state to a fixed lower-case text.
 */
#include "platform/device/photo_library.hpp"

namespace hb::device {

const char* permissionName(Permission p) {
    switch (p) {
        case Permission::Authorised: return "authorised";
        case Permission::ShouldExplain: return "should explain";
        case Permission::NotDetermined: return "not determined";
        case Permission::Denied: return "denied";
        case Permission::Unknown: return "unknown";
        case Permission::Restricted: return "restricted";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about a missing case.
    return "unknown";
}

}  // namespace hb::device
