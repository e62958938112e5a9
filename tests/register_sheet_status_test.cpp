// The staff sheet's status boxes and the for-sale catalogue: the box rules as
// a table, and what listing, withdrawing and cancelling write under
// elado_katalogus and the catalogue counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register/horse_record.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/sale_catalogue.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/register/staff_status_boxes.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_hostile_values.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::app::horse_register;
using namespace hb::testkit::reg;
using hb::testkit::Harness;
using Json = nlohmann::json;
using B = StaffBox;
using C = CatalogueStep;
using R = HorseRecord;

// --- The rules, without the sheet.

HorseRecord withBoxes(BoxSet on) {
    // Sets each flag from the rule table, so a box added to the table is covered without a change
    // here. The five stamps start as "old", which lets a test tell a stamp that was rewritten from
    // one left alone.
    HorseRecord r;
    for (const StaffBoxRule& rule : staffBoxRules()) r.*rule.flag = contains(on, rule.box);
    r.datum_allomanybavetel = r.datum_archivum = r.datum_eladasalatt = r.datum_elhullott = r.datum_eladolo = "old";
    return r;
}

// The reverse of withBoxes(): it reads the flags back into a set through the same table, so that
// states can be compared as one value. The cast is needed because the bitwise or widens its
// operands to int.
BoxSet boxesOf(const HorseRecord& r) {
    BoxSet on = 0;
    for (const StaffBoxRule& rule : staffBoxRules())
        if (r.*rule.flag) on = static_cast<BoxSet>(on | boxes({rule.box}));
    return on;
}

// Each row gives the box tapped, the boxes ticked before and after, the one stamp that changes and
// the catalogue step asked for. A new rule needs a row for ticking and one for unticking, as the
// two are not mirror images.
TEST(StaffBoxRules, EachTapSetsClearsStampsAndAsksForItsCatalogueStep) {
    struct Case {
        B tapped;
        BoxSet before, after;
        std::string R::*stamped;  // nullptr: no stamp changes
        C step;
    };
    // The three sale boxes together. Rows that add them before the tap and not after it show that
    // the tap clears them.
    const BoxSet sale = boxes({B::Novelty, B::ForSale, B::Auction});
    // In the first row, ticking in-stock clears archive and deceased, keeps under-sale and the
    // sale boxes, and stamps its own date. Unticking in-stock ticks archive, but without the
    // archive stamp and without touching the sale boxes; a tap on archive itself stamps, clears
    // the sale boxes and asks for a withdrawal. Deceased clears the sale boxes too, yet asks for
    // no step, and the catalogue tests below rely on that difference.
    const Case cases[] = {
        {B::InStock, boxes({B::Archive, B::Deceased, B::UnderSale}) | sale, boxes({B::InStock, B::UnderSale}) | sale,
         &R::datum_allomanybavetel, C::None},
        {B::InStock, boxes({B::InStock}) | sale, boxes({B::Archive}) | sale, nullptr, C::None},
        {B::Archive, boxes({B::InStock, B::Deceased, B::UnderSale, B::EmbryoTransfer}) | sale,
         boxes({B::Archive, B::UnderSale, B::EmbryoTransfer}), &R::datum_archivum, C::Withdrawal},
        {B::Archive, boxes({B::Archive, B::UnderSale}), boxes({B::InStock, B::UnderSale}), nullptr, C::None},
        {B::UnderSale, boxes({B::InStock}) | sale, boxes({B::InStock, B::UnderSale}), &R::datum_eladasalatt,
         C::Withdrawal},
        {B::UnderSale, boxes({B::UnderSale, B::Archive}), boxes({B::Archive}), nullptr, C::None},
        {B::Deceased, boxes({B::InStock, B::UnderSale, B::EmbryoFrozen}) | sale,
         boxes({B::Deceased, B::UnderSale, B::EmbryoFrozen}), &R::datum_elhullott, C::None},
        {B::Deceased, boxes({B::Archive}), boxes({B::Deceased}), &R::datum_elhullott, C::None},
        {B::Deceased, boxes({B::Deceased}), 0, nullptr, C::None},
        {B::Novelty, boxes({B::InStock}), boxes({B::InStock, B::Novelty}), nullptr, C::None},
        {B::Novelty, boxes({B::Novelty, B::ForSale}), boxes({B::ForSale}), nullptr, C::None},
        {B::ForSale, boxes({B::InStock}), boxes({B::InStock, B::ForSale}), &R::datum_eladolo, C::Listing},
        {B::ForSale, boxes({B::ForSale, B::Auction}), boxes({B::Auction}), nullptr, C::Withdrawal},
        {B::Auction, 0, boxes({B::Auction}), nullptr, C::None},
        {B::Auction, boxes({B::Auction, B::ForSale}), boxes({B::ForSale}), nullptr, C::None},
        {B::EmbryoTransfer, boxes({B::EmbryoFrozen}), boxes({B::EmbryoTransfer}), nullptr, C::None},
        {B::EmbryoTransfer, boxes({B::EmbryoTransfer}), 0, nullptr, C::None},
        {B::EmbryoFrozen, boxes({B::EmbryoTransfer, B::InStock}), boxes({B::EmbryoFrozen, B::InStock}), nullptr,
         C::None},
        {B::EmbryoFrozen, boxes({B::EmbryoFrozen}), 0, nullptr, C::None},
    };
    std::string R::* const stamps[] = {&R::datum_allomanybavetel, &R::datum_archivum, &R::datum_eladasalatt,
                                       &R::datum_elhullott, &R::datum_eladolo};
    for (const Case& c : cases) {
        HorseRecord state = withBoxes(c.before);
        const std::string what = staffBoxRule(c.tapped).node + std::string(" from ") + std::to_string(c.before);
        // The call changes the record in place and returns the step, so it must run before the
        // boxes and stamps are read. The time is passed in as text, which keeps the result
        // independent of the clock.
        EXPECT_EQ(tapStaffBox(state, c.tapped, "2026.12.27. 9:5:7"), c.step) << what;
        EXPECT_EQ(boxesOf(state), c.after) << what;
        // Checks the five stamps on each row, so a tap that writes a second date fails as well as
        // one that misses its own. With nullptr in the row no stamp matches and they must all
        // still read "old".
        for (auto stamp : stamps)
            EXPECT_EQ(state.*stamp, stamp == c.stamped ? "2026.12.27. 9:5:7" : "old") << what;
    }
}

TEST(CatalogueNumbers, OnlyAPositiveWholeNumberMakesAPath) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> number;
    };
    // Blanks around the number and a zero fraction are accepted, so " 42 " and "42.0" both give
    // 42. Zero, negatives, fractions and a decimal comma give no number. 9007199254740993 is 2^53
    // + 1, the first whole number a double cannot hold, and 1e999 is beyond the range of a double.
    const Case cases[] = {
        {"42", 42}, {" 42 ", 42}, {"42.0", 42}, {"1", 1}, {"", {}}, {"0", {}}, {"-3", {}}, {"12,5", {}},
        {"12.5", {}}, {"abc", {}}, {"1e999", {}}, {"9007199254740993", {}}, {"🐎", {}}, {"4/2", {}},
        {tenThousand(), {}},
    };
    for (const Case& c : cases) {
        // The message takes at most 40 bytes of the text, or the ten-thousand-character case would
        // flood the output.
        EXPECT_EQ(catalogueNumber(c.text), c.number) << c.text.substr(0, 40);
        if (c.number) {
            EXPECT_EQ(saleCatalogueEntryPath(*c.number).str(), "elado_katalogus/" + std::to_string(*c.number));
        }
    }
    // The path builder refuses zero on its own, so a caller that skips catalogueNumber() still
    // cannot reach an entry 0.
    EXPECT_THROW(saleCatalogueEntryPath(0), hb::backend::PathError);
}

// --- On the sheet.

const std::string kSheet = "A_L_LO_ADATLAP_MC.LO_ADATLAP.";
const std::string kEdit = "HEADER_MC.A_A_SZERKESZT_BT.BT";
const std::string kSaveBt = "HEADER_MC.A_A_MENTES_BT.BT";
const std::string kCancel = "HEADER_MC.A_A_MEGSE_BT.BT";

HorseRecord horse7() {
    HorseRecord r;
    r.idn = 7;
    r.nev = "Villám";
    r.allomanyban = true;
    return r;
}

// Builds the expected entry through the same toJson() the catalogue type offers, so tests compare
// whole entries and an extra or missing key fails them.
Json entry(bool forSale, double horse) { return SaleCatalogueEntry{forSale, horse}.toJson(); }

// Horse 7's sheet opened by an administrator and put in edit mode, the
// catalogue counter at `counter`.
void openForEdit(Harness& h, const HorseRecord& stored, double counter = 41) {
    // The counters and the record go into the store before the sign-in and the opening of the
    // sheet. Entries a test needs from the start are seeded before this call.
    h.seed("ids/uj_lo_id", {{"idn", 9}});
    h.seed("ids/elado_lo_katszam_id", {{"idn", counter}});
    h.seed("lovak/adatlap/7", stored.toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    h.tap(kEdit);
}
// The status boxes stand near the top of the sheet, in view where it opens.
void tapBox(Harness& h, const std::string& box) { h.tap(kSheet + box + ".BT"); }
bool ticked(Harness& h, const std::string& box) { return h.node(kSheet + box + ".CB_COLOR").visible(); }
std::string field(Harness& h) { return h.node(kSheet + "TX_katalogus_szam.inputTX").text(); }
std::optional<Json> entryAt(Harness& h, int n) { return h.db("elado_katalogus/" + std::to_string(n)); }
// An absent catalogue counts as zero entries, so tests can ask for a count without seeding one.
std::size_t entries(Harness& h) { return h.db("elado_katalogus") ? h.db("elado_katalogus")->size() : 0; }
double counter(Harness& h) { return (*h.db("ids/elado_lo_katszam_id"))["idn"].get<double>(); }
// Reads the stored record, not the sheet: an edit not yet saved does not show here, apart from
// what a listing itself writes to the record.
HorseRecord saved(Harness& h) { return HorseRecord::fromJson(*h.db("lovak/adatlap/7")); }

TEST(Catalogue, ListingTakesTheNextNumberAndEveryListingAFreshOne) {
    Harness h;
    openForEdit(h, horse7());
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_TRUE(ticked(h, "CB_elado_lo"));
    EXPECT_EQ(field(h), "42");
    EXPECT_EQ(counter(h), 42);
    // The number the running app holds must move together with the stored counter.
    EXPECT_EQ(h.app().accounts().elado_lo_katszam_ID(), 42);
    EXPECT_EQ(entryAt(h, 42), entry(true, 7));

    // The second tap unticks the box. The entry stays at number 42 with its flag turned false
    // instead of being deleted, so the number remains taken.
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(entryAt(h, 42), entry(false, 7));
    EXPECT_EQ(counter(h), 42) << "a withdrawal leaves the counter";

    // Ticking again does not revive entry 42: the counter goes from 42 to 43 and the horse gets a
    // new entry, while the old one stays false.
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(field(h), "43");
    EXPECT_EQ(entryAt(h, 43), entry(true, 7));
    EXPECT_EQ(entryAt(h, 42), entry(false, 7));

    h.tap(kSaveBt);
    h.advance(0.5);
    const HorseRecord r = saved(h);
    EXPECT_TRUE(r.elado);
    EXPECT_EQ(r.katalogus_szam, "43");
    EXPECT_FALSE(r.datum_eladolo.empty()) << "the for-sale stamp is saved";
    EXPECT_TRUE(r.allomanyban);
}

// The opening steps are written out here because openForEdit() seeds a counter, and this test
// needs none in the store. An absent counter acts as 0, so the first listing gets 0 + 1.
TEST(Catalogue, TheFirstNumberOfAFreshCounterIsOne) {
    Harness h;
    h.seed("lovak/adatlap/7", horse7().toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    h.tap(kEdit);
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(field(h), "1");
    EXPECT_EQ(entryAt(h, 1), entry(true, 7));
}

// The taps follow each other without advancing time, so later taps change the boxes while the
// first listing still waits for its number. The entry is still written under 42 in each case; the
// boxes decide its flag.
TEST(Catalogue, TapsBeforeTheNumberComesDecideWhatItsEntrySays) {
    struct Case {
        std::vector<const char*> taps;  // at once, before any answer
        bool entry42, forSaleAfter;
        std::optional<bool> entry43;
    };
    // In the last row the taps list, withdraw and list again. Both listings take a number, so 42
    // ends false, 43 ends true, and the counter and the field stand at 43. An empty entry43 means
    // that no such entry may exist.
    const Case cases[] = {
        {{"CB_elado_lo", "CB_elado_lo"}, false, false, {}},
        // Deceased unticks for sale and writes no entry, number come or not.
        {{"CB_elado_lo", "CB_elhullott"}, true, false, {}},
        {{"CB_elado_lo", "CB_archivum"}, false, false, {}},
        {{"CB_elado_lo", "CB_eladasalatt"}, false, false, {}},
        {{"CB_elado_lo", "CB_ujdonsag"}, true, true, {}},
        {{"CB_elado_lo", "CB_elado_lo", "CB_elado_lo"}, false, true, true},
    };
    for (const Case& c : cases) {
        Harness h;
        openForEdit(h, horse7());
        for (const char* box : c.taps) tapBox(h, box);
        h.advance(0.5);
        const std::string what = c.taps.back() + std::string(" after ") + std::to_string(c.taps.size() - 1);
        EXPECT_EQ(entryAt(h, 42), entry(c.entry42, 7)) << what;
        EXPECT_EQ(entryAt(h, 43), c.entry43 ? std::optional<Json>(entry(*c.entry43, 7)) : std::nullopt) << what;
        EXPECT_EQ(counter(h), c.entry43 ? 43 : 42) << what;
        EXPECT_EQ(ticked(h, "CB_elado_lo"), c.forSaleAfter) << what;
        // The field keeps 42 even where the horse is no longer for sale, since a withdrawal does
        // not clear the number.
        EXPECT_EQ(field(h), c.entry43 ? "43" : "42") << what << ": the field shows the number given";
    }
}

TEST(Catalogue, ASaveWhileTheNumberIsOnItsWayStoresThatNumberAndIsNeverLost) {
    struct Case {
        const char* name;
        // Three listings make five taps: tick, untick, tick, untick, tick. They use up 42, 43 and
        // 44, and the record must hold the last of them.
        int listings;      // ticks of ELADÓ LÓ (with an untick between), none answered before the save
        bool openAnother;  // horse 9's sheet opened before the number comes
        const char* storedNumber;
    };
    const Case cases[] = {
        {"one listing", 1, false, "42"},
        {"three listings", 3, false, "44"},
        {"another sheet opened at once", 1, true, "42"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.seed("lovak/adatlap/9", horse7().toJson());
        openForEdit(h, horse7());
        for (int i = 0; i < c.listings; ++i) {
            if (i > 0) tapBox(h, "CB_elado_lo");
            tapBox(h, "CB_elado_lo");
        }
        // No time passes between the last tick and this save, so the save has to wait for the
        // number or be completed once it comes.
        h.tap(kSaveBt);
        // Opening another horse replaces what the sheet shows while the save is pending, so the
        // number must find its way to horse 7's record and not to the one now open.
        if (c.openAnother) hb::testkit::openSheetOn(h, 9);
        h.advance(1.0);
        EXPECT_EQ(saved(h).katalogus_szam, c.storedNumber) << c.name;
        EXPECT_TRUE(saved(h).elado) << c.name;
        EXPECT_EQ(saved(h).idn, 7) << c.name;
        EXPECT_EQ((*h.db("lovak/adatlap/9")), horse7().toJson()) << c.name << ": nothing written over horse 9";
        // With three listings this is 41 + 3 = 44: entry 44 is true, and the loop below finds 42
        // and 43 withdrawn.
        const int last = 41 + c.listings;
        EXPECT_EQ(entryAt(h, last), entry(true, 7)) << c.name;
        for (int n = 42; n < last; ++n) EXPECT_EQ(entryAt(h, n), entry(false, 7)) << c.name << " " << n;
    }
}

TEST(Catalogue, CancelAfterAListingWithdrawsItAndUnticksTheBox) {
    struct Case {
        const char* name;
        double waitBeforeCancel;  // 0: before the number has come
    };
    // With 0 the cancel comes before the number. The listing still ends up in the catalogue under
    // 42, but as withdrawn, the same as when the number was already there.
    for (const Case c : {Case{"number come", 0.5}, Case{"number on its way", 0}}) {
        Harness h;
        openForEdit(h, horse7());
        tapBox(h, "CB_elado_lo");
        h.advance(c.waitBeforeCancel);
        h.tap(kCancel);
        h.advance(0.5);
        EXPECT_EQ(entryAt(h, 42), entry(false, 7)) << c.name;
        EXPECT_FALSE(ticked(h, "CB_elado_lo")) << c.name;
        EXPECT_FALSE(saved(h).elado) << c.name << ": a cancel writes no record";

        // A later edit cancelled without a listing writes nothing more.
        h.tap(kEdit);
        tapBox(h, "CB_ujdonsag");
        h.tap(kCancel);
        h.advance(0.5);
        // Still the one entry from the first edit: the cancel must not withdraw again or take a
        // new number.
        EXPECT_EQ(entries(h), 1u) << c.name;
        EXPECT_EQ(entryAt(h, 42), entry(false, 7)) << c.name;
    }
}

TEST(Catalogue, LeavingAnEditUnsavedWithdrawsItsListingButNotASavedOne) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each case
        // leaves the sheet twice in the same way, first with an unsaved listing and then with a
        // saved one.
        void (*leave)(Harness&);
    };
    const Case cases[] = {
        {"the sheet opened again", [](Harness& h) { hb::testkit::openSheetOn(h, 7); }},
        {"the horse list opened", [](Harness& h) { hb::testkit::openHorseList(h); }},
    };
    for (const Case& c : cases) {
        Harness h;
        openForEdit(h, horse7());
        tapBox(h, "CB_elado_lo");
        h.advance(0.5);
        c.leave(h);
        h.advance(1.0);
        EXPECT_EQ(entryAt(h, 42), entry(false, 7)) << c.name;

        // Listed and saved: leaving afterwards keeps the listing.
        hb::testkit::openSheetOn(h, 7);
        // The store is carried over from the first half, with the counter at 42 and a withdrawn
        // entry there, so this second listing gets 43.
        h.advance(1.0);
        h.tap(kEdit);
        tapBox(h, "CB_elado_lo");
        h.advance(0.5);
        h.tap(kSaveBt);
        h.advance(0.5);
        c.leave(h);
        h.advance(1.0);
        EXPECT_EQ(entryAt(h, 43), entry(true, 7)) << c.name;
        EXPECT_EQ(saved(h).katalogus_szam, "43") << c.name;
    }
}

// A horse stored for sale under number 30.
HorseRecord listedUnder30() {
    HorseRecord r = horse7();
    r.elado = true;
    r.katalogus_szam = "30";
    return r;
}

TEST(Catalogue, WithdrawalsRewriteTheEntryTheHorseHolds) {
    struct Case {
        const char* box;
        // Whether the tap writes the catalogue. All four boxes untick for sale, but deceased
        // leaves entry 30 true, so the expected flag is the opposite of this value.
        bool written;
    };
    const Case cases[] = {{"CB_elado_lo", true}, {"CB_archivum", true}, {"CB_eladasalatt", true},
                          {"CB_elhullott", false}};
    for (const Case& c : cases) {
        Harness h;
        // The entry must exist and name horse 7 beforehand, as a withdrawal rewrites an entry that
        // lists this horse and does not create one.
        h.seed("elado_katalogus/30", entry(true, 7));
        openForEdit(h, listedUnder30());
        ASSERT_TRUE(ticked(h, "CB_elado_lo")) << c.box;
        tapBox(h, c.box);
        h.advance(0.5);
        EXPECT_FALSE(ticked(h, "CB_elado_lo")) << c.box;
        EXPECT_EQ(entryAt(h, 30), entry(!c.written, 7)) << c.box;
        EXPECT_EQ(counter(h), 41) << c.box;
        EXPECT_EQ(entries(h), 1u) << c.box;
    }
}

TEST(Catalogue, AnEntryOfAnotherHorseOrAnEmptyNumberIsNeverWritten) {
    Harness h;
    h.seed("elado_katalogus/30", entry(true, 9));
    openForEdit(h, listedUnder30());
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(entryAt(h, 30), entry(true, 9));

    // The second half keeps number 30 in the record but seeds no entry there. Archiving asks for a
    // withdrawal, and that must not create a false entry 30.
    Harness empty;
    openForEdit(empty, listedUnder30());
    tapBox(empty, "CB_archivum");
    empty.advance(0.5);
    EXPECT_EQ(entries(empty), 0u);
}

TEST(Catalogue, ArchivingWithAnEmptyNumberWritesNothing) {
    Harness h;
    openForEdit(h, horse7());
    // Makes sure the horse starts without a number; otherwise the test would not reach the
    // empty-number case.
    ASSERT_EQ(field(h), "");
    tapBox(h, "CB_archivum");
    h.advance(0.5);
    EXPECT_TRUE(ticked(h, "CB_archivum"));
    EXPECT_EQ(entries(h), 0u) << "no entry 0";
    EXPECT_EQ(counter(h), 41);
}

TEST(Catalogue, AWithdrawnRightWritesNothing) {
    Harness h;
    h.seed("elado_katalogus/30", entry(true, 7));
    openForEdit(h, listedUnder30());
    // The right goes away while the sheet is already in edit mode, so the check has to be made at
    // the time of each action and not just when the edit begins.
    hb::testkit::presetAdministratorRight(h, false);
    for (const char* box : {"CB_elado_lo", "CB_elado_lo", "CB_archivum"}) tapBox(h, box);
    // Calling the sheet directly goes past the buttons, which shows that the refusal does not
    // depend on a button being hidden or disabled.
    auto& sheet = h.app().horseRegister().staffSheet();
    sheet.tapStatus(StaffBox::ForSale);
    sheet.tapStatus(StaffBox::UnderSale);
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_EQ(entryAt(h, 30), entry(true, 7));
    EXPECT_EQ(entries(h), 1u);
    EXPECT_EQ(counter(h), 41);
    EXPECT_EQ(saved(h).katalogus_szam, "30");
}

TEST(Catalogue, BoxesDoNothingOnTheReadOnlySheet) {
    Harness h;
    h.seed("elado_katalogus/30", entry(true, 7));
    openForEdit(h, listedUnder30());
    // The cancel ends edit mode and leaves the sheet open. The direct calls below then reach
    // tapStatus() on a read-only sheet, where both the boxes and the entry must stay as stored.
    h.tap(kCancel);
    auto& sheet = h.app().horseRegister().staffSheet();
    sheet.tapStatus(StaffBox::ForSale);
    sheet.tapStatus(StaffBox::Archive);
    h.advance(0.5);
    EXPECT_TRUE(ticked(h, "CB_elado_lo"));
    EXPECT_FALSE(ticked(h, "CB_archivum"));
    EXPECT_EQ(entryAt(h, 30), entry(true, 7));
}

// --- Never listed twice: whatever path led there, at most one true entry names a horse.

std::vector<int> trueEntriesOf(Harness& h, double horse) {
    // Collects the numbers of the entries that are true and name the horse. A missing key counts
    // as not listed or as horse 0. The keys come in text order, so "100" would stand before "42",
    // which matters to a test that expects more than one.
    std::vector<int> out;
    if (const auto all = h.db("elado_katalogus"))
        for (const auto& [n, e] : all->items())
            if (e.value("lo_elado", false) == true && e.value("lo_idn", 0.0) == horse) out.push_back(std::stoi(n));
    return out;
}

TEST(NeverListedTwice, DeceasedSavedOverAListedHorseThenListedAgainLeavesOneTrueEntry) {
    Harness h;
    openForEdit(h, horse7());
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    h.tap(kSaveBt);
    h.advance(0.5);
    // The starting point must hold: a saved listing under 42. The deceased step below then leaves
    // that entry true while the record says not for sale.
    ASSERT_EQ(trueEntriesOf(h, 7), std::vector<int>{42});

    h.tap(kEdit);
    tapBox(h, "CB_elhullott");
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_FALSE(saved(h).elado);
    EXPECT_EQ(trueEntriesOf(h, 7), std::vector<int>{42}) << "deceased writes no entry";

    // The new listing has to look for earlier true entries in the catalogue itself, because the
    // saved record no longer says the horse is for sale. It takes 43 and turns 42 false.
    h.tap(kEdit);
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(trueEntriesOf(h, 7), std::vector<int>{43});
    EXPECT_EQ(entryAt(h, 42), entry(false, 7));
}

TEST(NeverListedTwice, AListingWritesTheRecordsNumberWithItsEntryAndWithdrawsEveryEarlierTrueOne) {
    Harness h;
    // An entry an earlier run left true without the record naming it, and one of another horse.
    h.seed("elado_katalogus/12", entry(true, 7));
    h.seed("elado_katalogus/13", entry(true, 9));
    openForEdit(h, listedUnder30());
    // Seeded after the sheet was opened, so the withdrawal has to go by the store as it is at the
    // tap and not by what was there at opening.
    h.seed("elado_katalogus/30", entry(true, 7));
    tapBox(h, "CB_elado_lo");  // unticked: the withdrawal
    tapBox(h, "CB_elado_lo");  // the listing
    // Before any answer and before any save: the stored record names the new entry.
    EXPECT_EQ((*h.db("lovak/adatlap/7"))["katalogus_szam"], "42");
    // Three entries matter here: 30, which the record named, 12, which it did not, and the new 42.
    // Just the last may be true, even at this moment before any time has passed.
    EXPECT_EQ(trueEntriesOf(h, 7), std::vector<int>{42});
    EXPECT_EQ(entryAt(h, 12), entry(false, 7));
    EXPECT_EQ(entryAt(h, 30), entry(false, 7));
    EXPECT_EQ(entryAt(h, 13), entry(true, 9)) << "another horse's entry is never written";
    h.advance(0.5);
    EXPECT_EQ(field(h), "42");
}

TEST(NeverListedTwice, ANumberTakenByAnEntryIsPassedOver) {
    Harness h;
    // The counter at 41 would give 42, but an entry of horse 3 already stands there. That it is
    // withdrawn makes no difference: the listing moves on to 43.
    h.seed("elado_katalogus/42", entry(false, 3));
    openForEdit(h, horse7());
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    EXPECT_EQ(entryAt(h, 42), entry(false, 3));
    EXPECT_EQ(entryAt(h, 43), entry(true, 7));
    EXPECT_EQ(field(h), "43");
}

TEST(NeverListedTwice, ARefusedSaveKeepsTheEditOpenSoLeavingWithdrawsTheListing) {
    Harness h;
    openForEdit(h, horse7());
    tapBox(h, "CB_elado_lo");
    h.advance(0.5);
    // Text that is no number in a numeric field makes the save refuse the whole sheet. Setting it
    // on the node directly reaches that state without typing.
    h.scene().root().as<hb::ui::TextNode>(kSheet + "TX_afa.inputTX").setText("abc");
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_TRUE(h.app().horseRegister().staffSheet().editing()) << "the refused save left the edit open";
    // The listing has already written entry 42, but the record must still say not for sale, since
    // nothing was saved.
    EXPECT_FALSE(saved(h).elado);
    hb::testkit::openHorseList(h);
    h.advance(1.0);
    EXPECT_TRUE(trueEntriesOf(h, 7).empty()) << "leaving the open edit withdrew its listing";
}

TEST(NeverListedTwice, AListingThatGetsNoNumberUnticksTheBoxSoNoSaveStoresItForSale) {
    struct Case {
        const char* name;
        void (*arrange)(Harness&);
    };
    // Three ways for a listing to fail: no connection, a counter of 2^53, past which a double can
    // no longer count in ones, and a store that throws when the catalogue is written. In each the
    // box must fall back to unticked and the number stay empty.
    const Case cases[] = {
        {"offline", [](Harness& h) { h.backend().setOnline(false); }},
        {"a damaged counter", [](Harness& h) { h.seed("ids/elado_lo_katszam_id", {{"idn", 9007199254740992.0}}); }},
        {"a refused write", [](Harness& h) { h.backend().throwOnSet(hb::backend::Path::parse("elado_katalogus")); }},
    };
    for (const Case& c : cases) {
        Harness h;
        openForEdit(h, horse7());
        // Runs after the sheet is open and in edit mode, so the failure meets the listing and not
        // the loading of the record.
        c.arrange(h);
        tapBox(h, "CB_elado_lo");
        h.advance(0.5);
        EXPECT_FALSE(ticked(h, "CB_elado_lo")) << c.name;
        EXPECT_EQ(field(h), "") << c.name;
        // Back online and with the banner out of the way, the save itself can succeed. What it
        // stores is then down to the unticked box and not to a failed write, and no late entry may
        // turn up either.
        h.backend().setOnline(true);
        hb::testkit::dismissBanner(h);
        h.advance(1.0);
        h.tap(kSaveBt);
        h.advance(0.5);
        EXPECT_FALSE(saved(h).elado) << c.name;
        EXPECT_EQ(saved(h).katalogus_szam, "") << c.name;
        EXPECT_EQ(entries(h), 0u) << c.name;
    }
}

// A cancel after a box tap that wrote the catalogue: the sheet shows what the
// store holds, and at most one true entry names the horse, the one its record
// names (or none, and the record is not for sale). A save afterwards keeps it so.
void expectSheetAndStoreAgree(Harness& h, const std::string& what) {
    const HorseRecord r = saved(h);
    EXPECT_EQ(ticked(h, "CB_elado_lo"), r.elado) << what;
    EXPECT_EQ(field(h), r.katalogus_szam) << what;
    const std::vector<int> listed = trueEntriesOf(h, 7);
    // In a helper a failed ASSERT returns from the helper alone and the calling test goes on. It
    // is still needed here, because the checks below make sense for at most one entry.
    ASSERT_LE(listed.size(), 1u) << what;
    if (listed.empty())
        EXPECT_FALSE(r.elado) << what << ": no entry lists it";
    else
        EXPECT_EQ(r.katalogus_szam, std::to_string(listed.front())) << what;
}

TEST(NeverListedTwice, ACancelAfterACatalogueWriteShowsWhatTheStoreHolds) {
    struct Case {
        const char* box;
        HorseRecord stored;
    };
    // Four taps on a listed horse untick for sale, and the last case lists an unlisted one.
    // Deceased is the odd one, as it writes no entry and its cancel simply brings the stored state
    // back.
    const Case cases[] = {
        {"CB_elado_lo", listedUnder30()}, {"CB_archivum", listedUnder30()}, {"CB_eladasalatt", listedUnder30()},
        {"CB_elhullott", listedUnder30()}, {"CB_elado_lo", horse7()},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.box) + (c.stored.elado ? " of a listed horse" : " of an unlisted one");
        Harness h;
        // The entry is seeded only for the horse stored as listed, so the record and the catalogue
        // agree before the tap.
        if (c.stored.elado) h.seed("elado_katalogus/30", entry(true, 7));
        openForEdit(h, c.stored);
        tapBox(h, c.box);
        h.advance(0.5);
        h.tap(kCancel);
        h.advance(0.5);
        expectSheetAndStoreAgree(h, what + ", cancelled");
        // An edit saved without a change must not bring back a state the cancel had dropped, such
        // as a tick for an entry already withdrawn.
        h.tap(kEdit);
        h.tap(kSaveBt);
        h.advance(0.5);
        expectSheetAndStoreAgree(h, what + ", then saved");
    }
}

// --- Hostile text in the catalogue-number field: saved as typed, and a later
// withdrawal finds no number to write at.

class HostileCatalogueNumber : public ::testing::TestWithParam<Hostile> {};

// The record is for sale and entry 42 lists it, but the number field holds text that gives no
// catalogue number. The withdrawal must therefore find the entry by the horse it names and build
// no path from the text.
TEST_P(HostileCatalogueNumber, IsStoredAsTypedAndNeverMakesAPathWhileTheHorsesListingIsWithdrawn) {
    const std::string value = GetParam().value;
    Harness h;
    h.seed("ids/elado_lo_katszam_id", {{"idn", 41}});
    h.seed("elado_katalogus/42", entry(true, 7));
    HorseRecord r = horse7();
    r.elado = true;
    h.seed("lovak/adatlap/7", r.toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    h.tap(kEdit);
    h.scene().root().as<hb::ui::TextNode>(kSheet + "TX_katalogus_szam.inputTX").setText(value);
    h.tap(kSaveBt);
    h.advance(0.5);
    // Compared inside EXPECT_TRUE so that a failure does not print ten thousand characters twice.
    EXPECT_TRUE(HorseRecord::fromJson(*h.db("lovak/adatlap/7")).katalogus_szam == value);

    // The sheet is opened again so that the text comes back from the store, as it would in a later
    // session, before the box is unticked.
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    h.tap(kEdit);
    h.tap(kSheet + "CB_elado_lo.BT");
    h.advance(0.5);
    const Json catalogue = *h.db("elado_katalogus");
    EXPECT_EQ(catalogue.size(), 1u) << "no entry at any other path";
    // Matters most for "42/ . # $ [ ]" and "42.5", which begin with the right number: entry 42 has
    // to be withdrawn because it names horse 7, not because part of the text was read as 42.
    EXPECT_EQ(catalogue["42"], entry(false, 7)) << "the entry that lists the horse, whatever its field says";
    bool logged = false;
    // Searches the log for the count as well as the horse, so withdrawing more than the one entry
    // would fail here too.
    for (const std::string& line : h.logLines())
        logged = logged || line.find("withdrew 1 entries of horse 7") != std::string::npos;
    EXPECT_TRUE(logged) << "the log says what was withdrawn";
}

// A list of its own instead of hostileValues(), with values close to the real number 42 and a
// zero. The names become parts of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Values, HostileCatalogueNumber,
                         ::testing::Values(Hostile{"TenThousandCharacters", tenThousand()},
                                           Hostile{"Emoji", "🐎🏇🏼 ló 🇭🇺"},
                                           Hostile{"PathCharacters", "42/ . # $ [ ]"}, Hostile{"NotANumber", "abc"},
                                           Hostile{"DecimalComma", "12,5"}, Hostile{"Fraction", "42.5"},
                                           Hostile{"Zero", "0"}),
                         hostileName);

}  // namespace
