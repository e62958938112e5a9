#pragma once
// Running numbers: every number the system gives out comes from an {idn}
// counter record, raised in one step of the back end at the moment the number
// is given out, so two devices or a late counter answer never share a number.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/path.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

// The counter paths. The two whose last segments come from the application's
// state throw backend::PathError for a bad segment (no horse, no signed-in user).
namespace counter_paths {
backend::Path staffGrantSlots();                           // ids/admin_lista_id
backend::Path customers();                                 // ids/ugyfel_lista_id
backend::Path horses();                                    // ids/uj_lo_id
backend::Path saleCatalogue();                             // ids/elado_lo_katszam_id
backend::Path offers();                                    // ids/ajanlat_id
backend::Path offersOfHorse(double horseId);               // ids/lo_id_ajanlat_id/<horse>
backend::Path offersOfBuyer(const std::string& uid);       // users/<uid>/ajanlatom_id
}  // namespace counter_paths

// Gives out the next number of the counter at `counter`: raises its idn by one
// in the back end and runs `given` later with the new number. When the raise
// cannot be started, or the counter is damaged (see backend::counterIdn) or full, the error banner
// shows and `given` never runs (nothing is written). Returns whether the raise
// was started.
bool giveOutNumber(App& app, const backend::Path& counter, std::function<void(std::int64_t number)> given);

}  // namespace hb::app::accounts
