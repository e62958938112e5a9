#pragma once
// The lines an upload leaves on its media screen (Hungarian, as every staff screen).
namespace hb::app::media::texts {

inline constexpr const char* uploadBusy = "Egy kép feltöltése még folyamatban van. Várd meg, amíg elkészül!";
inline constexpr const char* uploadNotAPicture = "A kiválasztott fájl nem olvasható képként. Válassz másik képet!";
inline constexpr const char* uploadNotEncoded = "A kép nem alakítható JPEG formára, a feltöltés elmaradt.";
inline constexpr const char* uploadNotStored =
    "A kép tárolása nem sikerült (nincs elég hely vagy nincs kapcsolat). A hely képe nem változott.";

}  // namespace hb::app::media::texts
