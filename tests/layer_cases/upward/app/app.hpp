#pragma once
#include "app/register/horse_register.hpp"
