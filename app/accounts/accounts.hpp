#pragma once
// Sign-in, accounts and staff rights.
#include "app/common/subsystem.hpp"

namespace hb::app::accounts {

class Accounts : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::accounts
