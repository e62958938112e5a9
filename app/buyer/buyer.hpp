#pragma once
// The buyer's account: menu panel, profile, registration completion, own offers.
#include "app/common/subsystem.hpp"

namespace hb::app::buyer {

class Buyer : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::buyer
