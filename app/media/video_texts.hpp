#pragma once
// The videos screen's captions and the lines a slot shows when a tap cannot
// go on (Hungarian, as every staff screen).
#include <string>

namespace hb::app::media::texts {

inline constexpr const char* videoTitleCaption = "VIDEO CÍME";
inline constexpr const char* videoLinkCaption = "VIDEO LINK";
inline constexpr const char* uploadCover = "BORÍTÓKÉP FEL.";

inline constexpr const char* slotStillReading =
    "A hely tárolt adatai még töltődnek. Várd meg, amíg megjelennek, és próbáld újra!";
inline constexpr const char* slotNotRead =
    "A hely tárolt adatai nem olvashatók be (nincs kapcsolat). Nyisd meg újra a képernyőt!";
// The walk stopped at the empty slot `gap`, before this one.
inline std::string slotBeyondGap(int gap) {
    return "Ez a hely még nincs beolvasva, mert a beolvasás az üres " + std::to_string(gap) +
           ". helynél megállt. Előbb azt töltsd ki és mentsd!";
}
inline constexpr const char* noVideoLink = "Nincs megadva video link.";
inline constexpr const char* notAWebAddress =
    "A link nem nyitható meg: csak http:// vagy https:// kezdetű, teljes webcím nyílik meg.";
inline constexpr const char* coverUrlFailed =
    "A borítókép címe nem kérhető le (nincs kapcsolat). A hely nem változott, töltsd fel újra!";

}  // namespace hb::app::media::texts
