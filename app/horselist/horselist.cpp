#include "app/horselist/horselist.hpp"

namespace hb::app::horselist {

HorseList::HorseList(App& app) : Subsystem(app), list_(app), print_(app) {}

}  // namespace hb::app::horselist
