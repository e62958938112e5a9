#pragma once
// Staff offer lists, customers and the offer e-mails.
#include "app/common/subsystem.hpp"

namespace hb::app::offers {

class Offers : Subsystem {
public:
    using Subsystem::Subsystem;

    // The offer number at which the staff offer list starts its walk downwards.
    double ajanlatok_global_lista_load_num = 0;
};

}  // namespace hb::app::offers
