// The staff offer lists: all offers newest first with their status discs,
// one horse's offers with its best offer, counts and stripes, the walks'
// rules (gaps, limits, late answers of an earlier opening), hostile stored
// records and the staff grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/offers/offer_list_states.hpp"
#include "tests/offers_list_scene.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offer_lists;
using hb::app::offers::OfferRecord;

// Reads the offer numbers in row order and stops at the first row without an offer, so a hole
// among the rows would shorten the result and fail the size checks.
std::vector<int> offersShown(StaffDesk& d) {
    std::vector<int> shown;
    for (int k = 1; k <= app::offers::OfferListScreen::kRows; ++k) {
        const auto offer = d.offers().offerList().offerIn(k);
        if (!offer) break;
        shown.push_back(static_cast<int>(offer->idn));
    }
    return shown;
}

// The walk starts at the counter and goes down. With the counter at 9 and offers 1, 2, 4 and 7
// stored, it passes over 9 and 8, fills row 1 with 7, skips 6 and 5, and ends with 4, 2 and 1 in
// rows 2 to 4.
TEST(AllOffers, NewestFirstPassingOverGapsUpToTheRowLimit) {
    struct Case {
        const char* what;
        // Empty means that no counter record is stored, which differs from a counter of 0.
        std::optional<int> counter;
        std::vector<int> stored;
        std::vector<int> shownFirst;  // the first rows, newest first
        std::size_t rows;
    };
    std::vector<int> many;
    for (int n = 1; n <= 130; ++n) many.push_back(n);
    const Case cases[] = {
        {"no offer ever made", std::nullopt, {}, {}, 0},
        {"gaps in the numbers", 9, {1, 2, 4, 7}, {7, 4, 2, 1}, 4},
        {"more offers than rows", 130, many, {130, 129, 128}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffDesk d;
        if (c.counter) d.seedCounter(*c.counter);
        // The buyer's name carries the offer's number, so a row's text can be matched to the offer
        // it should show. The other fields keep their defaults, hence 1270 EUR in each row below.
        for (int n : c.stored) d.seedOffer({.n = n, .buyer = "Vevő " + std::to_string(n)});
        d.signIn();
        d.openAllOffers(3.0);
        const auto shown = offersShown(d);
        // Must stop the test on a mismatch, since the loops below index into the vector by the
        // expected sizes.
        ASSERT_EQ(shown.size(), c.rows);
        for (std::size_t i = 0; i < c.shownFirst.size(); ++i) EXPECT_EQ(shown[i], c.shownFirst[i]) << "row " << i + 1;
        if (c.rows == 120) {
            // From 130 down, 120 rows end at 130 - 120 + 1 = 11. The walk's number also rests at
            // 11 and its running flag is off, so it ended at the limit and not at number 1.
            EXPECT_EQ(shown.back(), 11) << "the 120 highest numbers";
            EXPECT_DOUBLE_EQ(d.offers().ajanlatok_global_lista_load_num(), 11) << "lower numbers are not read";
            EXPECT_FALSE(d.offers().ajanlatok_global_lista_load_process());
        }
        for (std::size_t k = 1; k <= c.rows && k <= 3; ++k) {
            const std::string row = allRow(static_cast<int>(k));
            EXPECT_TRUE(d.h.node(row).visible());
            EXPECT_EQ(d.text(row + ".unevTX"), "Vevő " + std::to_string(shown[k - 1]));
            EXPECT_EQ(d.text(row + ".arTX"), "1270 EUR");
            EXPECT_EQ(d.text(row + ".ajanlatTX"), "ÁJÁNLAT");
        }
        // The row after the last offer must stay hidden. With 120 rows the list is full, and row
        // 121 would lie past the limit.
        if (c.rows < 120) {
            EXPECT_FALSE(d.h.node(allRow(static_cast<int>(c.rows) + 1)).visible());
        }
    }
}

// The euro sign follows the new flag, the cross the rejected flag, and the tick shows for accepted
// unless rejected is set too. The disc's colour is chosen in another order: accepted first, then
// new, otherwise decided. An offer both accepted and rejected therefore has a cross on the
// accepted colour.
TEST(OfferStates, DiscsAndStripesByTheThreeFlags) {
    using app::offers::kDiscAccepted;
    using app::offers::kDiscDecided;
    using app::offers::kDiscNew;
    struct Case {
        const char* what;
        bool isNew, accepted, rejected;
        bool euro, tick, cross;
        ui::Color disc;
    };
    const Case cases[] = {
        {"new", true, false, false, true, false, false, kDiscNew},
        {"accepted", false, true, false, false, true, false, kDiscAccepted},
        {"rejected", false, false, true, false, false, true, kDiscDecided},
        {"new and accepted", true, true, false, true, true, false, kDiscAccepted},
        {"accepted and rejected", false, true, true, false, false, true, kDiscAccepted},
        {"no flag", false, false, false, false, false, false, kDiscDecided},
    };
    StaffDesk d;
    // The counter equals the number of cases, so the walk starts at the last case's offer.
    d.seedCounter(static_cast<int>(std::size(cases)));
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Offer number and index entry are the same, which puts case i at row i + 1 of the horse's
        // list and at row 6 - i of all offers. The first case, "new", is row 1 in one and row 6 in
        // the other.
        d.seedOffer({.n = n, .accepted = c.accepted, .rejected = c.rejected, .isNew = c.isNew}, n);
    }
    d.signIn();
    d.openAllOffers(3.0);
    // The offers share the default horse, so tapping row 1 brings the whole set into the horse's
    // list.
    d.openHorseFromRow(1, 3.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Newest first in the list of all offers, oldest first in the horse's.
        const std::string disc = allRow(static_cast<int>(std::size(cases) - i)) + ".pipa_kor.";
        EXPECT_EQ(d.h.node(disc + "icon_euro").visible(), c.euro);
        EXPECT_EQ(d.h.node(disc + "icon_pipa").visible(), c.tick);
        EXPECT_EQ(d.h.node(disc + "icon_x").visible(), c.cross);
        EXPECT_EQ(d.h.node(disc + "FACE").raw().tint().color, c.disc);
        const std::string row = horseRow(static_cast<int>(i) + 1) + ".";
        // The stripes have no precedence among them: accepted and rejected together show both
        // green and red, although the disc has the cross alone.
        EXPECT_EQ(d.h.node(row + "A_AJANLAT_CSIK_GOLD").visible(), c.isNew);
        EXPECT_EQ(d.h.node(row + "A_AJANLAT_CSIK_GREEN").visible(), c.accepted);
        EXPECT_EQ(d.h.node(row + "A_AJANLAT_CSIK_RED").visible(), c.rejected);
    }
}

// The oldest offer is the list's last row: dragged to the end it comes up
// whole above the footer, and its tap opens its horse.
TEST(AllOffers, TheLastRowCanBeDraggedWholeAboveTheFooter) {
    struct Case {
        double width, height;
        int offers;
    };
    for (const Case c : {Case{720, 1280, 8}, Case{720, 1280, 20}, Case{1080, 2340, 20}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.offers << " offers");
        StaffDesk d(Grant::Administrator, {.width = c.width, .height = c.height});
        // With a horse of its own for each offer, the name in the opened header tells exactly
        // which row took the tap. The last row holds offer 1, so "Ló 1" is expected.
        for (int n = 1; n <= c.offers; ++n)
            d.seedOffer({.n = n, .horse = n, .horseName = "Ló " + std::to_string(n)}, 1);  // each its horse's first
        d.seedCounter(c.offers);
        d.signIn();
        d.openAllOffers(4.0);
        testkit::dragUp(d.h, c.offers);
        // Stage bounds are taken after the drag, so they include how far the list has moved.
        const double footerTop = d.h.node("FOOTER_MC").stageBounds().y;
        EXPECT_LE(d.h.node(allRow(c.offers) + ".BT").stageBounds().bottom(), footerTop);
        // The tap lands where the row stands after dragging; a row still under the footer could
        // not be opened this way.
        d.openHorseFromRow(c.offers, 3.0);
        EXPECT_EQ(d.text(kHead + "lo_nevTX"), "Ló 1") << "the oldest offer's horse";
    }
}

// The best offer is the highest net among the horse's offers, whether or not it is decided. In the
// mix, 2500.5 wins though it is no longer new, while the new count takes entries 1 and 3 and gives
// 2 of 3.
TEST(HorseOffers, BestNetOfferAndCountsOfNewAndAll) {
    struct Case {
        const char* what;
        std::vector<testkit::offer_lists::Offer> offers;  // entries 1, 2, ... in order
        // Header texts as shown. A count of zero is expected as an empty text, not "0".
        const char *best, *fresh, *all;
    };
    using O = testkit::offer_lists::Offer;
    // A net of 1 or less gives no best offer, so nets of 1 and 0.5 leave that text empty while
    // both still count. With the first entry missing the walk ends at once and the best offer,
    // counts and horse name stay empty.
    const Case cases[] = {
        {"a mix", {O{.n = 1, .net = 1500}, O{.n = 2, .net = 2500.5, .isNew = false}, O{.n = 3, .net = 900}},
         "2500.5 EUR", "2", "3"},
        {"only 1 EUR offers", {O{.n = 1, .net = 1}, O{.n = 2, .net = 0.5}}, "", "2", "2"},
        {"all decided", {O{.n = 1, .net = 300, .accepted = true, .isNew = false},
                         O{.n = 2, .net = 200, .rejected = true, .isNew = false}},
         "300 EUR", "", "2"},
        {"the first entry missing", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffDesk d;
        // The list of all offers needs a row of horse 7 to tap: a lone offer
        // without an index entry gives it.
        d.seedOffer({.n = 50});
        // Offer 50 is the newest and so takes row 1. Being absent from the horse's index it must
        // not enter the header: its net of 1000 would otherwise beat the 300 expected for the
        // decided offers.
        d.seedCounter(50);
        int k = 0;
        for (const O& o : c.offers) d.seedOffer(o, ++k);
        d.signIn();
        d.openAllOffers(3.0);
        d.openHorseFromRow(1, 3.0);
        EXPECT_EQ(d.text(kHead + "arTX"), c.best);
        EXPECT_EQ(d.text(kHead + "uj_ajanlat_numTX"), c.fresh);
        EXPECT_EQ(d.text(kHead + "osszes_ajanlat_numTX"), c.all);
        EXPECT_EQ(d.text(kHead + "ajanlatTX"), "LEGJOBB AJÁNLAT");
        // The name in the header comes with the horse's offers, so it is empty when there are
        // none, even though the tapped row named its horse.
        EXPECT_EQ(d.text(kHead + "lo_nevTX"), c.offers.empty() ? "" : "Villám");
        for (std::size_t i = 0; i < c.offers.size(); ++i) {
            const std::string row = horseRow(static_cast<int>(i) + 1) + ".";
            EXPECT_TRUE(d.h.node(horseRow(static_cast<int>(i) + 1)).visible());
            EXPECT_EQ(d.text(row + "ajanlat_osszeg_arTX"), app::numberText(c.offers[i].net) + " EUR");
        }
        // The card after the last offer must be hidden; with no offers this checks card 1.
        EXPECT_FALSE(d.h.node(horseRow(static_cast<int>(c.offers.size()) + 1)).visible());
    }
}

// The newest offer of a horse is its last card: dragged to the list's end,
// its buttons must stand clear of the footer, or no one could decide it.
TEST(HorseOffers, TheLastCardsButtonsCanBeDraggedAboveTheFooter) {
    struct Case {
        double width, height;
        int offers;
    };
    for (const Case c : {Case{720, 1280, 3}, Case{720, 1280, 12}, Case{1080, 2340, 5}, Case{1080, 2340, 12}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.offers << " offers");
        StaffDesk d(Grant::Administrator, {.width = c.width, .height = c.height});
        d.seedOffer({.n = 50});
        d.seedCounter(50);
        // Each net is 1000 plus the entry, so the amount in the dialog identifies the card: with
        // 12 offers the last one shows 1012 EUR.
        for (int k = 1; k <= c.offers; ++k) d.seedOffer({.n = k, .net = 1000.0 + k}, k);
        d.signIn();
        d.openAllOffers(3.0);
        d.openHorseFromRow(1, 3.0);
        testkit::dragUp(d.h, 3 * c.offers);
        const std::string last = horseRow(c.offers) + ".";
        const double footerTop = d.h.node("FOOTER_MC").stageBounds().y;
        // The three buttons are measured one by one, since a card may be partly above the footer
        // with one of them still beneath it.
        for (const char* button : {"BT_USER", "BT_ELUTASIT", "BT_ELFOGAD"})
            EXPECT_LE(d.h.node(last + button).stageBounds().bottom(), footerTop) << button;
        d.tapRowButton(c.offers, "BT_ELFOGAD");
        // A y of 0 means the dialog has come into place; the amount then shows that it belongs to
        // the last card and not to another one under the finger.
        EXPECT_EQ(d.h.node(kAccept).y(), 0) << "the accept dialog of the last offer";
        EXPECT_EQ(d.text(kAccept + "arTX"), app::numberText(1000.0 + c.offers) + " EUR");
    }
}

// Two kinds of gap are told apart. An entry that exists but leads to no offer costs no row and the
// walk goes on; an entry that is absent ends the walk.
TEST(HorseOffers, MissingOffersArePassedOverAMissingEntryEndsAndTheWalkStopsAtTheRowLimit) {
    StaffDesk d;
    // The counter stands above the highest offer, 150, so the list of all offers first passes over
    // 200 to 151 and has offer 150 of horse 7 in row 1.
    d.seedCounter(200);
    for (int k = 1; k <= 150; ++k) d.seedOffer({.n = k, .net = 100.0 + k}, k);
    // Entry 3 names an offer that is not there, entry 5 names none at all.
    d.h.seed("elado_ajanlat/3", nullptr);
    // The entry is present but its idn_global is a text, so it names no offer. The walk still goes
    // on to entry 6.
    d.h.seed("elado_ajanlat_lo_id/7/5", Json{{"idn", 5}, {"idn_global", "öt"}, {"lo_id", 7}});
    d.signIn();
    d.openAllOffers(3.0);
    d.openHorseFromRow(1, 6.0);
    auto& screen = d.offers().horseOffers();
    EXPECT_EQ(screen.offerNumberIn(1)->value(), 1);
    // Entries 3 and 5 yield nothing, so the rows hold offers 1, 2, 4, 6, 7 and so on: row 3 has
    // offer 4, and from row 4 onwards the offer is the row plus 2, up to 102 in row 100.
    EXPECT_EQ(screen.offerNumberIn(3)->value(), 4) << "no row is left empty for a missing offer";
    EXPECT_EQ(screen.offerNumberIn(4)->value(), 6) << "an entry naming no offer is passed over";
    EXPECT_EQ(screen.offerNumberIn(100)->value(), 102);
    // Counts the filled rows, not the 102 entries walked nor the 150 stored.
    EXPECT_EQ(d.text(kHead + "osszes_ajanlat_numTX"), "100");
    EXPECT_FALSE(screen.elado_lo_id_ajanlat_l_load_process());
    EXPECT_DOUBLE_EQ(screen.ajanlatok_lo_id_lista_load_num(), 102) << "no entry after the 100th row is read";

    // A gap in the index ends the walk, also with entries after it.
    StaffDesk g;
    g.seedCounter(9);
    // Entries 1 and 3 exist and entry 2 does not. Offer 2 is itself stored, so its absence from
    // row 2 can come only from the walk ending at entry 2.
    g.seedOffer({.n = 1}, 1);
    g.seedOffer({.n = 2}, 3);
    g.signIn();
    g.openAllOffers(3.0);
    g.openHorseFromRow(1, 3.0);
    EXPECT_TRUE(g.offers().horseOffers().offerIn(1).has_value());
    EXPECT_FALSE(g.offers().horseOffers().offerIn(2).has_value());
}

// Answers are held and released by hand so that an earlier opening's reads come back after a later
// one has finished. Horse 7 has two offers and horse 8 one, so a leaked answer would show as a
// wrong name, a second row or a higher count.
TEST(OfferWalks, AnswersOfAnEarlierOpeningAreDropped) {
    StaffDesk d;
    d.seedCounter(3);
    d.seedOffer({.n = 1, .horse = 7, .horseName = "Villám"}, 1);
    d.seedOffer({.n = 2, .horse = 8, .horseName = "Szellő"});
    d.h.seed("elado_ajanlat_lo_id/8/1", Json{{"idn", 1}, {"idn_global", 2}, {"lo_id", 8}});
    d.seedOffer({.n = 3, .horse = 7, .horseName = "Villám"}, 2);
    d.signIn();
    d.openAllOffers(3.0);
    ASSERT_EQ(offersShown(d), (std::vector<int>{3, 2, 1}));

    // Horse 7's index read waits; staff go back and open horse 8 meanwhile.
    d.h.backend().holdAnswers(true);
    d.h.tap(allRow(1) + ".BT");  // offer 3, horse 7
    d.h.advance(0.1);
    // The walk sends one read and waits for its answer, so exactly one is held at each step.
    ASSERT_EQ(d.h.backend().held().size(), 1u);
    d.h.backend().release(0);  // its first index entry: the offer read goes out and waits
    d.h.advance(0.1);
    ASSERT_EQ(d.h.backend().held().size(), 1u);
    // Makes sure that the earlier walk is caught between its index entry and the offer it names,
    // the point where a late answer could still fill a row.
    ASSERT_EQ(d.h.backend().held()[0].what, "read elado_ajanlat/1");
    // Held answers keep their order, so this count is also the position of the later opening's
    // first read.
    const std::size_t earlier = d.h.backend().held().size();
    // Opens horse 8 by calling the handler directly while horse 7's offer read is still waiting.
    d.offers().horseOffers().START_A_LOAD_LO_ID_AJANLATOK(*app::HorseNumber::fromStored(8.0));
    d.h.advance(0.1);
    // The later opening's reads answer first, then the earlier one's.
    while (d.h.backend().held().size() > earlier) {
        // Releasing takes the answer out of the held ones, and the next read of the later walk
        // then arrives at the same position. The loop ends once that walk waits for nothing more,
        // with the earlier read still held.
        d.h.backend().release(earlier);
        d.h.advance(0.1);
    }
    // Now the earlier opening's answer arrives, after the later walk has filled its row.
    d.h.backend().releaseAll();
    d.h.backend().holdAnswers(false);
    d.h.advance(2.0);
    auto& screen = d.offers().horseOffers();
    // Stops the test on an empty row, since the next check reads through the optional.
    ASSERT_TRUE(screen.offerIn(1).has_value());
    EXPECT_EQ(screen.offerIn(1)->lo_nev, "Szellő");
    EXPECT_FALSE(screen.offerIn(2).has_value()) << "horse 7's late answers fill no row";
    EXPECT_EQ(d.text(kHead + "osszes_ajanlat_numTX"), "1");

    // The list of all offers opened twice: the first opening's answers are dropped.
    d.h.backend().holdAnswers(true);
    d.offers().restartOfferList();
    d.h.advance(0.1);
    // The number of reads left waiting by the first opening; those from this position on belong to
    // the second.
    const std::size_t first = d.h.backend().held().size();
    d.offers().restartOfferList();
    d.h.advance(0.1);
    while (d.h.backend().held().size() > first) {
        d.h.backend().release(first);
        d.h.advance(0.1);
    }
    d.h.backend().releaseAll();
    d.h.backend().holdAnswers(false);
    d.h.advance(2.0);
    // Both openings read the same offers, so an accepted late answer would show here as a repeated
    // number.
    EXPECT_EQ(offersShown(d), (std::vector<int>{3, 2, 1})) << "each offer once";
    EXPECT_DOUBLE_EQ(d.offers().ajanlatok_global_lista_load_mc_num(), 3);
}

// Stored values of the wrong type or size must give a row with what can be read from them, or no
// row. A case can show its row and still refuse to open a horse.
TEST(OfferLists, HostileStoredOffersShowAsStoredOrNothing) {
    const std::string longName(10000, 'x');
    Json deep = "alja";
    // Wraps the innermost text in 28 objects, one inside the other, each under the key "0".
    for (int i = 0; i < 28; ++i) deep = Json{{"0", deep}};
    struct Case {
        const char* what;
        Json stored;
        // False when the stored value gives no record to show; the other expectations are then not
        // looked at.
        bool row;                // a row is used
        std::string name;        // nevTX of the all-offers row
        std::string total;       // arTX
        bool tappable;           // the row names its horse
    };
    Json wrongTypes = testkit::offer_lists::Offer{.n = 1}.json();
    wrongTypes["lo_nev"] = 12;
    wrongTypes["osszeg_osszesen"] = "1500";
    wrongTypes["ajanlatetel_uj"] = "true";
    // Digits in a text are accepted as an amount but not as the horse's number, so this row shows
    // 1500 EUR and its tap opens nothing.
    wrongTypes["lo_id"] = "7";
    Json signs = testkit::offer_lists::Offer{.n = 1, .horseName = "🐎 Villám /.#$[]"}.json();
    Json huge = testkit::offer_lists::Offer{.n = 1, .horseName = longName}.json();
    // The expected text is made with numberText as well, so the case checks that the amount
    // arrives unchanged, not how it is written out.
    huge["osszeg_osszesen"] = 1e300;
    Json nested = testkit::offer_lists::Offer{.n = 1}.json();
    nested["lo_nev"] = deep;
    const Case cases[] = {
        // A number where a text belongs shows as its digits, a text of digits as the amount.
        {"wrong types", wrongTypes, true, "12", "1500 EUR", false},
        {"signs and emoji", signs, true, "🐎 Villám /.#$[]", "1270 EUR", true},
        {"10 000 characters and a huge total", huge, true, longName, app::numberText(1e300) + " EUR", true},
        // Stored as nested objects, read out as their text.
        {"deep nesting", nested, true, app::textField(nested, "lo_nev").value_or("?"), "1270 EUR", true},
        {"a text instead of a record", Json("elado_ajanlat"), false, "", "", false},
        // The store keeps a list as an object of its indexes: a record without one key of an offer.
        {"a list instead of a record", Json::array({1, 2, 3}), true, "", "", false},
        {"an empty record, which the store keeps as none", Json::object(), false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffDesk d;
        d.seedCounter(1);
        // Stored as it is, in place of a full offer and without an index entry. The horse's screen
        // can still open, as that depends on the row naming its horse and not on the index.
        d.h.seed("elado_ajanlat/1", c.stored);
        d.signIn();
        d.openAllOffers(3.0);
        EXPECT_EQ(d.h.node(allRow(1)).visible(), c.row);
        // Without a row there is no text to compare and nothing to tap.
        if (!c.row) continue;
        EXPECT_EQ(d.text(allRow(1) + ".nevTX"), c.name);
        EXPECT_EQ(d.text(allRow(1) + ".arTX"), c.total);
        d.h.tap(allRow(1) + ".BT");
        d.h.advance(1.0);
        // The horse's screen comes into view only for a row that names its horse; otherwise the
        // tap must leave it out of view.
        EXPECT_EQ(d.h.node("A_AJANLATOK_LO_ID_MC").inView(), c.tappable);
    }
}

// Signing in succeeds without a grant, so what stops the lists here is the missing grant and not a
// failed sign-in.
TEST(OfferLists, WithoutAStaffGrantNoOfferIsReadAndNoHandlerActs) {
    StaffDesk d(Grant::None);
    d.seedCounter(1);
    d.seedOffer({.n = 1}, 1);
    d.signIn();
    // The handlers are called directly, without the menu, to show that they refuse by themselves
    // when the grant is missing.
    d.offers().restartOfferList();
    d.h.advance(2.0);
    EXPECT_FALSE(d.offers().offerList().offerIn(1).has_value());
    // Horse 7 has an offer at entry 1, so an empty first row means that the opening was refused,
    // not that there was nothing to show.
    d.offers().horseOffers().START_A_LOAD_LO_ID_AJANLATOK(*app::HorseNumber::fromStored(7.0));
    d.h.advance(2.0);
    EXPECT_FALSE(d.offers().horseOffers().offerIn(1).has_value());
    EXPECT_FALSE(d.h.node("A_AJANLATOK_LO_ID_MC").inView());

    // A veterinarian lists and opens as an administrator does.
    StaffDesk v(Grant::Veterinarian);
    // The same records as for the desk above, so the grant alone accounts for the different
    // outcome.
    v.seedCounter(1);
    v.seedOffer({.n = 1}, 1);
    v.signIn();
    v.openAllOffers(3.0);
    ASSERT_TRUE(v.offers().offerList().offerIn(1).has_value());
    v.openHorseFromRow(1, 3.0);
    EXPECT_TRUE(v.offers().horseOffers().offerIn(1).has_value());
}

}  // namespace
