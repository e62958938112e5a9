/*
 * Each text is a compile-time constant in the order Hungarian, English, German, and inline, so
 * that the header can be included in several source files and still give one object per text.
 */
#pragma once
// The public X-ray and report screens' texts in the buyer's three languages.
#include "app/common/texts.hpp"

namespace hb::app::market::document_texts {

inline constexpr Tr noXray{"JELENLEG NINCS ELÉRHETŐ RÖNTGEN FELVÉTEL", "X-RAY RECORDING CURRENTLY NOT AVAILABLE",
                           "RÖNTGENAUFNAHME DERZEIT NICHT VERFÜGBAR"};
inline constexpr Tr zoom{"NAGYÍTÁS", "ZOOM", "ZOOMEN"};
inline constexpr Tr download{"LETÖLTÉS", "DOWNLOAD", "HERUNTERLADEN"};
inline constexpr Tr upload{"FELTÖLTÉS", "UPLOAD", "HOCHLADEN"};
inline constexpr Tr downloadFailed{"A LETÖLTÉS NEM SIKERÜLT", "THE DOWNLOAD FAILED",
                                   "DER DOWNLOAD IST FEHLGESCHLAGEN"};
// For a picture that did arrive but could not be put among the photos, which downloadFailed would
// misreport.
inline constexpr Tr notAdded{"A KÉP NEM KERÜLT A FOTÓK KÖZÉ", "THE PICTURE WAS NOT ADDED TO YOUR PHOTOS",
                             "DAS BILD WURDE NICHT ZU DEINEN FOTOS HINZUGEFÜGT"};

}  // namespace hb::app::market::document_texts
