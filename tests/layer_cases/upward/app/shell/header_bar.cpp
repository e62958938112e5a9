// The shell naming a register screen.
#include "app/register/staff_sheet.hpp"
