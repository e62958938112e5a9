/*
 * Turns an X-ray folder's record to and from JSON through one key table, whose order is the order
 * written, and builds the database paths of folders and their images.
 */
#include "app/media/xray_folder_record.hpp"

namespace hb::app::media {
namespace {

using F = XrayFolderRecord;
const RecordKey<F> kFolderKeys[] = {
    key("idn", &F::idn),
    key("datum", &F::datum),
    key("publikus", &F::publikus),
};

}  // namespace

RecordKeys<XrayFolderRecord> XrayFolderRecord::keys() { return kFolderKeys; }
nlohmann::ordered_json XrayFolderRecord::toJson() const { return recordToJson(*this, keys()); }
XrayFolderRecord XrayFolderRecord::fromJson(const nlohmann::json& stored) { return recordFromJson(stored, keys()); }

backend::Path xrayFolderPlace(HorseNumber horse, XrayFolderNumber folder) {
    return backend::Path::parse("lovak/rontgen_mappa") / horse.value() / folder.value();
}

backend::Path xrayImagePlace(HorseNumber horse, XrayFolderNumber folder, int slot) {
    // Horse 12, folder 3 and slot 5 give lovak/rontgen_kep/12/3/5, a separate branch from the
    // folder's own record.
    return backend::Path::parse("lovak/rontgen_kep") / horse.value() / folder.value() / slot;
}

}  // namespace hb::app::media
