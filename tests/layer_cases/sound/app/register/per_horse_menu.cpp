#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/media/media.hpp"
#include "app/shell/shell.hpp"
