#pragma once
// The staff sheet's opening as a list row needs it, until the register draws
// the sheet: the current horse is set by the caller; the sheet's page opens
// read-only under its shield with the title "ADATLAP".
namespace hb::app {
class App;
}

namespace hb::app::horselist {

void START_A_LOAD_LO_ADATLAP(App& app);

}  // namespace hb::app::horselist
