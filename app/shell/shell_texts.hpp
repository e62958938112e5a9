#pragma once
// Every text that the shell writes into the error banner, the header and the
// footer: one table, so that the drawings, the handlers and the screens of
// other subsystems that relabel the header all take the same words.
#include <string_view>

#include "app/common/texts.hpp"

namespace hb::app::shell::texts {

// The business's word mark on the footer's brand button.
inline constexpr std::string_view brandWordMark = "STUD";

// --- Error banner: the failure report's two lines and the success report's line.
inline constexpr Tr noInternetTitle{"Nincsen internet!", "No internet!", "Kein Internet!"};
inline constexpr Tr noInternetAdvice{"Kérlek ellenőrizd az internet kapcsolatot!",
                                     "Please check your internet connection!",
                                     "Bitte überprüfe deine Internetverbindung!"};
inline constexpr Tr connected{"Csatlakozás sikeres!", "Connection successful!", "Verbindung erfolgreich!"};

// The warning dialog's back button; the same word in every language.
inline constexpr std::string_view warningBack = "OK";

// --- Footer captions, written on entering the application.
inline constexpr Tr footerForSale{"Eladó lovak", "Brenmoor", "Pferde zu verkaufen"};
inline constexpr Tr footerAuction{"Aukció", "Auction", "Auktion"};

// --- Header: the buyer side's back buttons, written when a public horse sheet opens.
inline constexpr Tr backToCatalogue{"ELADÓ LOVAK", "BRENMOOR", "PFERDE ZU VERKAUFEN"};
inline constexpr Tr backToSheet{"ADATLAP", "DATA SHEET", "DATENBLATT"};

// --- Header, staff side (Hungarian only): titles and the edit groups' captions.
inline constexpr std::string_view titleNewHorse = "ÚJ LÓ";
inline constexpr std::string_view titleDataSheet = "ADATLAP";
inline constexpr std::string_view titlePedigree = "SZÁRMAZÁS";
inline constexpr std::string_view titlePictures = "PROFILKÉP";
inline constexpr std::string_view titleVideos = "VIDEÓK";
inline constexpr std::string_view titleXrays = "RÖNTGENKÉPEK";
inline constexpr std::string_view titleReport = "EGÉSZSÉGÜGYI RIPORT";
inline constexpr std::string_view titleContracts = "SZERZŐDÉS-SZÁMLA";
inline constexpr std::string_view captionEdit = "SZERKESZT";
inline constexpr std::string_view captionSave = "MENTÉS";
inline constexpr std::string_view captionCancel = "MÉGSEM";

// The header's two buttons without an action keep the captions they are drawn with.
inline constexpr std::string_view captionHeaderForSale = "ELADÓ";
inline constexpr std::string_view captionHeaderAuction = "AUKCIÓ";

}  // namespace hb::app::shell::texts
