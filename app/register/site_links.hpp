#pragma once
// The links typed for the pedigree sites are opened only when they are
// absolute web addresses: "http:" or "https:" (any letter case), "//", a host,
// and no blank or control character anywhere. Anything else opens nothing.
#include <string_view>

namespace hb::app::horse_register {

bool isAbsoluteWebAddress(std::string_view link);

}  // namespace hb::app::horse_register
