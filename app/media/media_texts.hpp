#pragma once
// The media screens' own captions (Hungarian, as every staff screen) and the
// title cards' English words.
namespace hb::app::media::texts {

inline constexpr const char* uploadPicture = "KÉP FELTÖLTÉSE";
inline constexpr const char* upload = "FELTÖLTÉS";
inline constexpr const char* download = "LETÖLTÉS";
inline constexpr const char* zoom = "NAGYÍTÁS";
inline constexpr const char* save = "MENTÉS";
inline constexpr const char* videoTitle = "VIDEÓ CÍME";
inline constexpr const char* videoLink = "VIDEÓ LINK";
inline constexpr const char* folder = "MAPPA";
inline constexpr const char* newFolderCaption = "ÚJ MAPPA LÉTREHOZÁSA";
inline constexpr const char* uploaded = "FELTÖLTVE:";
inline constexpr const char* open = "MEGNYITÁS";
inline constexpr const char* newFolder = "ÚJ MAPPA";
inline constexpr const char* isPublic = "PUBLIKUS";
inline constexpr const char* sire = "SIRE";
inline constexpr const char* dam = "DAM";

}  // namespace hb::app::media::texts
