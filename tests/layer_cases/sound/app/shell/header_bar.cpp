#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/platform_services.hpp"
