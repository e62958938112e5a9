#include "app/buyer/buyer.hpp"
