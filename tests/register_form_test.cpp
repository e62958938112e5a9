// The box rules of the new-horse form: status boxes and their stamps, the
// one-or-none groups, the sex choice, the licence year and the value tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register/horse_values.hpp"
#include "app/register/new_horse_form.hpp"

namespace {

using namespace hb::app::horse_register;
using R = HorseRecord;

// Checks the new-horse form by tapping its boxes and reading back the draft record. Tests open a
// form first, since opening resets the draft, and then compare flags, stamps and texts. The four
// status boxes are gathered with their stamps into one comparable value, so a whole row of a table
// can be checked at once. The last test looks at the value tables themselves, without a form.
struct StatusView {
    bool inStock, archived, deceased, underSale;
    std::string inStockStamp, archivedStamp, deceasedStamp, underSaleStamp;
    bool operator==(const StatusView&) const = default;
};
// Lets a failed comparison print readable flags and stamps: a freshly opened form shows as "1000
// [|||]".
std::ostream& operator<<(std::ostream& os, const StatusView& v) {
    return os << v.inStock << v.archived << v.deceased << v.underSale << " [" << v.inStockStamp << "|"
              << v.archivedStamp << "|" << v.deceasedStamp << "|" << v.underSaleStamp << "]";
}
// The values fill StatusView by position, so their order must match its members: the four flags,
// then the four stamps.
StatusView status(const NewHorseForm& f) {
    const R& d = f.draft();
    return {d.allomanyban,          d.archivum,       d.elhullott,       d.eladasalatt,
            d.datum_allomanybavetel, d.datum_archivum, d.datum_elhullott, d.datum_eladasalatt};
}

TEST(NewHorseForm, OpensInStockWithVat27AndNothingElse) {
    NewHorseForm f;
    // These taps dirty the draft first, so open() has something to clear.
    f.tapStatus(Status::Archived, "old");
    f.chooseSex(0);
    f.pickColour(3);
    f.open();
    R expected;
    expected.allomanyban = true;
    expected.elado_afa = 27;
    // Comparing the full JSON catches a leftover in any stored field. It also shows that opening
    // in stock sets no stamp.
    EXPECT_EQ(f.draft().toJson(), expected.toJson()) << "a second horse carries nothing of the first";
}

TEST(NewHorseForm, StatusBoxesExcludeEachOtherAndStampOnlyWhenTappedOn) {
    // One tap, the time text passed with it, and the full state expected right afterwards.
    struct Tap {
        Status box;
        const char* now;
        StatusView after;
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
    };
    // Every case starts from a freshly opened form, in stock and unstamped. Tapping a box that is
    // on turns it off but keeps its stamp. In stock and archived replace each other when switched
    // off, and the one switched on that way gets no stamp. Under sale goes t1 on, t2 off, t4 on:
    // its stamp stays t1 until t4 overwrites it.
    const Case cases[] = {
        {"in stock off switches archived on without a stamp",
         {{Status::InStock, "t1", {false, true, false, false, "", "", "", ""}}}},
        {"archived twice: its stamp, then in stock again without one",
         {{Status::Archived, "t1", {false, true, false, false, "", "t1", "", ""}},
          {Status::Archived, "t2", {true, false, false, false, "", "t1", "", ""}}}},
        {"deceased, then archived, then archived again: never two on",
         {{Status::Deceased, "t1", {false, false, true, false, "", "", "t1", ""}},
          {Status::Archived, "t2", {false, true, false, false, "", "t2", "t1", ""}},
          {Status::Archived, "t3", {true, false, false, false, "", "t2", "t1", ""}}}},
        {"deceased on and off leaves none of the three on",
         {{Status::Deceased, "t1", {false, false, true, false, "", "", "t1", ""}},
          {Status::Deceased, "t2", {false, false, false, false, "", "", "t1", ""}}}},
        {"in stock ticked on again stamps it",
         {{Status::InStock, "t1", {false, true, false, false, "", "", "", ""}},
          {Status::InStock, "t2", {true, false, false, false, "t2", "", "", ""}}}},
        {"under sale is independent and stamps each switch-on",
         {{Status::UnderSale, "t1", {true, false, false, true, "", "", "", "t1"}},
          {Status::UnderSale, "t2", {true, false, false, false, "", "", "", "t1"}},
          {Status::Deceased, "t3", {false, false, true, false, "", "", "t3", "t1"}},
          {Status::UnderSale, "t4", {false, false, true, true, "", "", "t3", "t4"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewHorseForm f;
        f.open();
        for (const Tap& t : c.taps) {
            f.tapStatus(t.box, t.now);
            // Checked after each tap, as later taps build on the state left by earlier ones.
            EXPECT_EQ(status(f), t.after);
        }
    }
}

TEST(NewHorseForm, OneOrNoneGroups) {
    NewHorseForm f;
    f.open();
    f.tapOneOf(OneOf::Size, 0);
    f.tapOneOf(OneOf::Size, 0);
    // The group is a list of pointers to members, so the loop covers all its boxes without naming
    // them.
    for (bool R::*b : NewHorseForm::group(OneOf::Size)) EXPECT_FALSE(f.flag(b)) << "S twice: no class";
    f.tapOneOf(OneOf::Size, 0);
    // Index 0 is S and 2 is L: choosing another box moves the tick.
    f.tapOneOf(OneOf::Size, 2);
    EXPECT_FALSE(f.draft().size_s);
    EXPECT_TRUE(f.draft().size_l);
    f.tapOneOf(OneOf::Embryo, 0);
    f.tapOneOf(OneOf::Embryo, 1);
    EXPECT_FALSE(f.draft().embrio_transfer);
    EXPECT_TRUE(f.draft().embrio_fagyasztva);
    f.tapOneOf(OneOf::FoalSex, 1);
    EXPECT_TRUE(f.draft().csiko_neme_men);
    f.tapOneOf(OneOf::FoalSex, 9);  // no such box: nothing changes
    EXPECT_TRUE(f.draft().csiko_neme_men);
}

TEST(NewHorseForm, SexChoiceSetsItsFlagAndTextsAndAMaleSexClearsPregnant) {
    NewHorseForm f;
    f.open();
    // Pregnant is switched on first, so that the gelding choice has something to clear.
    f.toggle(&R::vemhes);
    f.chooseSex(4);  // HERÉLT
    EXPECT_FALSE(f.draft().vemhes);
    EXPECT_TRUE(f.draft().neme_herelt);
    EXPECT_EQ(f.draft().neme_hu, "Herélt");
    EXPECT_EQ(f.draft().neme_en, "Gelding");
    EXPECT_EQ(f.draft().neme_de, "Wallach");
    f.chooseSex(0);  // KANCA: pregnant stays off, the other flags go
    EXPECT_FALSE(f.draft().vemhes);
    EXPECT_FALSE(f.draft().neme_herelt);
    EXPECT_TRUE(f.draft().neme_kanca);
    f.toggle(&R::vemhes);
    f.chooseSex(2);  // TENYÉSZKANCA leaves pregnant alone
    EXPECT_TRUE(f.draft().vemhes);
    // Unlike the one-or-none groups, a second tap on the same sex does not clear it.
    f.chooseSex(2);
    EXPECT_TRUE(f.draft().neme_tenyeszkanca) << "the chosen box stays chosen";
    int on = 0;
    // Each flag adds 0 or 1, so a sum of 1 proves that earlier choices left no flag behind.
    for (const auto& s : values::sexes) on += f.flag(s.flag);
    EXPECT_EQ(on, 1);
}

TEST(NewHorseForm, LicenceYearFollowsTheBox) {
    NewHorseForm f;
    f.open();
    // The box toggles: on returns the year as text, off returns "0". The third tap switches it on
    // again, with 987 padded to four digits.
    EXPECT_EQ(f.tapLicence(2021), "2021");
    EXPECT_TRUE(f.draft().licenc_van);
    EXPECT_EQ(f.tapLicence(2021), "0");
    EXPECT_FALSE(f.draft().licenc_van);
    EXPECT_EQ(f.tapLicence(987), "0987") << "four digits";
}

TEST(NewHorseForm, ColourPicksReplaceEachOtherFromTheTable) {
    NewHorseForm f;
    f.open();
    f.pickColour(4);
    // The second pick must replace all three languages together, not just the Hungarian name.
    f.pickColour(1);
    EXPECT_EQ(f.draft().szine_hu, "Sötétpej");
    EXPECT_EQ(f.draft().szine_en, "Dark bay");
    EXPECT_EQ(f.draft().szine_de, "Dunkelbraun");
    f.pickColour(17);  // past the table: the earlier pick stays
    EXPECT_EQ(f.draft().szine_hu, "Sötétpej");
}

TEST(HorseValues, SkillRowsMapToDistinctKeysWithEnduranceSeventhInTheList) {
    EXPECT_EQ(values::skills[6].caption, "Távlovaglás");
    EXPECT_EQ(values::skills[6].flag, &R::keszseg_tavlovaglas);
    // Ticking every row sets 14 distinct keys.
    R r;
    // If two rows shared a flag, ticking them all would set fewer than 14 keys and the count below
    // would show it.
    for (const auto& s : values::skills) r.*s.flag = true;
    int on = 0;
    // Kept in a variable because items() refers to the JSON object, which has to outlive the loop.
    const auto stored = r.toJson();
    // rfind with position 0 is a prefix test, so other true flags in the record are not counted.
    for (const auto& [k, v] : stored.items()) on += k.rfind("keszseg_", 0) == 0 && v == true;
    EXPECT_EQ(on, 14);
    // Colours: the Hungarian names are unique, since the row text is what the field shows.
    for (std::size_t i = 0; i < values::colours.size(); ++i)
        for (std::size_t j = i + 1; j < values::colours.size(); ++j)
            EXPECT_NE(values::colours[i].hu, values::colours[j].hu);
    // Rows 13 and 16 use the same word in English and German, so the equality is intended.
    EXPECT_EQ(values::colours[13].en, values::colours[13].de);
    EXPECT_EQ(values::colours[16].en, values::colours[16].de);
}

}  // namespace
