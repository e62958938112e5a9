#pragma once
// The staff horse list, its filters and search, and the register print pages.
#include "app/common/subsystem.hpp"

namespace hb::app::horselist {

class HorseList : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::horselist
