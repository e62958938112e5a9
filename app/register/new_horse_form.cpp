/*
 * Applies each form tap to draft_, the one HorseRecord that holds the form's state. Tables of
 * member pointers name the boxes of a group, so the same few lines serve whichever group is
 * tapped. open() or load() sets the starting record, the tap methods change it in place, and
 * callers read the result through draft() or flag(). A row or box index beyond its table changes
 * nothing.
 */
#include "app/register/new_horse_form.hpp"

#include <array>
#include <cstdio>

#include "app/register/horse_values.hpp"

namespace hb::app::horse_register {
namespace {

using R = HorseRecord;
constexpr std::array<bool R::*, 2> kEmbryo{&R::embrio_transfer, &R::embrio_fagyasztva};
constexpr std::array<bool R::*, 2> kFoalSex{&R::csiko_neme_kanca, &R::csiko_neme_men};
// The position is the index tapOneOf takes: box 2 is size_l.
constexpr std::array<bool R::*, 4> kSizes{&R::size_s, &R::size_m, &R::size_l, &R::size_xl};

// The three boxes that exclude each other, and what a tap that switches one
// off switches on instead (nothing for deceased).
struct StatusBox {
    bool R::*flag;
    std::string R::*stamp;
    bool R::*onWhenSwitchedOff;
};
constexpr StatusBox statusBox(Status s) {
    switch (s) {
    case Status::InStock: return {&R::allomanyban, &R::datum_allomanybavetel, &R::archivum};
    case Status::Archived: return {&R::archivum, &R::datum_archivum, &R::allomanyban};
    case Status::Deceased: return {&R::elhullott, &R::datum_elhullott, nullptr};
    case Status::UnderSale: return {&R::eladasalatt, &R::datum_eladasalatt, nullptr};
    }
    // Reached only by a value outside the four enumerators.
    return {&R::eladasalatt, &R::datum_eladasalatt, nullptr};
}
// eladasalatt is left out, so under sale can be on beside any of these.
constexpr std::array<bool R::*, 3> kExclusive{&R::allomanyban, &R::archivum, &R::elhullott};

}  // namespace

std::span<bool HorseRecord::* const> NewHorseForm::group(OneOf g) {
    switch (g) {
    case OneOf::Embryo: return kEmbryo;
    case OneOf::FoalSex: return kFoalSex;
    case OneOf::Size: return kSizes;
    }
    return kSizes;
}

void NewHorseForm::open() {
    draft_ = HorseRecord{};
    draft_.allomanyban = true;
    draft_.elado_afa = 27;
}

void NewHorseForm::tapStatus(Status s, const std::string& now) {
    const StatusBox box = statusBox(s);
    const bool exclusive = s != Status::UnderSale;
    // From in stock, a tap on Archived clears all three, then sets and stamps archivum. A second
    // tap clears archivum and puts allomanyban back on, its stamp untouched.
    if (!(draft_.*box.flag)) {
        if (exclusive)
            for (bool R::*other : kExclusive) draft_.*other = false;
        draft_.*box.flag = true;
        draft_.*box.stamp = now;
        return;
    }
    draft_.*box.flag = false;
    if (box.onWhenSwitchedOff) draft_.*box.onWhenSwitchedOff = true;
}

void NewHorseForm::tapOneOf(OneOf g, std::size_t i) {
    const auto boxes = group(g);
    if (i >= boxes.size()) return;
    // Read before the loop clears it; otherwise a second tap on a box would switch it on again
    // instead of leaving the group empty.
    const bool wasOn = draft_.*boxes[i];
    for (bool R::*b : boxes) draft_.*b = false;
    draft_.*boxes[i] = !wasOn;
}

void NewHorseForm::toggle(bool HorseRecord::*flag) { draft_.*flag = !(draft_.*flag); }

void NewHorseForm::chooseSex(std::size_t row) {
    if (row >= values::sexes.size()) return;
    const values::Sex& chosen = values::sexes[row];
    if (chosen.male) draft_.vemhes = false;
    draft_.neme_hu = chosen.hu;
    draft_.neme_en = chosen.en;
    draft_.neme_de = chosen.de;
    // Not a toggle: choosing the same row again leaves its flag on.
    for (const values::Sex& s : values::sexes) draft_.*s.flag = false;
    draft_.*chosen.flag = true;
}

void NewHorseForm::pickColour(std::size_t row) {
    if (row >= values::colours.size()) return;
    const values::Colour& c = values::colours[row];
    draft_.szine_hu = c.hu;
    draft_.szine_en = c.en;
    draft_.szine_de = c.de;
}

// Only licenc_van changes in the draft; the year goes back as text for the caller to show.
std::string NewHorseForm::tapLicence(int currentYear) {
    draft_.licenc_van = !draft_.licenc_van;
    if (!draft_.licenc_van) return "0";
    char year[16];
    std::snprintf(year, sizeof year, "%04d", currentYear);
    return year;
}

}  // namespace hb::app::horse_register
