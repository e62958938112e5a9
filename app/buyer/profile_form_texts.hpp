#pragma once
// The profile form's own caption, in Hungarian, English and German.
#include "app/common/texts.hpp"

namespace hb::app::buyer::texts {

inline constexpr Tr save{"MENTÉS", "SAVE", "RETTUNG"};

}  // namespace hb::app::buyer::texts
