#include "app/register/staff_sheet.hpp"
