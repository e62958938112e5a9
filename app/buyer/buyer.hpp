#pragma once
// The buyer's account: menu panel, profile, registration completion, own offers.
#include "app/common/subsystem.hpp"

namespace hb::app::buyer {

class Buyer : Subsystem {
public:
    using Subsystem::Subsystem;

    // --- The two buyer hiders that staff navigation runs; neither can fail.
    // The header's buyer buttons hidden and the catalogue with its public
    // screens parked.
    void UserMenus_ALLOUT();
    // The buyer menu closed and the buyer's forms and offer list parked.
    void USER_ALLOUT();

    // Tap on the header's buyer-menu button: the buyer menu slides in.
    void U_MENUK_OPEN();
};

}  // namespace hb::app::buyer
