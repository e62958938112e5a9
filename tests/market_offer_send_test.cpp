// The send: the three numbers, the offer record and its index entries, the
// new-offer e-mails and their timing, and the form posts kept in the outbox
// where no web site is set.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/offers/offer_records.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/program_run.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using testkit::Harness;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The buyer sends `amount` for horse 7 at `rate`; the send tapped, nothing more.
std::string sendOffer(Harness& h, const char* amount, double rate = 27, const BuyerProfile& p = {}) {
    // After the send tap this helper advances no time itself, so each test chooses the moment at
    // which it looks at the store or the posts. The returned uid is needed to reach the records
    // kept under users/.
    const std::string uid = signedInBuyer(h, p);
    // The horse number is fixed at 7, which is why the horse's counter and index paths in these
    // tests contain a 7.
    openOfferWindow(h, 7, rate, "Villám");
    enterAmount(h, amount);
    tickTerms(h);
    tapSend(h);
    return uid;
}

// Each case starts a harness of its own, so no counter exists yet and the first send must get
// number 1 in all three series: over all offers, for the horse and for the buyer.
TEST(OfferSend, StoresTheOfferUnderFreshNumbersWithTheFiguresTheWindowShowed) {
    struct Case {
        const char* amount;
        double rate;
        BuyerProfile profile;
        double stored, vat, total;
    };
    // 250.5 at 5% gives 12.525; the half goes up to 12.53, so the total is 263.03. The fourth case
    // is a company in an EU member state: no VAT is added, yet its record keeps the horse's 27 as
    // the rate.
    const Case cases[] = {
        {"1000", 27, {}, 1000, 270, 1270},
        {"1001", 27, {}, 1001, 270.27, 1271.27},
        {"250.5", 5, {}, 250.5, 12.53, 263.03},
        {"1000", 27, {.privatePerson = false, .euCompany = true}, 1000, 0, 1000},
        {"1000", 0, {}, 1000, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.rate));
        Harness h;
        const std::string uid = sendOffer(h, c.amount, c.rate, c.profile);
        // Sent before the first pass: the figures are those of the field as it stands.
        h.advance(0.6);
        EXPECT_FALSE(windowOpen(h));
        const auto offer = h.db("elado_ajanlat/1");
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ((*offer)["osszeg_ajanlott"], c.stored);
        EXPECT_EQ((*offer)["osszeg_afa"], c.rate) << "the horse's rate, also when no VAT is charged";
        EXPECT_EQ((*offer)["osszeg_afa_osszege"], c.vat);
        EXPECT_EQ((*offer)["osszeg_osszesen"], c.total);
        EXPECT_EQ(counter(h, "ids/ajanlat_id"), 1);
        EXPECT_EQ(counter(h, "ids/lo_id_ajanlat_id/7"), 1);
        EXPECT_EQ(counter(h, "users/" + uid + "/ajanlatom_id"), 1);
    }
}

// The three counters start at 41, 4 and 2, so the numbers taken are 42, 5 and 3. Because they
// differ, a number written into the wrong record or path would show.
TEST(OfferSend, TheRecordsKeepTheirKeysInOrderWithTheirTypes) {
    Harness h;
    h.seed("ids/ajanlat_id", {{"idn", 41}});
    h.seed("ids/lo_id_ajanlat_id/7", {{"idn", 4}});
    // The account is made apart from the sign-in, because its uid is needed to seed the buyer's
    // own counter before the buyer signs in.
    const std::string uid = makeBuyer(h, {});
    h.seed("users/" + uid + "/ajanlatom_id", {{"idn", 2}});
    signInThroughThePanel(h, kEmail, kPassword);
    // The name holds an emoji and characters that have a meaning in store paths. It must arrive in
    // the record unchanged, as a value.
    openOfferWindow(h, 7, 27, "Villám 🐎 /.#$[]");
    enterAmount(h, "1001");
    tickTerms(h);
    tapSend(h);
    // The looks at 0.05 s and 0.15 s after the tap stand on either side of the 0.1 s at which the
    // record is written.
    h.advance(0.05);
    EXPECT_FALSE(h.db("elado_ajanlat/42").has_value()) << "written 0.1 s after the send";
    h.advance(0.1);

    const auto stored = h.db("elado_ajanlat/42");
    ASSERT_TRUE(stored.has_value());
    const app::offers::OfferRecord record = app::offers::OfferRecord::fromJson(*stored);
    const std::vector<std::string> order{"idn", "lo_id", "lo_nev", "user_nev", "user_ugyfel_id", "user_orszag",
                                         "user_orszagkod", "osszeg_ajanlott", "osszeg_osszesen", "osszeg_afa",
                                         "osszeg_afa_osszege", "ajanlatetel_elfogadva", "ajanlatetel_elutasitva",
                                         "ajanlatetel_uj", "ajanlatetel_datum"};
    // The order is taken from what OfferRecord writes after reading the stored value back. The
    // size check then holds the store to the same number of keys, so a field added to the record
    // must be added to this list too.
    std::vector<std::string> written;
    const auto rewritten = record.toJson();
    for (auto it = rewritten.begin(); it != rewritten.end(); ++it) written.push_back(it.key());
    EXPECT_EQ(written, order);
    EXPECT_EQ(stored->size(), order.size());
    EXPECT_EQ((*stored)["idn"], 42);
    // The comparison with 42 would also accept 42.0, so the integer type is checked separately.
    EXPECT_TRUE((*stored)["idn"].is_number_integer());
    EXPECT_EQ((*stored)["lo_id"], 7);
    EXPECT_EQ((*stored)["lo_nev"], "Villám 🐎 /.#$[]");
    EXPECT_EQ((*stored)["user_nev"], "Kovács Anna");
    EXPECT_EQ((*stored)["user_ugyfel_id"], "17");
    EXPECT_EQ((*stored)["user_orszag"], "Magyarország");
    EXPECT_EQ((*stored)["user_orszagkod"], "HUN");
    EXPECT_EQ((*stored)["ajanlatetel_elfogadva"], false);
    EXPECT_EQ((*stored)["ajanlatetel_elutasitva"], false);
    EXPECT_EQ((*stored)["ajanlatetel_uj"], true);
    EXPECT_EQ((*stored)["ajanlatetel_datum"], "2021.4.1. 9:5:14") << "the moment of the write";

    // Each entry carries its own series' number as idn (5 for the horse, 3 for the buyer), while
    // idn_global 42 leads both to the same offer record.
    const nlohmann::json horseEntry{{"idn", 5}, {"idn_global", 42}, {"lo_id", 7}};
    const nlohmann::json buyerEntry{{"idn", 3}, {"idn_global", 42}, {"lo_id", 7}};
    EXPECT_EQ(h.db("elado_ajanlat_lo_id/7/5"), horseEntry);
    EXPECT_EQ(h.db("users/" + uid + "/ajanlataim/3"), buyerEntry);
    std::vector<std::string> entryOrder;
    const auto entry = app::offers::OfferIndexEntry::fromJson(horseEntry).toJson();
    for (auto it = entry.begin(); it != entry.end(); ++it) entryOrder.push_back(it.key());
    EXPECT_EQ(entryOrder, (std::vector<std::string>{"idn", "idn_global", "lo_id"}));
    // A counter holds the last number given out, not the next free one: 41 becomes 42 with this
    // send.
    EXPECT_EQ(counter(h, "ids/ajanlat_id"), 42);
    EXPECT_EQ(counter(h, "ids/lo_id_ajanlat_id/7"), 5);
    EXPECT_EQ(counter(h, "users/" + uid + "/ajanlatom_id"), 3);
}

// The 27% line and the horse's name are fixed here, so this list fits only an offer sent with
// sendOffer's default rate. Fields is a vector of pairs, so comparing with it checks the order of
// the fields as well as their values.
Fields buyerMail(const std::string& total, const std::string& vat, const std::string& amount) {
    return {{"megszolitas", ""},
            {"email", "info@stud.test"},
            {"email_to", kEmail},
            {"targy", "Köszönjük az ajánlatot!"},
            {"uzenet", "Köszönjük az ajánlatot! Hamarosan értesítjük az jánlata állapotáról!"},
            {"ajanlat", "AJÁNLAT : " + amount + " EUR"},
            {"ajanlat_afa", "ÁFA : 27%"},
            {"ajanlat_afa_osszeg", "ÁFA ÖSSZEG : " + vat + " EUR"},
            {"ajanlat_vegosszeg", "TELJES ÖSSZEG : " + total + " EUR"},
            {"ajanlat_biralat", ""},
            {"lo_nev", "Villám"}};
}

// The looks fall at 0.35 s (nothing yet), 0.45 s (the buyer's mail), 1.35 s (still one) and 1.45 s
// (the staff notice too). The last one, 5 s later, shows that neither post is repeated.
TEST(OfferSend, TheBuyersMailIsPosted04sAndTheStaffNotice14sAfterTheSend) {
    Harness h;
    sendOffer(h, "1001");
    h.advance(0.35);
    EXPECT_TRUE(h.posts().empty());
    h.advance(0.1);
    ASSERT_EQ(h.posts().size(), 1u);
    EXPECT_EQ(h.posts()[0].path, "/air/sendem_e_ajanlat.php");
    EXPECT_EQ(h.posts()[0].fields, buyerMail("1271.27", "270.27", "1001"));
    h.advance(0.9);
    EXPECT_EQ(h.posts().size(), 1u);
    h.advance(0.1);
    ASSERT_EQ(h.posts().size(), 2u);
    // The list is kept in a local so that the reference to its second element stays valid through
    // the checks below.
    const auto posts = h.posts();
    const auto& staff = posts[1];
    EXPECT_EQ(staff.path, "/air/sendem_e_ajanlat_admin.php");
    const Fields expected{{"megszolitas", "ÚJ AJÁNLAT ÉRKEZETT"}, {"email", "info@stud.test"},
                          {"email_to", "staff@stud.test"},       {"targy", "ÚJ AJÁNLAT"},
                          {"uzenet", ""},                        {"ajanlat", "AJÁNLAT : 1001 EUR"},
                          {"ajanlat_afa", "ÁFA : 27%"},          {"ajanlat_afa_osszeg", "ÁFA ÖSSZEG : 270.27 EUR"},
                          {"ajanlat_vegosszeg", "TELJES ÖSSZEG : 1271.27 EUR"}, {"ajanlat_biralat", ""},
                          {"lo_nev", "Villám"}};
    EXPECT_EQ(staff.fields, expected);
    h.advance(5);
    EXPECT_EQ(h.posts().size(), 2u);
}

// A language without texts of its own, here "xx", falls back to Hungarian. The mails write amounts
// in the short form, 1270 EUR, where the window shows 1270.00 EUR.
TEST(OfferSend, TheBuyersMailIsInTheLanguageOfTheStoredProfile) {
    struct Case {
        const char* lang;
        const char* subject;
        const char* amountLine;
        const char* totalLine;
    };
    const Case cases[] = {
        {"en", "Thank you for the offer!", "BID : 1000 EUR", "THE TOTAL AMOUNT : 1270 EUR"},
        {"de", "Danke für das Angebot!", "ZITIEREN : 1000 EUR", "DER GESAMTBETRAG : 1270 EUR"},
        {"xx", "Köszönjük az ajánlatot!", "AJÁNLAT : 1000 EUR", "TELJES ÖSSZEG : 1270 EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Harness h;
        sendOffer(h, "1000", 27, {.language = c.lang});
        // 1.5 s is past both mail times, 0.4 s and 1.4 s, so both posts are there to be read.
        h.advance(1.5);
        ASSERT_EQ(h.posts().size(), 2u);
        EXPECT_EQ(h.posts()[0].field("targy"), c.subject);
        EXPECT_EQ(h.posts()[0].field("ajanlat"), c.amountLine);
        EXPECT_EQ(h.posts()[0].field("ajanlat_vegosszeg"), c.totalLine);
        EXPECT_EQ(h.posts()[1].field("ajanlat"), "AJÁNLAT : 1000 EUR") << "the staff notice is Hungarian";
    }
}

// No counter exists, so the send takes number 1 and meets the record already stored there. The
// write is refused, and everything that would follow from it, the two index entries and both
// mails, must stay away while the error is shown.
TEST(OfferSend, AStoredOfferIsNeverWrittenOverAndThenNoMailGoesOut) {
    Harness h;
    const nlohmann::json earlier{{"idn", 1}, {"lo_nev", "Régi ajánlat"}};
    h.seed("elado_ajanlat/1", earlier);  // the counter says 0: a store put back from an old copy
    const std::string uid = sendOffer(h, "1000");
    h.advance(2.0);
    EXPECT_EQ(h.db("elado_ajanlat/1"), earlier);
    EXPECT_FALSE(h.db("elado_ajanlat_lo_id/7/1").has_value());
    EXPECT_FALSE(h.db("users/" + uid + "/ajanlataim/1").has_value());
    EXPECT_TRUE(h.posts().empty());
    EXPECT_TRUE(h.node("ERROR_MC").inView());

    // The next send takes the next number and stores it.
    openOfferWindow(h);
    enterAmount(h, "900");
    tickTerms(h);
    tapSend(h);
    h.advance(2.0);
    // The refused send used up number 1 and did not give it back, so this offer becomes number 2.
    // The two posts counted next are this offer's alone.
    EXPECT_EQ((*h.db("elado_ajanlat/2"))["osszeg_ajanlott"], 900);
    EXPECT_EQ(h.posts().size(), 2u);
}

// A missing counter counts as 0, but one that holds a text is an error. The window stays open with
// its line, so the buyer's input is not lost with the failed send.
TEST(OfferSend, ADamagedCounterTakesNoNumberAndTheWindowSaysSo) {
    Harness h;
    h.seed("ids/ajanlat_id", {{"idn", "sok"}});
    const std::string uid = sendOffer(h, "1000");
    h.advance(2.0);
    EXPECT_TRUE(windowOpen(h));
    EXPECT_EQ(shown(h, "TX2"), "Az ajánlatot nem sikerült elküldeni, próbáld újra később!");
    EXPECT_FALSE(h.db("elado_ajanlat").has_value());
    // counter() gives 0 for a path with nothing stored. It is not used on the damaged counter,
    // since reading the text "sok" as a number would throw.
    EXPECT_EQ(counter(h, "ids/lo_id_ajanlat_id/7"), 0) << "no number of the three is kept";
    EXPECT_EQ(counter(h, "users/" + uid + "/ajanlatom_id"), 0);
    EXPECT_TRUE(h.posts().empty());
}

// sendOffer has already tapped once, so this is the second tap, with no time advanced by the test
// in between. Two posts are the buyer's mail and the staff notice of a single offer.
TEST(OfferSend, TwoQuickTapsSendOneOffer) {
    Harness h;
    sendOffer(h, "1000");
    tapSend(h);
    h.advance(2.0);
    EXPECT_EQ(counter(h, "ids/ajanlat_id"), 1);
    EXPECT_EQ(h.posts().size(), 2u);
}

// The same offer is sent in two harnesses that differ only in having a web site. What the first
// one's site received is the measure for what the second one kept.
TEST(KeptFormPosts, WithoutASiteTheOutboxKeepsThePostsTheSiteWouldReceive) {
    Harness online;
    Harness kept({.webSite = false});
    for (Harness* h : {&online, &kept}) {
        sendOffer(*h, "1001");
        h->advance(2.0);
    }
    EXPECT_TRUE(kept.posts().empty()) << "nothing left the machine";
    const auto received = online.posts();
    const auto keptPosts = kept.keptPosts();
    ASSERT_EQ(received.size(), 2u);
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(keptPosts.size(), received.size());
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(keptPosts[i].path, received[i].path);
        EXPECT_EQ(keptPosts[i].fields, received[i].fields);
    }
    EXPECT_TRUE(online.keptPosts().empty());

    // The console lists them beside the e-mails, fields in order.
    const auto listed = hb::testing::runProgram(HB_CONSOLE_PROGRAM, {"--data", kept.dataFolder().string(), "outbox"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // find gives the first position of a text, so the comparisons with EXPECT_LT below check the
    // order in the listing: the buyer's post comes before the staff notice.
    const auto at = [&](const std::string& text) { return listed.out.find(text); };
    EXPECT_NE(at("post to: /air/sendem_e_ajanlat.php"), std::string::npos) << listed.out;
    EXPECT_NE(at("post to: /air/sendem_e_ajanlat_admin.php"), std::string::npos);
    EXPECT_LT(at("email_to: anna@buyer.test"), at("ajanlat_vegosszeg: TELJES ÖSSZEG : 1271.27 EUR"));
    EXPECT_LT(at("post to: /air/sendem_e_ajanlat.php"), at("post to: /air/sendem_e_ajanlat_admin.php"));
}

}  // namespace
