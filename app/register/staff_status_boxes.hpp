#pragma once
// The nine status boxes of the staff sheet, without the sheet: what a tap on
// each does to the sheet's state (a HorseRecord draft), as one table of rules.
//
// Contract:
// - A tap on an unticked box clears the boxes of its row's `clearsOnTickOn`,
//   sets itself and stamps its own date (the boxes that have one); a tap on a
//   ticked box clears it and sets the boxes of `setsOnTickOff`, no stamp.
// - The tap returns the catalogue step the sheet then takes: a listing (the
//   for-sale box ticked on), a withdrawal (for sale ticked off, archive or
//   under sale ticked on) or none. Deceased clears for sale and writes nothing.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "app/common/enum_table.hpp"
#include "app/register/horse_record.hpp"

namespace hb::app::horse_register {

enum class StaffBox : std::uint8_t {
    InStock, Archive, UnderSale, Deceased, Novelty, ForSale, Auction, EmbryoTransfer, EmbryoFrozen
};
inline constexpr std::size_t kStaffBoxCount = kEnumCount<StaffBox>;

// A set of boxes, one bit each.
using BoxSet = std::uint16_t;
static_assert(kStaffBoxCount <= 16);
constexpr BoxSet boxes(std::initializer_list<StaffBox> list) {
    BoxSet s = 0;
    for (StaffBox b : list) s = static_cast<BoxSet>(s | (1u << static_cast<unsigned>(b)));
    return s;
}
constexpr bool contains(BoxSet s, StaffBox b) { return (s >> static_cast<unsigned>(b)) & 1u; }

enum class CatalogueStep { None, Listing, Withdrawal };

struct StaffBoxRule {
    StaffBox box;
    const char* node;     // CB_allomanyban
    bool HorseRecord::*flag;
    std::string HorseRecord::*stamp;  // nullptr: the box takes no stamp
    BoxSet clearsOnTickOn;
    CatalogueStep onTickOn;
    BoxSet setsOnTickOff;
    CatalogueStep onTickOff;
};
std::span<const StaffBoxRule, kStaffBoxCount> staffBoxRules();
const StaffBoxRule& staffBoxRule(StaffBox box);

// Applies the tap on `box` to `state`; `now` is the DateStamp of the tap.
CatalogueStep tapStaffBox(HorseRecord& state, StaffBox box, const std::string& now);

}  // namespace hb::app::horse_register
