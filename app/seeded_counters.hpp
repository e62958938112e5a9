#pragma once
// The counters that lists and registration read before anything raised them
// (the customer counter must exist for a registration to store its profile):
// a new database gets each of them as {idn: 0}, from the back-end console and at every start
// (present counters are left alone).
#include <string>
#include <vector>

#include "platform/backend/path.hpp"

namespace hb::app {

inline std::vector<backend::Path> seededCounters() {
    std::vector<backend::Path> out;
    for (const char* p : {"ids/ugyfel_lista_id", "ids/uj_lo_id", "ids/elado_lo_katszam_id", "ids/ajanlat_id",
                          "ids/admin_lista_id"})
        out.push_back(backend::Path::parse(p));
    return out;
}

// Every place a counter record stands (a segment "*": every name there), for the
// console's check.
inline std::vector<std::string> counterPlaces() {
    std::vector<std::string> out;
    for (const backend::Path& p : seededCounters()) out.push_back(p.str());
    out.insert(out.end(), {"ids/lo_id_ajanlat_id/*", "users/*/ajanlatom_id"});
    return out;
}

}  // namespace hb::app
