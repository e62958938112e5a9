#pragma once
// The media records of one horse: lovak/<family>/<horse>/<slot>. A horse
// number that is not a whole number throws backend::PathError.
#include "platform/backend/path.hpp"

namespace hb::app::media::paths {

inline constexpr const char* kPictures = "profilkep";
inline constexpr const char* kVideoCovers = "borito";
inline constexpr const char* kXrayFolders = "rontgen_mappa";
inline constexpr const char* kReport = "riport";
inline constexpr const char* kContracts = "szerzodes";

// The horse's pedigree record, as the register stores it; the title cards
// read it.
inline backend::Path pedigreeOf(double horse) { return backend::Path::parse("lovak/szarmazas") / horse; }

// The node whose numbered children are the horse's slots of one family.
inline backend::Path slotsOf(const char* family, double horse) {
    return backend::Path::parse("lovak") / family / horse;
}

}  // namespace hb::app::media::paths
