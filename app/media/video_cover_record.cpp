/*
 * Maps a video slot's record to and from ordered JSON through one key table, so that writing and
 * reading share the same names and order, and builds the store path of the slot's cover file.
 */
#include "app/media/video_cover_record.hpp"

#include <string>

#include "app/common/values.hpp"

namespace hb::app::media {
namespace {

using V = VideoCoverRecord;
const RecordKey<V> kKeys[] = {
    key("idn", &V::idn),       key("kep_url", &V::kep_url),     key("datum", &V::datum),
    key("lo_nev", &V::lo_nev), key("video_cim", &V::video_cim), key("video_url", &V::video_url),
};

}  // namespace

RecordKeys<VideoCoverRecord> VideoCoverRecord::keys() { return kKeys; }

nlohmann::ordered_json VideoCoverRecord::toJson() const { return recordToJson(*this, keys()); }

VideoCoverRecord VideoCoverRecord::fromJson(const nlohmann::json& stored) {
    VideoCoverRecord record = recordFromJson(stored, keys());
    // A slot whose record names no cover has none, as a fresh slot.
    if (!textField(stored, "kep_url")) record.kep_url = kNoCover;
    return record;
}

backend::Path videoCoverFile(double horse, int slot) {
    // Slot 3 of horse 12 gives borito/12/3.JPG; slots 0 and 7 throw before a path is built.
    if (slot < 1 || slot > 6) throw backend::PathError("a video slot is 1 to 6, not " + std::to_string(slot));
    return (backend::Path() / "borito" / horse).file(std::to_string(slot) + ".JPG");
}

}  // namespace hb::app::media
