#pragma once
// XrayFolderRecord, one X-ray folder of a horse: lovak/rontgen_mappa/<horse>/
// <folder>, folders 1 to 24, written whole by the public box and after every
// image stored into the folder; the folder's images stand at
// lovak/rontgen_kep/<horse>/<folder>/<slot>, slots 1 to 24.
//
// Reading takes every key as stored; a `publikus` that is not the Boolean
// true reads as not public, a `datum` that is no text as "".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/common/record_keys.hpp"
#include "app/common/record_number.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::media {

inline constexpr int kXrayFolders = 24;
inline constexpr int kXraySlots = 24;

// A folder's number, 1 to 24: made from the list row that stands for it.
class XrayFolderNumber {
public:
    static std::optional<XrayFolderNumber> of(int n) {
        if (n < 1 || n > kXrayFolders) return std::nullopt;
        return XrayFolderNumber(n);
    }
    int value() const { return value_; }
    friend auto operator<=>(const XrayFolderNumber&, const XrayFolderNumber&) = default;

private:
    explicit XrayFolderNumber(int n) : value_(n) {}
    int value_;
};

struct XrayFolderRecord {
    double idn = 0;  // the folder (not the horse)
    std::string datum;
    bool publikus = false;

    nlohmann::ordered_json toJson() const;
    static XrayFolderRecord fromJson(const nlohmann::json& stored);
    static RecordKeys<XrayFolderRecord> keys();
};

// lovak/rontgen_mappa/<horse>/<folder>
backend::Path xrayFolderPlace(HorseNumber horse, XrayFolderNumber folder);
// lovak/rontgen_kep/<horse>/<folder>/<slot>
backend::Path xrayImagePlace(HorseNumber horse, XrayFolderNumber folder, int slot);

}  // namespace hb::app::media
