/*
 * Holds the captions as views of string literals, which live for the whole program, so a view can
 * be kept without owning the text. The constants are inline, so each including source file shares
 * one definition, and a wording changed here changes wherever its name is used.
 */
#pragma once
// The texts of the staff customer list and customer sheet. Staff screens
// speak Hungarian only, whatever language the user chose.
#include <string_view>

namespace hb::app::offers::customer_texts {

// The list.
inline constexpr std::string_view listTitle = "ÜGYFELEK";
// In UTF-8 size() counts bytes, not letters: KERESŐ has six letters but seven bytes. Don't derive
// a width or a letter count from it.
inline constexpr std::string_view searchButton = "KERESŐ";
inline constexpr std::string_view searchPlaceholder = "KERESENDŐ SZÖVEG";
inline constexpr std::string_view searchStart = "KERES";
inline constexpr std::string_view choiceName = "NÉV";
inline constexpr std::string_view choiceEmail = "EMAIL";
inline constexpr std::string_view choicePhone = "TELEFON";

// The sheet.
inline constexpr std::string_view sheetTitle = "ÜGYFÉL";
inline constexpr std::string_view personalHeading = "SZEMÉLYES ADATOK";
inline constexpr std::string_view companyHeading = "CÉGES ADATOK";
inline constexpr std::string_view euHeading = "TAGJA AZ EURÓPAI UNIÓNAK";
inline constexpr std::string_view privatePerson = "MAGÁNSZEMÉLY";
inline constexpr std::string_view company = "CÉG";
inline constexpr std::string_view yes = "IGEN";
inline constexpr std::string_view no = "NEM";
inline constexpr std::string_view birthYear = "SZÜLETÉSI ÉV";
inline constexpr std::string_view birthMonth = "HÓNAP";
inline constexpr std::string_view birthDay = "NAP";
inline constexpr std::string_view mayOffer = "AZ AJÁNLATTÉTEL ENGEDÉLYEZVE VAN!";
inline constexpr std::string_view mayNotOffer = "NEM TEHET AJÁNLATOT!";
inline constexpr std::string_view allowButton = "ENGEDÉLYEZ";
inline constexpr std::string_view forbidButton = "TÍLTÁS";

// The two confirmation dialogs.
inline constexpr std::string_view allowQuestion = "ENGEDÉLYEZED AZ AJÁNLATTÉTELT?";
inline constexpr std::string_view forbidQuestion = "LETÍLTOD AZ AJÁNLATTÉTELT?";
inline constexpr std::string_view customerCaption = "ÜGYFÉL:";
// Reads the same as allowButton but stands alone, so either can be reworded without the other; the
// forbid pair already differs, TÍLTÁS against LETÍLTÁS.
inline constexpr std::string_view allowConfirm = "ENGEDÉLYEZ";
inline constexpr std::string_view forbidConfirm = "LETÍLTÁS";
inline constexpr std::string_view cancel = "MÉGSEM";

}  // namespace hb::app::offers::customer_texts
