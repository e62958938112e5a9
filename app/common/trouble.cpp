/*
 * Turns a throwing database write into one trace line, a banner call and a false result, so that
 * callers can simply stop; a write that starts is traced too.
 */
#include "app/common/trouble.hpp"

namespace hb::app {

void Trouble::report(std::string_view who, std::string_view what) const {
    log_.trace(who, what);
    if (raiseBanner_) raiseBanner_();
}

bool Trouble::set(backend::Database& database, std::string_view who, const backend::Path& place,
                  const backend::Json& value) const {
    try {
        database.set(place, value);
    } catch (const backend::BackendError& e) {
        report(who, place.str() + ": " + e.what());
        return false;
    }
    log_.trace(who, place.str());
    return true;
}

}  // namespace hb::app
