// The seven id counters: what each loader does with a present, missing or
// unreadable record, the savers' {idn} writes that never lower a counter, and
// the routine that gives out numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/counters.hpp"
#include "app/common/builder.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::app::accounts::Accounts;
using hb::testkit::CounterCopy;
using hb::testkit::Harness;
using Json = nlohmann::json;

// What a loader does when the read fails or the record is damaged. Banner and Silent both leave
// the field as it was and differ only in the error banner; FieldZero sets the field to 0 and shows
// no banner.
enum class Failed { Banner, Silent, FieldZero };

// The horse whose offers the per-horse counter counts, unless a case says otherwise.
constexpr double kHorse = 7;

// A loader run as its caller runs it, for `horse` where it counts a horse's offers.
using Loader = void (*)(Accounts& a, double horse);
// Turns a loader that takes no argument into a plain function of the Loader type, so that all
// counters fit one table; the horse is ignored.
template <void (Accounts::*load)()>
void loads(Accounts& a, double) {
    (a.*load)();
}
void loadsOffers(Accounts& a, double) { a.LOAD_AJANLAT_ID(); }
void loadsOffersOfHorse(Accounts& a, double horse) { a.LOAD_LO_ID_AJANLAT_ID(horse); }

// The saver run with `value` as what it writes: the staff-slot saver takes
// the slot given out; the others write a copy the application set before.
using Saver = void (*)(Harness& h, double horse, double value);
// The saver takes no argument, so the number has to be in the copy it reads before it is called.
// `source` is that copy, which need not be the field the test checks afterwards.
template <CounterCopy source, void (Accounts::*save)()>
void savesCopy(Harness& h, double, double value) {
    hb::testkit::presetCounterCopy(h, source, value);
    (h.app().accounts().*save)();
}
void savesOffersOfHorse(Harness& h, double horse, double value) {
    hb::testkit::presetCounterCopy(h, CounterCopy::elado_lo_ID_ajanlat_ID, value);
    h.app().accounts().SAVE_LO_ID_AJANLAT_ID(horse);
}
void savesStaffSlot(Harness& h, double, double slot) { h.app().accounts().SAVE_ADMIN_LISTA_ID(slot); }

// One row of the table the tests run over: where the counter is stored, how to load and save it,
// which field shows the result, and how it answers a missing or unreadable record.
struct Counter {
    const char* name;
    const char* path;  // for horse kHorse and user "u1" signed in
    Loader load;
    Saver save;
    double (Accounts::*field)() const;
    // Used to give the field a known start. It can differ from what the saver reads: the customer
    // saver writes ugyfel_id, while its field is ugyfel_lista_id.
    CounterCopy copy;  // the field's own
    Failed failed;
    // A record that is simply not there is no failure: the field becomes 0 when this is true and
    // keeps its value when false, and no banner shows either way.
    bool missingIsZero;
};

// The last two rows, the counters kept per horse and per buyer, are the ones that fall to 0 both
// for a missing record and for a failed read. Their paths hold kHorse and "u1" written out, so a
// change to either constant must be made here too.
const std::vector<Counter> kCounters{
    {"staff-grant slots", "ids/admin_lista_id", loads<&Accounts::LOAD_ADMIN_LISTA_ID>, savesStaffSlot,
     &Accounts::admin_lista_id, CounterCopy::admin_lista_id, Failed::Banner, false},
    {"customers", "ids/ugyfel_lista_id", loads<&Accounts::LOAD_UGYFEL_LISTA_ID>,
     savesCopy<CounterCopy::ugyfel_id, &Accounts::SAVE_UGYFEL_LISTA_ID>, &Accounts::ugyfel_lista_id,
     CounterCopy::ugyfel_lista_id, Failed::Banner, false},
    {"horses", "ids/uj_lo_id", loads<&Accounts::LOAD_UJ_LO_ID>, savesCopy<CounterCopy::uj_lo_ID, &Accounts::SAVE_UJ_LO_ID>,
     &Accounts::uj_lo_ID, CounterCopy::uj_lo_ID, Failed::Silent, false},
    {"sale catalogue", "ids/elado_lo_katszam_id", loads<&Accounts::LOAD_ELADO_LO_KATSZAM_ID>,
     savesCopy<CounterCopy::elado_lo_katszam_ID, &Accounts::SAVE_ELADO_LO_KATSZAM_ID>, &Accounts::elado_lo_katszam_ID,
     CounterCopy::elado_lo_katszam_ID, Failed::Silent, false},
    {"offers", "ids/ajanlat_id", loadsOffers,
     savesCopy<CounterCopy::elado_lo_ajanlat_ID, &Accounts::SAVE_AJANLAT_ID>, &Accounts::elado_lo_ajanlat_ID,
     CounterCopy::elado_lo_ajanlat_ID, Failed::Silent, false},
    {"offers per horse", "ids/lo_id_ajanlat_id/7", loadsOffersOfHorse, savesOffersOfHorse,
     &Accounts::elado_lo_ID_ajanlat_ID, CounterCopy::elado_lo_ID_ajanlat_ID, Failed::FieldZero, true},
    {"offers per buyer", "users/u1/ajanlatom_id", loads<&Accounts::LOAD_USER_ID_AJANLAT_ID>,
     savesCopy<CounterCopy::user_ajanlat_ID, &Accounts::SAVE_USER_ID_AJANLAT_ID>, &Accounts::user_ajanlat_ID,
     CounterCopy::user_ajanlat_ID, Failed::FieldZero, true},
};

// One started application with user "u1" signed in.
struct Device {
    // The user id is set last, after the start and its first 0.1 s have run. The per-buyer
    // counter's path is built from it.
    Device() {
        h.start();
        h.advance(0.1);
        hb::testkit::presetUserId(h, "u1");
    }
    Accounts& accounts() { return h.app().accounts(); }
    void presetCopy(CounterCopy copy, double value) { hb::testkit::presetCounterCopy(h, copy, value); }
    // The banner slides in within 0.5 s of a report.
    bool bannerAfterMove() {
        h.advance(0.6);
        return h.node("ERROR_MC").inView();
    }
    Harness h;
};

// How a stored counter record is met when the loader runs.
enum class Stored { Present, Missing, NotIssued, Fraction, Text, NoIdn, PlainValue, Beyond, Negative };
struct Situation {
    const char* what;
    Stored stored;
};
// Seven of the nine are failures: one read that never starts and six records that are there but
// hold no usable number.
const std::vector<Situation> kSituations{
    {"idn 57", Stored::Present},       {"no record", Stored::Missing},   {"read not issued", Stored::NotIssued},
    {"idn 1.5", Stored::Fraction},     {"idn \"57\"", Stored::Text},     {"no idn key", Stored::NoIdn},
    {"a plain 57", Stored::PlainValue}, {"idn 2^53", Stored::Beyond},    {"idn -3", Stored::Negative},
};

// No value means no record; the tests seed that as a JSON null, which removes what is stored at
// the path.
std::optional<Json> recordFor(Stored s) {
    switch (s) {
        case Stored::Present:
        case Stored::NotIssued:
            // A read that is not issued gets a good record, so the failure can come only from the
            // read.
            return Json{{"idn", 57}};
        case Stored::Missing:
            return std::nullopt;
        case Stored::Fraction:
            return Json{{"idn", 1.5}};
        case Stored::Text:
            // Digits in a string count as damage and are not converted.
            return Json{{"idn", "57"}};
        case Stored::NoIdn:
            return Json{{"masik", 57}};
        case Stored::PlainValue:
            return Json(57);
        case Stored::Beyond:
            // 2^53 is where doubles stop telling neighbouring whole numbers apart: 2^53 + 1 rounds
            // back to 2^53, so a counter could no longer be raised by one.
            return Json{{"idn", 9007199254740992.0}};
        case Stored::Negative:
            return Json{{"idn", -3}};
    }
    return std::nullopt;
}

// Runs 7 counters against 9 situations, each on an application of its own, so no field, banner or
// log line carries over from one pair to the next.
TEST(IdCounterLoaders, EachCounterMeetsPresentMissingAndUnreadableRecordsAsItsTableSays) {
    for (const Counter& c : kCounters) {
        for (const Situation& s : kSituations) {
            SCOPED_TRACE(std::string(c.name) + ", " + s.what);
            Device d;
            const auto record = recordFor(s.stored);
            d.h.seed(c.path, record ? *record : Json(nullptr));
            // 5 is neither the stored 57 nor 0, so the field afterwards tells apart a value that
            // was kept, loaded or zeroed.
            d.presetCopy(c.copy, 5);
            if (s.stored == Stored::NotIssued) d.h.backend().failNextRead(hb::backend::Path::parse(c.path));
            // Only the read's answer is let through, so what follows a present
            // record (the customer counter's registration) does not hide the field.
            d.h.backend().holdAnswers(true);
            c.load(d.accounts(), kHorse);
            // Taken before anything is released, so it shows just what the loader itself asked
            // for.
            const auto held = d.h.backend().held();
            if (s.stored == Stored::NotIssued) {
                // With no read under way there is no answer to wait for. The loop is not run here,
                // so the field checked below must already be settled when the loader returns.
                EXPECT_TRUE(held.empty());
            } else {
                // An assertion that stops the test, because held[0] is read next. It also holds
                // the loader to a single read.
                ASSERT_EQ(held.size(), 1u);
                EXPECT_EQ(held[0].what, std::string("read ") + c.path);
                // Holding stays switched on, so the answers to any later requests keep waiting
                // while the loop settles.
                d.h.backend().release(0);
                d.h.settle();
            }

            // The expectation starts from "field kept, no banner", and the branches change only
            // what differs.
            double expectedField = 5;
            bool expectBanner = false;
            if (s.stored == Stored::Present) {
                expectedField = 57;
            } else if (s.stored == Stored::Missing) {
                expectedField = c.missingIsZero ? 0 : 5;
            } else {
                // A staff-slot counter with idn 1.5 keeps 5 and shows the banner; the per-horse
                // counter with the same record goes to 0 without one.
                expectedField = c.failed == Failed::FieldZero ? 0 : 5;
                expectBanner = c.failed == Failed::Banner;
                EXPECT_EQ(d.h.db(c.path), record) << "a failed read starts nothing that writes the counter";
                // The log line speaks of a damaged record, so it is expected only where a record
                // was really read.
                if (s.stored != Stored::NotIssued) {
                    bool named = false;
                    for (const std::string& line : d.h.logLines())
                        named = named || line.find(std::string(c.path) + ": damaged counter") != std::string::npos;
                    EXPECT_TRUE(named) << "a log line names the damaged counter's path";
                }
            }
            // The field is compared first, because looking for the banner moves the clock.
            EXPECT_EQ((d.accounts().*c.field)(), expectedField);
            EXPECT_EQ(d.bannerAfterMove(), expectBanner);
        }
    }
}

// These ids cannot form a path segment: a horse number that is not whole, an empty user, a user
// with a slash. Both loaders belong to the FieldZero kind and treat this like a failed read, so
// the 5 set before becomes 0.
TEST(IdCounterLoaders, ABadSegmentInThePerHorseOrPerBuyerPathGivesZeroAndNoBanner) {
    struct Case {
        const char* what;
        double horse;
        const char* uid;
        Loader load;
        double (Accounts::*field)() const;
        CounterCopy copy;
    };
    const Case cases[] = {
        {"horse 1.5", 1.5, "u1", loadsOffersOfHorse, &Accounts::elado_lo_ID_ajanlat_ID,
         CounterCopy::elado_lo_ID_ajanlat_ID},
        {"horse NaN", std::nan(""), "u1", loadsOffersOfHorse, &Accounts::elado_lo_ID_ajanlat_ID,
         CounterCopy::elado_lo_ID_ajanlat_ID},
        {"no user", kHorse, "", loads<&Accounts::LOAD_USER_ID_AJANLAT_ID>, &Accounts::user_ajanlat_ID,
         CounterCopy::user_ajanlat_ID},
        {"user with a slash", kHorse, "u1/x", loads<&Accounts::LOAD_USER_ID_AJANLAT_ID>, &Accounts::user_ajanlat_ID,
         CounterCopy::user_ajanlat_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device d;
        // Replaces the "u1" that Device signed in. In the horse cases it is "u1" again, so only
        // the horse is at fault there.
        hb::testkit::presetUserId(d.h, c.uid);
        d.presetCopy(c.copy, 5);
        c.load(d.accounts(), c.horse);
        d.h.settle();
        EXPECT_EQ((d.accounts().*c.field)(), 0);
        EXPECT_FALSE(d.bannerAfterMove());
    }
}

namespace {

// The count text of the horse list's "all" filter, where the horse counter's
// loader writes it.
constexpr const char* kHorseCount = "LOVAK_LISTA_MC.LO_LISTA_NULL.LISTA_SZURO_1.numTX";

// Whether the horse list draws its first filter button (its caption); until
// its subsystem draws the page, the page is empty and the button is not there.
bool horseListDrawn(Harness& h) { return h.exists("LOVAK_LISTA_MC.LO_LISTA_NULL.LISTA_SZURO_1.szuroTX"); }

}  // namespace

// Covers the time before the list draws its controls: the loader must cope with a missing text
// node and still set its field. Once the list is drawn this case cannot arise, and the test skips
// itself.
TEST(IdCounterLoaders, WithoutTheHorseListsCountTextTheHorseCounterSetsOnlyItsField) {
    Device d;
    if (horseListDrawn(d.h)) GTEST_SKIP() << "the horse list is drawn, with its count text";
    d.h.seed("ids/uj_lo_id", {{"idn", 57}});
    d.accounts().LOAD_UJ_LO_ID();
    d.h.settle();
    EXPECT_EQ(d.accounts().uj_lo_ID(), 57);
    EXPECT_FALSE(d.h.exists(kHorseCount)) << "the loader draws nothing itself";
}

// The steps build on each other: the first load puts 57 in the text and the field, and the later
// ones show that a missing, damaged or failed read leaves that 57 standing.
TEST(IdCounterLoaders, TheHorseCounterShowsItsCountInTheHorseList) {
    Device d;
    // In place of the list's drawing while its page is empty; once the list
    // draws its controls, the count text must be there where the loader writes.
    if (!horseListDrawn(d.h)) {
        auto& list = *d.h.app().shell().screens().LOVAK_LISTA_MC;
        hb::app::build::label(hb::app::build::ensurePath(list, "LO_LISTA_NULL.LISTA_SZURO_1"), "numTX", {0, 0, 80, 30},
                              "");
    }
    // Stops the test here, as the steps below read the node's text.
    ASSERT_TRUE(d.h.exists(kHorseCount)) << "the horse list has no count text where the loader writes";
    d.h.seed("ids/uj_lo_id", {{"idn", 57}});
    d.accounts().LOAD_UJ_LO_ID();
    d.h.settle();
    EXPECT_EQ(d.h.node(kHorseCount).text(), "57");
    EXPECT_EQ(d.accounts().uj_lo_ID(), 57);

    // A null removes the record and 1.5 is damage; the horse counter treats both alike and keeps
    // what it showed.
    for (const Json& unreadable : {Json(nullptr), Json{{"idn", 1.5}}}) {
        SCOPED_TRACE(unreadable.dump());
        d.h.seed("ids/uj_lo_id", unreadable);
        d.accounts().LOAD_UJ_LO_ID();
        d.h.settle();
        EXPECT_EQ(d.h.node(kHorseCount).text(), "57");
        EXPECT_EQ(d.accounts().uj_lo_ID(), 57);
    }
    // The stored number moves to 58 so that it differs from the text; had the failing read got
    // through, the text would show it.
    d.h.seed("ids/uj_lo_id", {{"idn", 58}});
    d.h.backend().failNextRead(hb::backend::Path::parse("ids/uj_lo_id"));
    d.accounts().LOAD_UJ_LO_ID();
    d.h.settle();
    EXPECT_EQ(d.h.node(kHorseCount).text(), "57");
}

// Two ways of asking times four records. The offer counter feeds two places, the position where
// the staff offer list starts loading and the counter's own copy, and both must end on the same
// number.
TEST(IdCounterLoaders, TheOfferCounterAlsoSetsTheStartOfTheStaffOfferList) {
    struct Case {
        const char* what;
        std::optional<Json> stored;
        bool failRead;
        double expected;
    };
    const Case cases[] = {
        {"idn 57", Json{{"idn", 57}}, false, 57},
        {"no record", std::nullopt, false, 9},
        {"read not issued", Json{{"idn", 57}}, true, 9},
        {"idn not whole", Json{{"idn", 57.5}}, false, 9},
    };
    // The two reads of the counter: the offer list's own and the entering's.
    struct Asker {
        // Plain function pointers are enough, since the lambdas below capture nothing and get the
        // harness as an argument.
        const char* who;
        void (*ask)(Harness& h);
    };
    const Asker askers[] = {
        {"the offer list's clearing", [](Harness& h) { h.app().offers().AJANLATOK_GLOBAL_LISTA_CLEAR(); }},
        {"the entering", [](Harness& h) { h.app().accounts().START_App(); }},
    };
    for (const Asker& a : askers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.who) + ", " + c.what);
            Device d;
            d.h.seed("ids/ajanlat_id", c.stored ? *c.stored : Json(nullptr));
            // Both places start at 9, so an expected 9 means "left alone" for each of them, and 57
            // can come only from the record.
            d.h.app().offers().startOfferWalkAt(9);
            d.presetCopy(CounterCopy::elado_lo_ajanlat_ID, 9);
            // The failure is set for this path alone and has to be in place before the asking
            // starts the read.
            if (c.failRead) d.h.backend().failNextRead(hb::backend::Path::parse("ids/ajanlat_id"));
            a.ask(d.h);
            d.h.settle();
            EXPECT_EQ(d.h.app().offers().ajanlatok_global_lista_load_num(), c.expected);
            EXPECT_EQ(d.accounts().elado_lo_ajanlat_ID(), c.expected) << "the counter's copy takes the same number";
        }
    }
}

// A missing customer counter must not be taken for one at 0: without a record nobody is
// registered, while a counter at 0 gives out number 1.
TEST(IdCounterLoaders, TheCustomerCounterRegistersOnlyWhenItsRecordIsThere) {
    {
        SCOPED_TRACE("no counter record");
        Device d;
        d.h.seed("ids/ugyfel_lista_id", nullptr);
        hb::testkit::presetTypedUser(d.h, "Új Ügyfél", "", "");
        d.accounts().LOAD_UGYFEL_LISTA_ID();
        // A whole second goes by, so a registration started by mistake would have time to reach
        // the store before the checks.
        d.h.advance(1);
        EXPECT_EQ(d.h.db("ids/ugyfel_lista_id"), std::nullopt) << "no number is given out";
        EXPECT_EQ(d.h.db("ugyfel_lista"), std::nullopt);
        EXPECT_EQ(d.h.db("users/u1"), std::nullopt);
        EXPECT_FALSE(d.bannerAfterMove());
    }
    {
        SCOPED_TRACE("counter at 0");
        // The counter is not seeded here: the case relies on the record the harness starts with.
        // The block above shows that without one nothing would be registered.
        Device d;
        hb::testkit::presetTypedUser(d.h, "Új Ügyfél", "", "");
        d.accounts().LOAD_UGYFEL_LISTA_ID();
        d.h.settle();
        EXPECT_EQ(d.h.db("ids/ugyfel_lista_id"), Json({{"idn", 1}}));
        // Stops the test when the entry is missing, since the next line reads through the
        // optional.
        ASSERT_TRUE(d.h.db("ugyfel_lista/1"));
        EXPECT_EQ((*d.h.db("ugyfel_lista/1"))["user_name"], "Új Ügyfél");
        EXPECT_TRUE(d.h.db("users/u1/profil"));
    }
}

// The store keeps the larger of the two numbers: writing 12 over 3 gives 12, writing 12 over 20
// leaves 20. The field takes the written number in both cases, so after the second it is lower
// than the store.
TEST(IdCounterSavers, WriteTheirFieldAsIdnAndNeverLowerACounterAnotherWriterRaised) {
    struct Case {
        const char* what;
        std::optional<Json> stored;
        double value;
        Json after;
    };
    const Case cases[] = {
        {"no record: the first number creates it", std::nullopt, 1, Json{{"idn", 1}}},
        {"raised by this writer", Json{{"idn", 3}}, 12, Json{{"idn", 12}}},
        {"another writer went further", Json{{"idn", 20}}, 12, Json{{"idn", 20}}},
    };
    for (const Counter& c : kCounters) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + k.what);
            Device d;
            d.h.seed(c.path, k.stored ? *k.stored : Json(nullptr));
            // Matters for the staff-slot and customer counters, whose savers take the number from
            // elsewhere: the field must then move from 3 to k.value through the save itself. For
            // the others the preset inside the saver's wrapper replaces this 3.
            d.presetCopy(c.copy, 3);
            c.save(d.h, kHorse, k.value);
            // Read before the loop runs: the write shows in the store as soon as the saver
            // returns.
            EXPECT_EQ(d.h.db(c.path), k.after);
            EXPECT_EQ((d.accounts().*c.field)(), k.value) << "the field holds the number the creator gave out";
            d.h.settle();
            // Checked again after the write's answer has arrived, which must not pull the stored
            // 20 into the field.
            EXPECT_EQ((d.accounts().*c.field)(), k.value);
            EXPECT_FALSE(d.bannerAfterMove());
        }
    }
}

// Two groups: every counter while offline, then single savers with an id or a number that cannot
// be written. Unlike the loaders, the per-horse and per-buyer savers do show the banner.
TEST(IdCounterSavers, AWriteThatCannotStartShowsTheBannerAndWritesNothing) {
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(std::string(c.name) + ", offline");
        Device d;
        d.h.seed(c.path, {{"idn", 3}});
        // Goes offline only after the seeding, so there is a stored 3 that must survive.
        d.h.backend().setOnline(false);
        c.save(d.h, kHorse, 12);
        EXPECT_EQ(d.h.db(c.path), Json({{"idn", 3}}));
        EXPECT_TRUE(d.bannerAfterMove());
    }
    struct Case {
        const char* what;
        double horse;
        const char* uid;
        Saver save;
        double value;
        // The nearest parent with a well-formed path. The target itself cannot be looked up when
        // its last segment is the bad part, and comparing the parent also catches a write that
        // landed beside it.
        const char* untouched;
    };
    const Saver perHorse = savesOffersOfHorse;
    const Saver perBuyer = savesCopy<CounterCopy::user_ajanlat_ID, &Accounts::SAVE_USER_ID_AJANLAT_ID>;
    // The first four rows have a bad path with a good number, the last two a good path with a
    // number that is not whole.
    const Case bad[] = {
        {"horse 1.5", 1.5, "u1", perHorse, 12, "ids/lo_id_ajanlat_id"},
        {"horse NaN", std::nan(""), "u1", perHorse, 12, "ids/lo_id_ajanlat_id"},
        {"no user", kHorse, "", perBuyer, 12, "users"},
        {"user with a dot", kHorse, "u1.x", perBuyer, 12, "users"},
        {"field not whole", kHorse, "u1", savesCopy<CounterCopy::uj_lo_ID, &Accounts::SAVE_UJ_LO_ID>, 2.5,
         "ids/uj_lo_id"},
        {"slot not whole", kHorse, "u1", savesStaffSlot, 2.5, "ids/admin_lista_id"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        Device d;
        hb::testkit::presetUserId(d.h, c.uid);
        // Compared with itself rather than with a fixed value, because the harness may have data
        // of its own at these paths.
        const auto before = d.h.db(c.untouched);
        c.save(d.h, c.horse, c.value);
        d.h.settle();
        EXPECT_EQ(d.h.db(c.untouched), before);
        EXPECT_TRUE(d.bannerAfterMove());
    }
}

// The raise happens in the back end and not on a number read earlier, so from 41 the two requests
// get 42 and 43 rather than 42 twice. The callbacks write into `given`, which must outlive the
// settling.
TEST(GivingOutNumbers, EachCallRaisesTheCounterInTheBackEndAndAnswersTheNewNumber) {
    Device d;
    const auto counter = hb::backend::Path::parse("ids/uj_lo_id");
    d.h.seed("ids/uj_lo_id", {{"idn", 41}});
    std::vector<std::int64_t> given;
    // Two numbers asked for before either answer: they still differ.
    ASSERT_TRUE(hb::app::accounts::giveOutNumber(d.h.app(), counter, [&](std::int64_t n) { given.push_back(n); }));
    ASSERT_TRUE(hb::app::accounts::giveOutNumber(d.h.app(), counter, [&](std::int64_t n) { given.push_back(n); }));
    // A caller must not count on the number when giveOutNumber returns; the true it gives says
    // only that the raise has started.
    EXPECT_TRUE(given.empty()) << "the number comes later, on the loop";
    d.h.settle();
    EXPECT_EQ(given, (std::vector<std::int64_t>{42, 43}));
    EXPECT_EQ(d.h.db("ids/uj_lo_id"), Json({{"idn", 43}}));

    // Removes the record. Unlike the customer loader, which stops at a missing counter, giving out
    // a number creates it.
    d.h.seed("ids/uj_lo_id", nullptr);
    ASSERT_TRUE(hb::app::accounts::giveOutNumber(d.h.app(), counter, [&](std::int64_t n) { given.push_back(n); }));
    d.h.settle();
    EXPECT_EQ(given.back(), 1) << "a missing counter starts at 1";
    EXPECT_FALSE(d.bannerAfterMove());
}

// The returned value tells when a failure is found. Offline it is false at once; with a bad idn
// the raise starts, true is returned, and the damage shows only later. In both cases the callback
// never runs, so callers cannot rely on it for cleaning up.
TEST(GivingOutNumbers, ARaiseThatCannotStartOrMeetsABadIdnShowsTheBannerAndGivesNothing) {
    struct Case {
        const char* what;
        Json stored;
        bool online;
        bool started;
    };
    const Case cases[] = {
        {"offline", Json{{"idn", 41}}, false, false},
        {"idn 41.5", Json{{"idn", 41.5}}, true, true},
        {"idn \"41\"", Json{{"idn", "41"}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device d;
        d.h.seed("ids/ajanlat_id", c.stored);
        d.h.backend().setOnline(c.online);
        bool ran = false;
        EXPECT_EQ(hb::app::accounts::giveOutNumber(d.h.app(), hb::backend::Path::parse("ids/ajanlat_id"),
                                                   [&](std::int64_t) { ran = true; }),
                  c.started);
        d.h.settle();
        EXPECT_FALSE(ran);
        // A damaged counter is left as it was found: "41" is neither read as 41 nor replaced by a
        // fresh 1.
        EXPECT_EQ(d.h.db("ids/ajanlat_id"), c.stored);
        EXPECT_TRUE(d.bannerAfterMove());
    }
}

}  // namespace
