#include "app/common/values.hpp"
