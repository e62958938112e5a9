/*
 * Converts picture records to and from JSON through key tables, and builds the file-store paths of
 * the pictures they describe. One table drives both directions of a record: toJson writes its rows
 * in order, fromJson finds the same keys by name. The path functions use no record, only horse,
 * slot and folder numbers.
 */
#include "app/media/image_records.hpp"

#include <iterator>
#include <string>

namespace hb::app::media {
namespace {

using P = ProfileImageRecord;
const RecordKey<P> kProfileKeys[] = {
    key("idn", &P::idn),
    key("kep_url", &P::kep_url),
    key("datum", &P::datum),
    key("nev", &P::nev),
};

using S = SlotImageRecord;
// Row order is the order written, so moving a row changes the stored layout but not what a reader
// finds.
const RecordKey<S> kXrayKeys[] = {
    key("idn", &S::idn),           key("kep_url", &S::kep_url), key("kep_id", &S::kep_id),
    key("storage_url", &S::storage_url), key("datum", &S::datum),   key("nev", &S::nev),
};
const RecordKey<S> kPageKeys[] = {
    key("idn", &S::idn),     key("kep_id", &S::kep_id), key("kep_url", &S::kep_url),
    key("datum", &S::datum), key("nev", &S::nev),       key("storage_url", &S::storage_url),
};

}  // namespace

RecordKeys<ProfileImageRecord> ProfileImageRecord::keys() { return kProfileKeys; }
nlohmann::ordered_json ProfileImageRecord::toJson() const { return recordToJson(*this, keys()); }
ProfileImageRecord ProfileImageRecord::fromJson(const nlohmann::json& stored) { return recordFromJson(stored, keys()); }

RecordKeys<SlotImageRecord> SlotImageRecord::keys(SlotImageFamily family) {
    // Report and contract pages share one order, so only X-ray needs a test.
    if (family == SlotImageFamily::Xray) return kXrayKeys;
    return kPageKeys;
}
nlohmann::ordered_json SlotImageRecord::toJson(SlotImageFamily family) const {
    return recordToJson(*this, keys(family));
}
// Both orders hold the same keys; a reader looks them up by name.
SlotImageRecord SlotImageRecord::fromJson(const nlohmann::json& stored) { return recordFromJson(stored, keys(SlotImageFamily::Report)); }

backend::Path profilePictureFile(double horse, int slot) {
    if (slot < 1 || slot > 8) throw backend::PathError("a picture slot is 1 to 8, not " + std::to_string(slot));
    // Slots 1 and 2 have fixed names, the rest are numbered: horse 12, slot 3 gives
    // profil/12/img_3.jpg.
    const char* fixed = slot == 1 ? "profil.jpg" : slot == 2 ? "fej.jpg" : nullptr;
    const std::string name = fixed ? fixed : "img_" + std::to_string(slot) + ".jpg";
    return (backend::Path() / "profil" / horse).file(name);
}

backend::Path slotImageFile(SlotImageFamily family, double horse, int slot, int folder) {
    const std::string name = std::to_string(slot) + ".JPG";
    switch (family) {
    // Only X-ray files lie one level deeper, by folder; the other families ignore `folder`.
    case SlotImageFamily::Xray: return (backend::Path() / "rontgen" / horse / folder).file(name);
    case SlotImageFamily::Report: return (backend::Path() / "riport" / horse).file(name);
    case SlotImageFamily::Contract: return (backend::Path() / "szerzodes" / horse).file(name);
    }
    // Reached only by a value outside the enum, since each family returns above.
    throw backend::PathError("no such image family");
}

}  // namespace hb::app::media
