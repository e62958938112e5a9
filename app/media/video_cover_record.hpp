#pragma once
// VideoCoverRecord, one video slot of a horse: lovak/borito/<horse>/<slot>,
// slots 1 to 6, written whole in the order of its key table; its cover
// picture is the file borito/<horse>/<slot>.JPG.
//
// kep_url "null" (or empty) is a slot without a cover; datum is the date of
// the slot's last cover upload, empty while there was none. Reading takes
// every key as stored; an absent cover reads as "null", any other absent or
// mistyped key as "" (a number, a flag or a list as its JSON text), and
// never stops the others.
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/record_keys.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::media {

struct VideoCoverRecord {
    static constexpr const char* kNoCover = "null";

    double idn = 0;  // the horse
    std::string kep_url = kNoCover;
    std::string datum;
    std::string lo_nev;  // the horse's name when the slot was saved
    std::string video_cim;
    std::string video_url;

    // Whether kep_url names a picture to show.
    bool hasCover() const { return !kep_url.empty() && kep_url != kNoCover; }

    nlohmann::ordered_json toJson() const;
    static VideoCoverRecord fromJson(const nlohmann::json& stored);
    static RecordKeys<VideoCoverRecord> keys();
};

// The file-store path of video slot `slot` (1 to 6) of `horse`'s cover;
// throws backend::PathError for a slot outside them or a horse number that
// makes no path.
backend::Path videoCoverFile(double horse, int slot);

}  // namespace hb::app::media
