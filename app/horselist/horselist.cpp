/*
 * Builds both screens, then passes the accounts' horse counter on to the list's first filter
 * button.
 */
#include "app/horselist/horselist.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"

namespace hb::app::horselist {

HorseList::HorseList(App& app) : Subsystem(app), list_(app), print_(app) {
    app_.accounts().followHorseCounter([this](double horses) { list_.showHorseCount(horses); });
}

}  // namespace hb::app::horselist
