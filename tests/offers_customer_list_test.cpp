// The staff customer list: its walk over the stored customers, the search
// rules, the rows' marks, late answers and hostile records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/offers/customer_rows.hpp"
#include "tests/offers_customer_scene.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::backend::Json;
using hb::testkit::Harness;
using namespace hb::testkit::customers;
using hb::app::offers::CustomerFilter;
using hb::app::offers::passesCustomerFilter;
using Names = std::vector<std::string>;

// ------------------------------------------------------------------ search rules

struct SearchCase {
    const char* what;
    CustomerFilter filter;
    const char* text;
    // Plain Json instead of the profile type, so that a case can hold missing keys, wrong types or
    // no object at all.
    Json record;
    bool passes;
};

TEST(CustomerSearch, NameLowerCasedEmailAndPhoneAsStoredAccentsKept) {
    // This record also carries a lower-cased user_search_name, but the cases with the number 12
    // and the Cyrillic name have user_name alone and still match, so the name search does not
    // depend on that key.
    const Json anna = profileOf(1, {"KOVÁCS Anna", "Anna.Kovacs@Menes.test", "+36 30 123 4567"}).toJson();
    const SearchCase cases[] = {
        {"all, whatever the text", CustomerFilter::All, "nincs ilyen", anna, true},
        {"name in small letters", CustomerFilter::Name, "kovács", anna, true},
        {"name typed in capitals", CustomerFilter::Name, "ANNA", anna, true},
        {"accented capital found in small", CustomerFilter::Name, "á", anna, true},
        {"no accent does not find an accented letter", CustomerFilter::Name, "kovacs", anna, false},
        {"name inside a word", CustomerFilter::Name, "vács a", anna, true},
        {"trailing blank needs the blank", CustomerFilter::Name, "anna ", anna, false},
        {"empty text passes", CustomerFilter::Name, "", anna, true},
        {"e-mail in small letters covers a stored capital", CustomerFilter::Email, "anna.kovacs", anna, false},
        {"e-mail typed in capitals is lower-cased too", CustomerFilter::Email, "ANNA", anna, false},
        {"e-mail part without capitals", CustomerFilter::Email, "enes.test", anna, true},
        {"the name is not searched by e-mail", CustomerFilter::Email, "kov", anna, false},
        {"phone part", CustomerFilter::Phone, "30 123", anna, true},
        {"phone with the blank left out", CustomerFilter::Phone, "30123", anna, false},
        {"empty text passes the phone filter", CustomerFilter::Phone, "", anna, true},
        {"a name stored as a number is searched as its text", CustomerFilter::Name, "1",
         Json{{"user_name", 12}, {"user_email", "x@y.test"}}, true},
        {"an e-mail stored as an object finds no address", CustomerFilter::Email, "x@y",
         Json{{"user_email", {{"a", 1}}}}, false},
        {"a missing phone passes only the empty text", CustomerFilter::Phone, "", Json::object(), true},
        {"a missing phone finds no digits", CustomerFilter::Phone, "3", Json::object(), false},
        {"a record that is no object", CustomerFilter::Name, "a", Json("Kovács Anna"), false},
        {"Cyrillic capitals", CustomerFilter::Name, "жанна", Json{{"user_name", "ЖАННА Петрова"}}, true},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(passesCustomerFilter(c.record, c.filter, c.text), c.passes) << c.what;
}

// The same rules, through the list's search panel.
TEST(CustomerSearch, ThePanelFiltersTheListedCustomers) {
    Harness h;
    storeCustomer(h, 1, {"Kovács Anna", "anna@menes.test", "+36 30 111 1111"});
    // The capitals in this address are needed below: "menes" finds customer 1 but not this one,
    // and "odon" finds nobody.
    storeCustomer(h, 2, {"Szabó Ödön", "Odon@Menes.test", "+36 70 222 2222"});
    storeCustomer(h, 3, {"Anna Müller", "mueller@gestuet.test", "+49 151 333"});
    signInStaff(h);
    openCustomerList(h);
    // Stops here if the unfiltered list is not complete, as the filtered results would then say
    // little. The order is that of the customer numbers, not of the alphabet.
    ASSERT_EQ(shownNames(h), (Names{"Kovács Anna", "Szabó Ödön", "Anna Müller"}));

    struct Case {
        int choice;
        std::string text;
        Names names;
    };
    const Case cases[] = {
        {1, "anna", {"Kovács Anna", "Anna Müller"}},
        {1, "ÖDÖN", {"Szabó Ödön"}},
        {1, "odon", {}},
        {2, "odon", {}},
        {2, "menes", {"Kovács Anna"}},
        {2, "MENES", {"Kovács Anna"}},
        {2, "dom", {}},
        {3, "+49", {"Anna Müller"}},
        {3, "", {"Kovács Anna", "Szabó Ödön", "Anna Müller"}},
    };
    // The searches follow each other in one session, so each must start from all stored customers
    // again: after "dom" has left no row, "+49" still finds Anna Müller.
    for (const Case& c : cases) {
        search(h, c.choice, c.text);
        EXPECT_EQ(shownNames(h), c.names) << "choice " << c.choice << " \"" << c.text << "\"";
    }
    // The side menu always opens it unfiltered again, the search text kept.
    openCustomerList(h);
    EXPECT_EQ(shownNames(h).size(), 3u);
    // The last search in the table was for the empty text, so empty is also what a kept text
    // gives.
    EXPECT_EQ(h.app().offers().ugyfel_kereso_text(), "");
    EXPECT_TRUE(h.app().offers().ugyfel_kereso_szuro_Osszes());
}

TEST(CustomerSearch, ASearchBeforeTheInputWasTappedLooksForThePlaceholder) {
    Harness h;
    storeCustomer(h, 1, {"Kovács Anna", "anna@menes.test", "1"});
    // Named so that a search for the placeholder has something to find; the other customer shows
    // that a filter was applied at all.
    storeCustomer(h, 2, {"keresendő szöveg kft.", "kft@menes.test", "2"});
    signInStaff(h);
    openCustomerList(h);
    h.tap(std::string(kList) + "SEARCH_BT_MC.BT");
    h.advance(0.6);
    h.tap(std::string(kList) + "KERESO_SZURO_1.BT");
    h.advance(0.6);
    // search() is not used here because it taps and fills the input, which would remove the
    // placeholder this test is about.
    h.tap(std::string(kList) + "KERESO_INPUT_MC.SEARCH_BT.BT");
    h.advance(1.0);
    EXPECT_EQ(shownNames(h), (Names{"keresendő szöveg kft."}));
}

// ------------------------------------------------------------------ the walk

TEST(CustomerWalk, EndsAtTheFirstGapAndAfterTheHundredthRow) {
    struct Case {
        const char* what;
        int stored;
        int gapAt;  // 0: none
        std::size_t rows;
        // The number the walk stood at when it ended. At a gap it is one past the rows, since the
        // empty answer is what ends the walk: 2 rows, last read 3. At the full list it equals the
        // rows, 100, because no further read follows.
        double lastRead;
    };
    const Case cases[] = {
        {"no customer 1", 0, 0, 0, 1},
        {"a gap at 3 hides those after it", 6, 3, 2, 3},
        {"150 customers: 100 rows, 101 never read", 150, 0, 100, 100},
    };
    for (const Case& c : cases) {
        Harness h;
        // Numbers start at 1, so a gapAt of 0 never matches and every customer is stored.
        for (int n = 1; n <= c.stored; ++n)
            if (n != c.gapAt) storeCustomer(h, n, {"Vevő " + std::to_string(n), "v@x.test", "1"});
        signInStaff(h);
        // Longer than the usual second, because the walk asks for one customer after another and
        // has up to 100 answers to wait for.
        openCustomerList(h, 3.0);
        const Names names = shownNames(h);
        EXPECT_EQ(names.size(), c.rows) << c.what;
        // front() and back() of an empty vector are undefined, and the first case has no rows.
        if (!names.empty()) {
            EXPECT_EQ(names.front(), "Vevő 1") << c.what;
            EXPECT_EQ(names.back(), "Vevő " + std::to_string(c.rows)) << c.what;
        }
        EXPECT_DOUBLE_EQ(h.app().offers().ugyfel_lista_load_id(), c.lastRead) << c.what;
        EXPECT_DOUBLE_EQ(h.app().offers().ugyfel_lista_mc_load_num(), static_cast<double>(c.rows)) << c.what;
    }
}

TEST(CustomerWalk, TheRowShowsTheRecordAndItsOfferMark) {
    Harness h;
    storeCustomer(h, 1, {"Kovács Anna", "anna@menes.test", "+36 30 111", "de", true});
    storeCustomer(h, 2, {"Szabó Ödön", "odon@menes.test", "+36 70 222", "fr", false});
    // Turned into Json first because the profile type holds the flag as a bool and could not carry
    // the text set on the next line.
    auto third = profileOf(3, {"Nagy Éva", "eva@menes.test", "3", "en"}).toJson();
    third["user_enable_buy"] = "true";  // a text, not the flag
    h.seed("ugyfel_lista/3", third);
    signInStaff(h);
    openCustomerList(h);

    struct Case {
        int row;
        const char* id;
        const char* lang;
        bool tick;
    };
    // Row 2 has the language "fr", which gives an empty text instead of "FR". Row 3 has "true" as
    // text and must look like a customer without the right to offer.
    for (const Case& c : {Case{1, "1", "DE", true}, Case{2, "2", "", false}, Case{3, "3", "EN", false}}) {
        const std::string r = row(c.row);
        EXPECT_EQ(h.node(r + "TEXTS.idTX").text(), c.id);
        EXPECT_EQ(h.node(r + "TEXTS.langTX").text(), c.lang) << "row " << c.row;
        EXPECT_EQ(h.node(r + "pipa_kor.icon_pipa").visible(), c.tick) << "row " << c.row;
        EXPECT_EQ(h.node(r + "pipa_kor.icon_x").visible(), !c.tick) << "row " << c.row;
        EXPECT_FALSE(h.node(r + "pipa_kor.icon_euro").visible());
        // The colour is a second sign of the same flag, so it has to change together with the
        // icons: one colour with the tick, the other with the cross.
        const auto tint = h.node(r + "pipa_kor.FACE").raw().tint();
        EXPECT_EQ(tint.color, c.tick ? hb::ui::Color::rgb(0x027a63) : hb::ui::Color::rgb(0xcc0000)) << "row " << c.row;
    }
    EXPECT_EQ(h.node(row(1) + "TEXTS.emailTX").text(), "anna@menes.test");
    EXPECT_EQ(h.node(row(2) + "TEXTS.telefonTX").text(), "+36 70 222");
}

TEST(CustomerWalk, AnswersOfAnEarlierWalkAddNoRow) {
    Harness h;
    for (int n = 1; n <= 4; ++n) storeCustomer(h, n, {"Vevő " + std::to_string(n), "v@x.test", "1"});
    signInStaff(h);
    auto& backend = h.backend();
    // Set before the list opens, so that the very first read is caught.
    backend.holdAnswers(true);
    openCustomerList(h, 0.1);
    // Without a held read there would be no late answer, and the test would pass without testing
    // anything.
    ASSERT_FALSE(backend.held().empty());
    // A second opening while the first walk's read of customer 1 is held.
    openCustomerList(h, 0.1);
    // Holding must end before the release: each answer leads to the next read, and with holding
    // still on the new walk would stick at customer 2.
    backend.holdAnswers(false);
    backend.releaseAll();
    h.advance(2.0);
    // Both walks asked for customer 1. If the answer to the first walk were accepted, "Vevő 1"
    // would appear twice.
    EXPECT_EQ(shownNames(h), (Names{"Vevő 1", "Vevő 2", "Vevő 3", "Vevő 4"})) << "each customer once";
}

TEST(CustomerWalk, TheFilterButtonStopsTheWalkAndKeepsTheRows) {
    Harness h;
    for (int n = 1; n <= 5; ++n) storeCustomer(h, n, {"Vevő " + std::to_string(n), "v@x.test", "1"});
    signInStaff(h);
    auto& backend = h.backend();
    backend.holdAnswers(true);
    openCustomerList(h, 0.1);
    backend.release(0);  // customer 1 answers
    // Gives the walk time to take the answer and ask for the next customer, whose read is then the
    // one at index 0.
    h.advance(0.1);
    backend.release(0);  // customer 2
    h.advance(0.1);
    // Pressed while the read of customer 3 is held. Its answer comes with releaseAll() below and
    // must neither add a row nor restart the walk.
    h.tap(std::string(kList) + "SEARCH_BT_MC.BT");
    backend.holdAnswers(false);
    backend.releaseAll();
    h.advance(2.0);
    EXPECT_EQ(shownNames(h), (Names{"Vevő 1", "Vevő 2"}));
    EXPECT_FALSE(h.app().offers().ugyfelo_lista_load_process());
}

TEST(CustomerWalk, NothingIsReadWithoutAStaffGrant) {
    Harness h;
    // A customer is stored so that the empty list cannot come from an empty database.
    storeCustomer(h, 1, {"Kovács Anna", "anna@menes.test", "1"});
    hb::testkit::enterWithStaffButtons(h, true);  // the staff view, but no grant behind it
    openCustomerList(h);
    EXPECT_TRUE(shownNames(h).empty());
}

// ------------------------------------------------------------------ hostile records

TEST(CustomerWalk, HostileRecordsShowAsTextOrEmptyAndTheWalkGoesOn) {
    const std::string huge(10000, 'W');
    Json nested = "mély";
    // Each turn wraps the value in one more object, so the text "mély" ends up 25 levels deep.
    for (int i = 0; i < 25; ++i) nested = Json{{"x", nested}};
    struct Case {
        const char* what;
        Json record;
        std::string name;  // as the row shows it
        std::string id;
    };
    // Whatever is not an object still makes a row, with empty texts, because it exists and so is
    // no gap. Inside an object, a value that is not text is shown as its text: 7 as "7", the
    // nested one as its dump.
    const Case cases[] = {
        {"a text instead of a record", Json("Kovács Anna"), "", ""},
        {"an array", Json::array({1, 2, 3}), "", ""},
        {"a number", Json(42), "", ""},
        {"keys of other types", Json{{"user_name", 7}, {"user_ugyfel_id", 2}, {"user_enable_buy", "igen"}}, "7", "2"},
        {"10 000 characters", Json{{"user_name", huge}, {"user_ugyfel_id", "abc"}}, huge, "abc"},
        {"emoji and path marks", Json{{"user_name", "🐎 Ló/.#$[]"}, {"user_ugyfel_id", "1/2"}}, "🐎 Ló/.#$[]", "1/2"},
        {"deep nesting", Json{{"user_name", nested}, {"user_email", nested}}, nested.dump(), ""},
    };
    for (const Case& c : cases) {
        Harness h;
        h.seed("ugyfel_lista/1", c.record);
        // A good customer after the bad one shows that the walk went on past it.
        storeCustomer(h, 2, {"Utána", "u@x.test", "2"});
        signInStaff(h);
        openCustomerList(h);
        EXPECT_EQ(shownNames(h), (Names{c.name, "Utána"})) << c.what;
        EXPECT_EQ(h.node(row(1) + "TEXTS.idTX").text(), c.id) << c.what;
        // None of the records holds a true flag, "igen" included, so the cross is right for all of
        // them.
        EXPECT_TRUE(h.node(row(1) + "pipa_kor.icon_x").visible()) << c.what;
        // The row opens the record at the number it was read at.
        h.tap(row(1) + "BT");
        h.advance(0.7);
        // The id shown is no guide to the record: the case with id "2" is stored at 1, and opening
        // by that id would bring up "Utána" instead of "7".
        EXPECT_TRUE(h.node("A_UGYFEL_ADATLAP_MC").inView()) << c.what;
        EXPECT_EQ(h.node(field("TX_displayname")).text(), c.record.is_object() ? c.name : "") << c.what;
    }
}

}  // namespace
