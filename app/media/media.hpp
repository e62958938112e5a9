#pragma once
// Horse media and documents: pictures, videos, X-rays, report pages, contracts.
#include "app/common/subsystem.hpp"

namespace hb::app::media {

class Media : Subsystem {
public:
    using Subsystem::Subsystem;
};

}  // namespace hb::app::media
