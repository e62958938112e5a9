#pragma once
// The texts of the horse list and the print page that are not a mode's, a
// category's or a column's (those live in their tables). Staff screens speak
// Hungarian only, whatever language the user chose.
#include <string_view>

namespace hb::app::horselist::list_texts {

// The list's toolbar and search input.
inline constexpr std::string_view filtersButton = "SZŰRŐK";
inline constexpr std::string_view searchButton = "KERESŐ";
inline constexpr std::string_view foundCaption = "TALÁLAT:";
inline constexpr std::string_view examinedCaption = "ELLENŐRIZVE:";
inline constexpr std::string_view searchPlaceholder = "KERESENDŐ SZÖVEG";
inline constexpr std::string_view searchStart = "KERES";

// The print page.
inline constexpr std::string_view saveButton = "MENTÉS";
inline constexpr std::string_view pageWord = "OLDAL";
inline constexpr std::string_view saveFailed = "A MENTÉS NEM SIKERÜLT, PRÓBÁLD ÚJRA!";

}  // namespace hb::app::horselist::list_texts
