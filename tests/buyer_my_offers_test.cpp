// The buyer's own offers: the walk down the buyer's offer index and where it
// stops, what a slot shows of an offer in each language, its state stripe,
// its picture, answers of an earlier opening dropped, and hostile index
// entries and offer records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/buyer/buyer.hpp"
#include "app/buyer/my_offers_slot_texts.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using testkit::Harness;
using nlohmann::json;

// The offset keeps the two numberings apart: entry 3 names offer 503, so code that used the entry
// number as the offer number would find no record.
constexpr double kOfferBase = 500;  // entry k names offer 500 + k, for horse k

// A complete waiting offer that tests copy and then spoil in one field. The VAT amount stays 270
// while offer and total move with k, so offer 2 reads 1002 and 1272. The last digit of the date is
// k % 10, which keeps it well formed but means that dates do not follow the entry order in long
// lists; there the order shown rests on the entry numbers.
json offer(int k) {
    return {{"idn", kOfferBase + k},
            {"lo_id", k},
            {"lo_nev", "Ló " + std::to_string(k)},
            {"user_nev", "Kovács Anna"},
            {"user_ugyfel_id", "17"},
            {"user_orszag", "Magyarország"},
            {"user_orszagkod", "HUN"},
            {"osszeg_ajanlott", 1000 + k},
            {"osszeg_osszesen", 1270 + k},
            {"osszeg_afa", 27},
            {"osszeg_afa_osszege", 270},
            {"ajanlatetel_elfogadva", false},
            {"ajanlatetel_elutasitva", false},
            {"ajanlatetel_uj", true},
            {"ajanlatetel_datum", "2021-04-01 10:00:0" + std::to_string(k % 10)}};
}

std::string entryPath(const std::string& uid, int k) { return "users/" + uid + "/ajanlataim/" + std::to_string(k); }
// The base is a double, and std::to_string of it would write "503.000000"; the cast gives the
// whole number that the path needs.
std::string offerPath(int k) { return "elado_ajanlat/" + std::to_string(static_cast<int>(kOfferBase) + k); }

// The counter at `counter`, entries 1 to `count` and their offers.
void seedOffers(Harness& h, const std::string& uid, int counter, int count) {
    // The counter is passed apart from the number of entries, so that a test can make it point
    // past the last one: counter 5 with 3 entries starts the walk at an entry that is not there.
    h.seed("users/" + uid + "/ajanlatom_id", {{"idn", counter}});
    for (int k = 1; k <= count; ++k) {
        h.seed(entryPath(uid, k), {{"idn", k}, {"idn_global", kOfferBase + k}, {"lo_id", k}});
        h.seed(offerPath(k), offer(k));
    }
}

// Slots count from 1 downwards on the screen while entries count from the newest, so with four
// offers slot 1 shows entry 4 and slot 4 shows entry 1.
std::string slot(int m) { return "U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA.USER_A_EL_L_MC_" + std::to_string(m); }
std::string shown(Harness& h, int m, const std::string& element) { return h.node(slot(m) + "." + element).text(); }

app::buyer::MyOffersScreen& list(Harness& h) { return h.app().buyer().myOffers(); }

// Returns right after the tap without letting time pass. The tests that hold back answers rely on
// this to step through the reads one at a time; the others advance the clock themselves.
void openList(Harness& h) {
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(1.1);
    h.tap("U_PROFIL_MENUK.U_MENU_LIST.U_MENU_ENTRIES.U_MENU_EL_AJANLATAIM.BT");
}

// The entries that fill slots 1, 2, ... (by the horse each slot shows), up to the first hidden slot.
std::vector<int> shownEntries(Harness& h) {
    // The horse number stands for the entry number because offer k is for horse k. Reading ends at
    // the first hidden slot, so a gap would cut the result short. std::stoi throws on a blank
    // text, so this suits only lists whose visible slots show a number.
    std::vector<int> out;
    for (int m = 1; m <= app::buyer::MyOffersScreen::kSlots; ++m) {
        if (!h.node(slot(m)).visible()) break;
        out.push_back(std::stoi(shown(h, m, "loidTX")));
    }
    return out;
}

// Counts down, newest first, with both ends included: range(45, 16) holds 30 numbers, one for each
// slot.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; k >= to; --k) out.push_back(k);
    return out;
}

TEST(MyOffersWalk, ReadsNewestFirstAndStopsWhereTheIndexOrAnOfferEnds) {
    struct Case {
        const char* what;
        int counter, count;
        std::vector<std::string> missing;  // paths removed after seeding, by entry number: "e7", "o8"
        std::vector<int> shown;
        bool processLeftOn;
    };
    // The walk starts at the counter and goes down until something is missing or the slots run
    // out. With entry 7 gone, 10, 9 and 8 are shown and the older ones are not reached; with the
    // offer of entry 8 gone it ends one slot earlier. From 45 the thirtieth slot takes entry 16.
    const Case cases[] = {
        {"no offer yet", 0, 0, {"counter"}, {}, true},
        // Below entry 1 the walk reads entry 0, which is never there: the flag stays on.
        {"three offers", 3, 3, {}, {3, 2, 1}, true},
        {"forty-five offers", 45, 45, {}, range(45, 16), false},
        {"entry 7 missing", 10, 10, {"e7"}, {10, 9, 8}, true},
        {"offer of entry 8 missing", 10, 10, {"o8"}, {10, 9}, true},
        {"counter past the entries", 5, 3, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, c.counter, c.count);
        for (const std::string& m : c.missing) {
            // Writing null removes the path. "counter" is compared first, then the first letter
            // tells an index entry from an offer, and the rest of the text is its number.
            if (m == "counter") h.backend().writeNow(backend::Path::parse("users/" + uid + "/ajanlatom_id"), nullptr);
            else if (m[0] == 'e') h.backend().writeNow(backend::Path::parse(entryPath(uid, std::stoi(m.substr(1)))), nullptr);
            else h.backend().writeNow(backend::Path::parse(offerPath(std::stoi(m.substr(1)))), nullptr);
        }
        openList(h);
        h.advance(3);
        EXPECT_EQ(shownEntries(h), c.shown);
        for (int m = static_cast<int>(c.shown.size()) + 1; m <= 30; ++m) EXPECT_FALSE(h.node(slot(m)).visible()) << m;
        // Two separate signs: walking() tells whether a walk is under way, while the process flag
        // goes off only when the last slot has been filled. A walk that ends early is therefore
        // over with its flag still on.
        EXPECT_FALSE(list(h).walking());
        EXPECT_EQ(list(h).u_e_lo_ajanlat_lista_process(), c.processLeftOn);
        EXPECT_DOUBLE_EQ(h.node("U_EL_AJANLATOK_MC").y(), 0);
        EXPECT_FALSE(h.node("ERROR_MC").inView()) << "the list reports nothing";
        if (c.count == 45) {
            // The number stays at the last entry read: 45 down to 16 makes 30 entries, and the
            // walk does not step on to 15 once the slots are full.
            EXPECT_DOUBLE_EQ(list(h).ajanlat_u_el_lista_load_num(), 16) << "entry 15 is never read";
        }
    }
}

TEST(MyOffersWalk, TwoOffersSentShowNewestFirstWithTheirState) {
    Harness h;
    const std::string uid = signedInBuyer(h, {.language = "en"});
    // The offers go through the real offer window instead of being seeded, so this covers the
    // index that sending writes as well as the list that reads it. The pause after each send lets
    // it be stored before the next one starts.
    for (const char* amount : {"1500", "2000"}) {
        openOfferWindow(h, 7, 27, "Villám");
        enterAmount(h, amount);
        tickTerms(h);
        tapSend(h);
        h.advance(2);
    }
    openList(h);
    h.advance(3);
    // The later offer stands in slot 1. Both are for the same horse, so the amount is what tells
    // them apart.
    EXPECT_EQ(shown(h, 1, "ajanlat_osszeg_arTX"), "2000 EUR");
    EXPECT_EQ(shown(h, 2, "ajanlat_osszeg_arTX"), "1500 EUR");
    for (int m : {1, 2}) {
        EXPECT_EQ(shown(h, m, "PROFIL_IMG.nevTX"), "Villám");
        EXPECT_EQ(shown(h, m, "loidTX"), "7");
        EXPECT_EQ(shown(h, m, "ajanlat_afakulcs_arTX"), "27 %");
        EXPECT_EQ(shown(h, m, "biralatTX"), "WAITING");
        EXPECT_TRUE(h.node(slot(m) + ".C_CSIK").visible());
    }
    EXPECT_FALSE(h.node(slot(3)).visible());
}

TEST(MyOfferSlot, TheLabelsAndStatesInEachLanguage) {
    struct Case {
        const char* lang;
        std::vector<std::string> labels;  // amount, rate, VAT, total
        std::vector<std::string> states;  // waiting, accepted, denied
    };
    const Case cases[] = {
        {"hu", {"AJÁNLATOM", "ÁFA", "ÁFA ÖSSZEG", "TELJES ÖSSZEG"}, {"VÁRAKOZIK", "ELFOGADVA", "ELUTASÍTVA"}},
        {"en", {"MY OFFER", "VAT", "VAT AMOUNT", "THE TOTAL AMOUNT"}, {"WAITING", "ACCEPTED", "DENIED"}},
        {"de", {"MEIN ANGEBOT", "MwSt.", "MEHRWERTSTEUERBETRAG", "DER GESAMTBETRAG"}, {"WARTEN", "AKZEPTIERT", "BESTRITTEN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const auto t = app::buyer::myOfferSlotTexts(offer(1), c.lang);
        EXPECT_EQ((std::vector<std::string>{t.amountLabel, t.rateLabel, t.vatLabel, t.totalLabel}), c.labels);
        // In the same order as the states of a case, so that i picks both the flag and the word
        // expected for it.
        const char* flags[] = {"ajanlatetel_uj", "ajanlatetel_elfogadva", "ajanlatetel_elutasitva"};
        for (int i = 0; i < 3; ++i) {
            json r = offer(1);
            // offer(1) already counts as waiting. The flag is cleared first so that exactly one is
            // set; for i = 0 the next line sets it again.
            r["ajanlatetel_uj"] = false;
            r[flags[i]] = true;
            EXPECT_EQ(app::buyer::myOfferSlotTexts(r, c.lang).state, c.states[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(MyOfferSlot, TheLastStateSetDecidesTextAndColour) {
    using app::buyer::kAcceptedColour, app::buyer::kDeniedColour, app::buyer::kWaitingColour;
    struct Case {
        bool uj, elfogadva, elutasitva;
        const char* state;
        std::optional<ui::Color> stripe;
    };
    // The flags are weighed in the order new, accepted, denied, and a later one overrides those
    // before it: all three set gives DENIED. With none set the text is blank and the stripe
    // hidden, hence the missing colour.
    const Case cases[] = {
        {true, false, false, "WAITING", kWaitingColour},   {true, true, false, "ACCEPTED", kAcceptedColour},
        {true, true, true, "DENIED", kDeniedColour},       {false, false, true, "DENIED", kDeniedColour},
        {false, true, false, "ACCEPTED", kAcceptedColour}, {false, false, false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.uj ? " new" : ""));
        Harness h;
        const std::string uid = signedInBuyer(h, {.language = "en"});
        seedOffers(h, uid, 1, 1);
        json r = offer(1);
        r["ajanlatetel_uj"] = c.uj;
        r["ajanlatetel_elfogadva"] = c.elfogadva;
        r["ajanlatetel_elutasitva"] = c.elutasitva;
        // Replaces the record that seedOffers stored, and must come before the list is opened,
        // because the walk reads the offer once on its way down.
        h.seed(offerPath(1), r);
        openList(h);
        h.advance(2);
        EXPECT_EQ(shown(h, 1, "biralatTX"), c.state);
        EXPECT_EQ(h.node(slot(1) + ".C_CSIK").visible(), c.stripe.has_value());
        if (c.stripe) {
            const ui::Node& stripe = h.node(slot(1) + ".C_CSIK").raw();
            EXPECT_EQ(stripe.tint().color, *c.stripe);
            // An amount of 1 means that the stripe carries the state's colour in full, with
            // nothing of its own colour mixed in.
            EXPECT_DOUBLE_EQ(stripe.tint().amount, 1);
        }
    }
}

TEST(MyOfferSlot, FiguresShowAsTheirShortestDecimalsWithUnits) {
    struct Case {
        json amount, rate, vat, total;
        std::vector<std::string> shown;
    };
    // Numbers are written with as few digits as still give back the same double, so 0.1 + 0.2
    // appears with its 17 digits and a million is not put in exponent form. Text passes only if
    // all of it is a finite number: "1500" does, "27%" and "1e999" do not. A refused figure loses
    // its unit too, so no lone EUR is left.
    const Case cases[] = {
        {1500, 27, 405, 1905, {"1500 EUR", "27 %", "405 EUR", "1905 EUR"}},
        {1250, 27, 337.5, 1587.5, {"1250 EUR", "27 %", "337.5 EUR", "1587.5 EUR"}},
        {1001, 27, 270.27, 1271.27, {"1001 EUR", "27 %", "270.27 EUR", "1271.27 EUR"}},
        {1000000, 5, 0.1 + 0.2, 1000000.3, {"1000000 EUR", "5 %", "0.30000000000000004 EUR", "1000000.3 EUR"}},
        // A number stored as its text shows as stored; anything else shows nothing made up.
        {"1500", nullptr, json::object(), json::array({1}), {"1500 EUR", "", "", ""}},
        {"ezer", "27%", true, "1e999", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        json r = offer(1);
        r["osszeg_ajanlott"] = c.amount;
        r["osszeg_afa"] = c.rate;
        r["osszeg_afa_osszege"] = c.vat;
        r["osszeg_osszesen"] = c.total;
        // German is used here, and the expected texts still have a decimal point: figures do not
        // follow the language, only the labels do.
        const auto t = app::buyer::myOfferSlotTexts(r, "de");
        EXPECT_EQ((std::vector<std::string>{t.amount, t.rate, t.vat, t.total}), c.shown) << r.dump();
    }
}

TEST(MyOffersHostile, IndexEntriesThatNameNoOfferArePassedOver) {
    // Text is refused even when it spells an existing offer, as "502" does. So are zero, negative
    // and fractional numbers, and those too large for a record number; the path-like texts must
    // not lead the read to another place in the store.
    const json bad[] = {"502", 0, -2, 2.5, 1e20, nullptr, json::object(), json::array({2}), true,
                        "../elado_ajanlat/2", "2/../../x", std::string(10000, '9')};
    for (const json& value : bad) {
        // Cut to 40 characters because one of the values is ten thousand digits long.
        SCOPED_TRACE(value.dump().substr(0, 40));
        Harness h;
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, 4, 4);
        h.seed(entryPath(uid, 3), {{"idn", 3}, {"idn_global", value}, {"lo_id", 3}});
        openList(h);
        h.advance(3);
        // Entry 3 is skipped and 2 and 1 still follow without a gap. An entry that is absent ends
        // the walk, while one that is present but unusable takes no slot and lets it go on.
        EXPECT_EQ(shownEntries(h), (std::vector<int>{4, 2, 1}));
        EXPECT_FALSE(list(h).walking());
    }
    // An entry that is no object at all.
    for (const json& entry : {json("x"), json(7), json::array({1, 2}), json(false)}) {
        Harness h;
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, 4, 4);
        // Here the whole entry is replaced, not just its number, and the walk again steps over it:
        // 4 and 3 before it, 1 after it.
        h.seed(entryPath(uid, 2), entry);
        openList(h);
        h.advance(3);
        EXPECT_EQ(shownEntries(h), (std::vector<int>{4, 3, 1})) << entry.dump();
    }
}

TEST(MyOffersHostile, ACounterThatNamesNoEntryLeavesTheListBlank) {
    // Three good entries lie ready, so a blank list can only come from the counter. The text "3"
    // is refused although it would name the newest one.
    const json bad[] = {"3", 0, -3, 2.5, 1e20, nullptr, true, json::array({3}), std::string(10000, '3')};
    for (const json& value : bad) {
        SCOPED_TRACE(value.dump().substr(0, 40));
        Harness h;
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, 3, 3);
        h.seed("users/" + uid + "/ajanlatom_id", {{"idn", value}});
        openList(h);
        h.advance(3);
        EXPECT_EQ(shownEntries(h), std::vector<int>{});
        EXPECT_FALSE(list(h).walking());
        EXPECT_FALSE(h.node("ERROR_MC").inView());
    }
}

TEST(MyOffersHostile, DamagedOfferRecordsShowWhatTheyHoldOrNothing) {
    const std::string longName(10000, 'A');
    struct Case {
        const char* what;
        json value;        // replaces the key of offer 2 (or the whole record with key "")
        const char* key;
        const char* element;
        std::string shown;
    };
    // Names and dates accept a number and show it as text, figures need a number, and flags need a
    // real boolean: the text "true" sets no state. Whatever does not fit leaves its field blank,
    // as the nested lists do in the name.
    const Case cases[] = {
        {"long name", longName, "lo_nev", "PROFIL_IMG.nevTX", longName},
        {"emoji and path signs", "Villám 🐎 /.#$[]", "lo_nev", "PROFIL_IMG.nevTX", "Villám 🐎 /.#$[]"},
        {"name a number", 42, "lo_nev", "PROFIL_IMG.nevTX", "42"},
        {"deep nesting", json::parse(std::string(20, '[') + std::string(20, ']')), "lo_nev", "PROFIL_IMG.nevTX", ""},
        {"horse a flag", true, "lo_id", "loidTX", ""},
        {"horse a word", "hét", "lo_id", "loidTX", ""},
        {"amount a flag", true, "osszeg_ajanlott", "ajanlat_osszeg_arTX", ""},
        {"horse a fraction", 2.5, "lo_id", "loidTX", "2.5"},
        {"amount a word", "ezer", "osszeg_ajanlott", "ajanlat_osszeg_arTX", ""},
        {"state a text", "true", "ajanlatetel_uj", "biralatTX", ""},
        {"date a number", 20210401, "ajanlatetel_datum", "datumTX", "20210401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        const std::string uid = signedInBuyer(h, {.language = "en"});
        seedOffers(h, uid, 3, 3);
        json r = offer(2);
        // Just this one field of offer 2 changes. It sits between two sound offers, so slot 2
        // shows the damage and slot 3 proves that the walk went on to entry 1.
        r[c.key] = c.value;
        h.seed(offerPath(2), r);
        openList(h);
        h.advance(3);
        ASSERT_TRUE(h.node(slot(3)).visible()) << "the walk goes on past it";
        EXPECT_EQ(shown(h, 2, c.element), c.shown);
    }
    // The store refuses ill-formed UTF-8; a reader handed some still shows the rest.
    json broken = offer(2);
    // C3 announces a two-byte character, but 28, the bracket "(", cannot be its second byte. C3
    // alone is therefore replaced by the sign U+FFFD, bytes EF BF BD, and the bracket and the rest
    // of the name stay.
    broken["lo_nev"] = std::string("Vill\xC3\x28m");
    EXPECT_EQ(app::buyer::myOfferSlotTexts(broken, "hu").horseName, "Vill\xEF\xBF\xBD(m");
    // A record that is no offer takes no slot; the older ones still show.
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 3, 3);
    h.seed(offerPath(2), "no offer");
    openList(h);
    h.advance(3);
    // The offer is present but is plain text, so entry 1 moves up into slot 2. An offer missing
    // altogether would have ended the list after entry 3.
    EXPECT_EQ(shownEntries(h), (std::vector<int>{3, 1}));
}

// A picture of w x h for horse k's slot-1 record.
void seedPicture(Harness& h, int k, int w, int hgt) {
    // The horse number in the file name gives each horse a file of its own, so two pictures seeded
    // in one test do not overwrite each other.
    const auto file = h.makePhoto("horse" + std::to_string(k) + ".jpg", w, hgt);
    h.seed("lovak/profilkep/" + std::to_string(k) + "/1", {{"kep_url", "file://" + file.string()}});
}

// The picture's box in design units from the picture box's top-left corner.
ui::Rect pictureInBox(Harness& h, int m) {
    const ui::Rect frame = h.node(slot(m) + ".PROFIL_IMG.PICTURE_FRAME").stageBounds();
    const ui::Rect picture = h.node(slot(m) + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC.PICTURE").stageBounds();
    // Stage bounds depend on the scene's size. The frame is 440 design units wide, so dividing by
    // its measured width turns them back: a frame 660 wide gives a unit of 1.5, and a picture 495
    // high counts as 330.
    const double unit = frame.w / 440;
    return {(picture.x - frame.x) / unit, (picture.y - frame.y) / unit, picture.w / unit, picture.h / unit};
}

TEST(MyOffersPictures, EachSlotShowsItsOwnHorseFittedTo330High) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 4, 4);
    // Both are scaled to a height of 330: 1000 x 500 by 0.66 to a width of 660, and 500 x 1000 by
    // 0.33 to 165. Horse 4 is the newest and so fills slot 1, horse 3 slot 2.
    seedPicture(h, 4, 1000, 500);
    seedPicture(h, 3, 500, 1000);
    // Horse 2 has no picture record; horse 1's address loads nothing.
    h.seed("lovak/profilkep/1/1", {{"kep_url", "file:///nowhere/at/all.jpg"}});
    openList(h);
    h.advance(3);
    struct Case {
        int slot;
        double w;
    };
    for (const Case& c : {Case{1, 660}, Case{2, 165}}) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(h.node(slot(c.slot) + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC").visible());
        EXPECT_DOUBLE_EQ(h.node(slot(c.slot) + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC").alpha(), 1);
        const ui::Rect box = pictureInBox(h, c.slot);
        EXPECT_NEAR(box.w, c.w, 0.01);
        EXPECT_NEAR(box.h, 330, 0.01);
        EXPECT_NEAR(box.x, 0, 0.01) << "the left edge 220 left of the centre whatever the width";
        EXPECT_NEAR(box.y, 0, 0.01);
    }
    // No record and a picture that cannot be loaded end alike: the image stays hidden while the
    // slot, the walk and the error banner are unaffected.
    for (int m : {3, 4}) {
        EXPECT_FALSE(h.node(slot(m) + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC").visible()) << m;
        EXPECT_TRUE(h.node(slot(m)).visible()) << m;
    }
    EXPECT_EQ(shownEntries(h), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(h.node("ERROR_MC").inView());
}

TEST(MyOffersPictures, APictureRecordReadNotIssuedRaisesTheBannerAndEndsTheWalkAfterItsSlot) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 4, 4);
    // Set before the list opens, so that it strikes the read for horse 3, which fills the second
    // slot.
    h.backend().failNextRead(backend::Path::parse("lovak/profilkep/3/1"));
    openList(h);
    h.advance(3);
    // Slot 2 is already filled when its picture read fails, so entry 3 stays visible, but the walk
    // does not go on to 2 and 1. This differs from a record that is simply absent, which stops
    // nothing.
    EXPECT_EQ(shownEntries(h), (std::vector<int>{4, 3}));
    EXPECT_TRUE(h.node("ERROR_MC").inView());
    EXPECT_FALSE(list(h).walking());
}

TEST(MyOffersLateAnswers, AnswersOfAnEarlierOpeningFillNothing) {
    // The earlier opening's answer is held at each step of its walk in turn:
    // the counter, index entry 3, and the offer it names.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        Harness h;
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, 3, 3);
        auto& backend = h.backend();
        // Holding starts before the list opens, so that even its first read, the counter, is
        // caught.
        backend.holdAnswers(true);
        openList(h);
        // Lets through as many answers as the step number: none leaves the counter held, one
        // leaves index entry 3, two leave the offer. Exactly one answer is waiting each time
        // because the walk asks for the next thing only after it has the last.
        for (int i = 0; i < step; ++i) {
            h.advance(0.05);
            ASSERT_EQ(backend.held().size(), 1u);
            backend.release(0);
        }
        h.advance(0.05);
        ASSERT_EQ(backend.held().size(), 1u);
        // The buyer opens the list again; the new walk runs to its end.
        backend.holdAnswers(false);
        // Called directly because the menu has closed by now. Switching the holding off lets new
        // answers through, while the one already held stays back until releaseAll.
        h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
        h.advance(3);
        ASSERT_EQ(shownEntries(h), (std::vector<int>{3, 2, 1}));
        // Then the earlier opening's answer arrives.
        backend.releaseAll();
        h.advance(3);
        // An old answer taken for a current one would restart or continue the earlier walk and
        // fill slots beyond the third, or repeat an offer.
        EXPECT_EQ(shownEntries(h), (std::vector<int>{3, 2, 1})) << "each offer once, in order";
        EXPECT_FALSE(h.node(slot(4)).visible());
    }
}

TEST(MyOffersLateAnswers, APictureOfTheSlotsEarlierHorseNeverShows) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 1, 1);
    seedPicture(h, 1, 800, 600);
    auto& backend = h.backend();
    backend.holdAnswers(true);
    openList(h);
    // Walk the first opening up to its picture record read, and hold that answer.
    for (int i = 0; i < 3; ++i) {
        h.advance(0.05);
        ASSERT_FALSE(backend.held().empty());
        backend.release(0);
    }
    h.advance(0.05);
    ASSERT_EQ(backend.held().size(), 1u);
    EXPECT_NE(backend.held()[0].what.find("lovak/profilkep/1/1"), std::string::npos);
    // The offer in slot 1 is now for horse 9, which has no picture.
    json r = offer(1);
    // Same offer number, other horse: slot 1 is filled again for horse 9, so the held answer now
    // belongs to a horse that the slot no longer shows.
    r["lo_id"] = 9;
    h.seed(offerPath(1), r);
    backend.holdAnswers(false);
    h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
    h.advance(3);
    // Must hold before the late answer is let in, otherwise the slot might still be showing the
    // first horse and the test would prove nothing.
    ASSERT_EQ(shown(h, 1, "loidTX"), "9");
    backend.releaseAll();  // the earlier opening's picture record arrives late
    h.advance(3);
    EXPECT_EQ(shown(h, 1, "loidTX"), "9");
    EXPECT_FALSE(h.node(slot(1) + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC").visible());
}

TEST(MyOffersWalk, ReopeningBlanksEverySlotAtOnceAndBringsTheListToItsTop) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 35, 35);
    openList(h);
    h.advance(4);
    ASSERT_EQ(shownEntries(h), range(35, 6));
    // Moves the list well away from its top first, so that finding it at 0 later shows that
    // reopening brought it back.
    h.app().shell().slide(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA").raw(), 0, -3000);
    h.advance(1);
    h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
    // Checked with no time passed since the call: the old offers must be gone before the first
    // answer of the new walk arrives, or they would stay visible meanwhile.
    for (int m = 1; m <= 30; ++m) {
        EXPECT_FALSE(h.node(slot(m)).visible()) << m;
        EXPECT_EQ(shown(h, m, "PROFIL_IMG.nevTX"), "") << m;
    }
    EXPECT_TRUE(list(h).u_e_lo_ajanlat_lista_process());
    h.advance(4);
    EXPECT_DOUBLE_EQ(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA").y(), 0);
    EXPECT_EQ(shownEntries(h), range(35, 6));
    EXPECT_FALSE(list(h).u_e_lo_ajanlat_lista_process()) << "off after the 30th slot";
}

// Dragged to its end, the last slot's state (the bottom of its card) stands
// clear of the footer, at both sizes.
TEST(MyOffersWalk, TheLastSlotsStateCanBeDraggedAboveTheFooter) {
    struct Case {
        double width, height;
        int offers;
    };
    for (const Case c : {Case{720, 1280, 2}, Case{720, 1280, 6}, Case{1080, 2340, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.offers << " offers");
        Harness h({.width = c.width, .height = c.height});
        const std::string uid = signedInBuyer(h);
        seedOffers(h, uid, c.offers, c.offers);
        openList(h);
        h.advance(4);
        // Two drags for each offer, so that the number grows with the list and is meant to reach
        // its end whatever the length.
        testkit::dragUp(h, 2 * c.offers);
        const double footerTop = h.node("FOOTER_MC").stageBounds().y;
        const std::string last = slot(c.offers) + ".";
        // A blank state would make the position check below meaningless, so there must be a text
        // to measure.
        EXPECT_FALSE(shown(h, c.offers, "biralatTX").empty());
        EXPECT_LE(h.node(last + "biralatTX").stageBounds().bottom(), footerTop);
    }
}

TEST(MyOffersWalk, AFingerOnASlotDragsTheListWithinItsBounds) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    seedOffers(h, uid, 30, 30);
    openList(h);
    h.advance(4);
    const std::string holder = "U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA";
    // The finger starts low on the screen to leave room for 400 upwards, and in the middle so that
    // it lands on a slot.
    const double x = h.scene().width() / 2, y = h.scene().height() * 0.7;
    h.press(x, y);
    h.move(x, y - 400);
    // Time passes while the finger is still down, so that the list can follow it before the
    // release.
    h.advance(0.6);
    h.release(x, y - 400);
    const double scrolled = h.node(holder).y();
    EXPECT_LT(scrolled, 0) << "the list followed the finger up";
    // Pulled down past its top, it stops at 0.
    h.press(x, y - 400);
    // The pull is 800 downwards against 400 up before, more than enough to pass the top; the list
    // must stop at 0 and not follow further.
    h.move(x, y + 400);
    h.advance(0.6);
    h.release(x, y + 400);
    EXPECT_DOUBLE_EQ(h.node(holder).y(), 0);
    // Reopening brings it back to the top and zeroes the drag.
    h.press(x, y);
    h.move(x, y - 400);
    h.advance(0.6);
    h.release(x, y - 400);
    // The list stands scrolled from the third drag when it is reopened, so both the return to the
    // top and the cleared drag state are put to the test.
    h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node(holder).y(), 0);
    EXPECT_FALSE(h.app().shell().drag("u_e_l_ajim").mouse_down);
}

}  // namespace
