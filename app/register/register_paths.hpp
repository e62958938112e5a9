#pragma once
// The register's record paths. A number that is not a whole number throws
// backend::PathError.
#include "platform/backend/path.hpp"

namespace hb::app::horse_register::paths {

inline backend::Path horse(double number) { return backend::Path::parse("lovak/adatlap") / number; }
inline backend::Path horse(std::int64_t number) { return backend::Path::parse("lovak/adatlap") / number; }
inline backend::Path pedigree(double number) { return backend::Path::parse("lovak/szarmazas") / number; }
inline backend::Path pedigree(std::int64_t number) { return backend::Path::parse("lovak/szarmazas") / number; }

}  // namespace hb::app::horse_register::paths
