#pragma once
// The for-sale market: catalogue, public horse sheet, offer window.
#include "app/common/subsystem.hpp"

namespace hb::app::market {

class Market : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::market
