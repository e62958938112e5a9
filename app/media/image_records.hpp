#pragma once
// The records that stand beside a horse's stored pictures, each written whole
// by the upload of its file, in the order of its key table.
//
// ProfileImageRecord, one picture slot: lovak/profilkep/<horse>/<slot>, slots
// 1 to 8, the file at profil/<horse>/profil.jpg, fej.jpg or img_<n>.jpg.
//
// SlotImageRecord, one image slot: an X-ray image (lovak/rontgen_kep/<horse>/
// <folder>/<slot>, file rontgen/<horse>/<folder>/<slot>.JPG), a report page
// (lovak/riport/<horse>/<slot>, riport/<horse>/<slot>.JPG) or a contract page
// (lovak/szerzodes/<horse>/<slot>, szerzodes/<horse>/<slot>.JPG). The X-ray
// family lists its keys in another order.
//
// Reading takes every key as stored; an absent or mistyped key reads as "" or
// not-a-number and never stops the others.
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/record_keys.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::media {

struct ProfileImageRecord {
    double idn = 0;  // the horse
    std::string kep_url;
    std::string datum;
    std::string nev;  // the horse's name when the picture was uploaded

    nlohmann::ordered_json toJson() const;
    static ProfileImageRecord fromJson(const nlohmann::json& stored);
    static RecordKeys<ProfileImageRecord> keys();
};

enum class SlotImageFamily { Xray, Report, Contract };

struct SlotImageRecord {
    double idn = 0;     // the horse
    double kep_id = 0;  // the slot
    std::string kep_url;
    std::string datum;
    std::string nev;
    std::string storage_url;  // the file's path in the file store, as uploaded

    nlohmann::ordered_json toJson(SlotImageFamily family) const;
    static SlotImageRecord fromJson(const nlohmann::json& stored);
    static RecordKeys<SlotImageRecord> keys(SlotImageFamily family);
};

// The file-store path of picture slot `slot` (1 to 8) of `horse`; throws
// backend::PathError for a slot outside them or a horse number that makes no path.
backend::Path profilePictureFile(double horse, int slot);
// The file-store path of an image slot's file.
backend::Path slotImageFile(SlotImageFamily family, double horse, int slot, int folder = 0);

}  // namespace hb::app::media
