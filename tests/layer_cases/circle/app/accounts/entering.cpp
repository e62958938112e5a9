#include "app/market/market.hpp"
