#include "app/app.hpp"

namespace hb::app::accounts {

void Accounts::LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP() {}

}  // namespace hb::app::accounts
