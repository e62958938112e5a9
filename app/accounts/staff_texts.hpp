#pragma once
// The texts of the staff list and its two dialogs. Staff screens speak
// Hungarian only, whatever language the user chose.
#include <string_view>

namespace hb::app::accounts::staff_texts {

inline constexpr std::string_view listTitle = "MUNKATÁRSAK";
inline constexpr std::string_view addButton = "+ ÚJ";
inline constexpr std::string_view addTitle = "ÚJ ENGEDÉLY";
inline constexpr std::string_view editTitle = "ENGEDÉLY SZERKESZTÉSE";

// The check boxes of both dialogs and the edit dialog's buttons, written at start.
inline constexpr std::string_view rightAdministrator = "ADMINISZTRÁTOR";
inline constexpr std::string_view rightVeterinarian = "ÁLLATORVOS";
inline constexpr std::string_view deleteButton = "TÖRLÉS";
inline constexpr std::string_view saveButton = "MENTÉS";

// Written each time the add dialog opens.
inline constexpr std::string_view namePlaceholder = "Név";
inline constexpr std::string_view mailPlaceholder = "Email";
inline constexpr std::string_view grantButton = "ENGEDÉLYEZ";

// The add dialog's answer when every slot that the list and the sign-in check
// read already holds a grant.
inline constexpr std::string_view slotsFull =
    "Mind a tíz hely foglalt, új engedély nem adható. Törölt helyet szerkesztéssel lehet újra kiosztani.";

// The right an item of the list keeps in its hidden text, for the edit dialog.
inline constexpr std::string_view markAdministrator = "admin";
inline constexpr std::string_view markVeterinarian = "doktor";

}  // namespace hb::app::accounts::staff_texts
