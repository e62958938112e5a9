/*
 * Each tap is answered from one constexpr table that reaches the fields of a HorseRecord through
 * member pointers. tapStaffBox() finds the row by index, changes the flags and the stamp in the
 * caller's draft, and returns the catalogue step without carrying it out. Nothing is remembered
 * between taps.
 */
#include "app/register/staff_status_boxes.hpp"

#include <array>

namespace hb::app::horse_register {
namespace {

using R = HorseRecord;
using B = StaffBox;
using C = CatalogueStep;

// Clearing works one way, as each row lists it: ticking UnderSale clears ForSale, while ticking
// ForSale clears nothing. A new box needs its row at its enum position.
constexpr std::array<StaffBoxRule, kStaffBoxCount> kRules{{
    {B::InStock, "CB_allomanyban", &R::allomanyban, &R::datum_allomanybavetel, boxes({B::Archive, B::Deceased}),
     C::None, boxes({B::Archive}), C::None},
    {B::Archive, "CB_archivum", &R::archivum, &R::datum_archivum,
     boxes({B::InStock, B::Novelty, B::ForSale, B::Auction, B::Deceased}), C::Withdrawal, boxes({B::InStock}),
     C::None},
    {B::UnderSale, "CB_eladasalatt", &R::eladasalatt, &R::datum_eladasalatt,
     boxes({B::Novelty, B::ForSale, B::Auction}), C::Withdrawal, 0, C::None},
    {B::Deceased, "CB_elhullott", &R::elhullott, &R::datum_elhullott,
     boxes({B::InStock, B::Archive, B::Novelty, B::ForSale, B::Auction}), C::None, 0, C::None},
    {B::Novelty, "CB_ujdonsag", &R::ujdonsag, nullptr, 0, C::None, 0, C::None},
    {B::ForSale, "CB_elado_lo", &R::elado, &R::datum_eladolo, 0, C::Listing, 0, C::Withdrawal},
    {B::Auction, "CB_aukcios_lo", &R::aukcio, nullptr, 0, C::None, 0, C::None},
    {B::EmbryoTransfer, "CB_embriotranszfer", &R::embrio_transfer, nullptr, boxes({B::EmbryoFrozen}), C::None, 0,
     C::None},
    {B::EmbryoFrozen, "CB_fagyasztottembrio", &R::embrio_fagyasztva, nullptr, boxes({B::EmbryoTransfer}), C::None, 0,
     C::None},
}};

// staffBoxRule() finds a box's row by its place.
static_assert(followsEnum(kRules, &StaffBoxRule::box));

// Writes flags only. Ticking InStock off therefore ticks Archive but leaves datum_archivum as it
// was.
void setAll(R& state, BoxSet set, bool value) {
    for (const StaffBoxRule& rule : kRules)
        if (contains(set, rule.box)) state.*rule.flag = value;
}

}  // namespace

std::span<const StaffBoxRule, kStaffBoxCount> staffBoxRules() { return kRules; }

const StaffBoxRule& staffBoxRule(StaffBox box) { return kRules[static_cast<std::size_t>(box)]; }

// Only the tapped box's row applies. Ticking Archive clears ForSale and returns Archive's own
// Withdrawal; InStock, cleared with it, does not run its setsOnTickOff.
CatalogueStep tapStaffBox(HorseRecord& state, StaffBox box, const std::string& now) {
    const StaffBoxRule& rule = staffBoxRule(box);
    if (state.*rule.flag) {
        state.*rule.flag = false;
        setAll(state, rule.setsOnTickOff, true);
        return rule.onTickOff;
    }
    setAll(state, rule.clearsOnTickOn, false);
    state.*rule.flag = true;
    if (rule.stamp) state.*rule.stamp = now;
    return rule.onTickOn;
}

}  // namespace hb::app::horse_register
