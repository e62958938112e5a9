#include "app/media/media.hpp"
