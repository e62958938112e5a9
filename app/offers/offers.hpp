#pragma once
// Staff offer lists, customers and the offer e-mails.
#include "app/common/subsystem.hpp"

namespace hb::app::offers {

class Offers : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::offers
