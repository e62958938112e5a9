#pragma once
// The horse register: horse and pedigree records, the new-horse wizard, the staff sheet.
#include "app/common/subsystem.hpp"

namespace hb::app::horse_register {

class HorseRegister : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::horse_register
