// The public sheet's contact block and its X-ray and report buttons: the
// block filled from the contact record at every opening (its title in the
// language of the answer's arrival), the rows handing the dialler and the
// mail client their text as shown, an earlier opening's answer dropped, and
// stored contact records that are not what they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/market/contact_record.hpp"
#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

// The contact block's node path; the row and text names are appended after a dot.
const std::string kBlock = "U_LO_ELADO_ADATLAP.E_L_KAPCSOLAT_MC";

// A complete record: the title has one key per language, the other fields one key for all
// languages. The extra cim key is there to show that a field the block has no row for does no
// harm.
json contact() {
    return {{"focim_hu", "KAPCSOLAT"},
            {"focim_en", "CONTACT"},
            {"focim_de", "KONTAKT"},
            {"kapcsolat_nev", "Kovács Éva"},
            {"telefon_1", "+36 30 123 4567"},
            {"telefon_2", "+36-1-555-0100"},
            {"email_1", "info@lovak.example"},
            {"cim", "not read"}};
}

// A started application with a buyer inside and horses 4 and 5 on sale, two of them so that one
// opening can follow another. No contact record is stored here; a test that wants one has to store
// it before opening a sheet.
struct Sheet {
    Harness h;
    explicit Sheet(const std::string& lang = "hu") {
        h.start();
        testkit::useLanguage(h, lang);
        testkit::enterAsBuyer(h);
        h.seed("lovak/adatlap/4", {{"idn", 4}, {"nev", "Csillag"}, {"elado", true}});
        h.seed("lovak/adatlap/5", {{"idn", 5}, {"nev", "Holdfény"}, {"elado", true}});
    }
    // Opens without letting time pass, which keeps the opening's reads unanswered while a test
    // holds the answers. The number must be one fromStored accepts, as its result is dereferenced
    // at once.
    void openOnly(double number) { h.app().market().openPublicSheet(*app::HorseNumber::fromStored(number)); }
    void open(double number) {
        openOnly(number);
        h.advance(2);
    }
    std::string text(const std::string& part) { return h.node(kBlock + "." + part).text(); }
    // The order is title, name, phone 1, phone 2, e-mail; the expected lists in the tests rely on
    // it.
    std::vector<std::string> texts() {
        return {text("focimTX"), text("nevTX"), text("K_TEL_1.telTX"), text("K_TEL_2.telTX"), text("K_EMAIL.telTX")};
    }
    // What each row handed the system, opened or refused.
    std::vector<std::string> handed() {
        auto& block = h.app().market().publicSheet().contact();
        block.BT_E_L_TEL_1();
        block.BT_E_L_TEL_2();
        block.BT_E_L_EMAIL();
        // Opened links come first and refused ones after them, so the list does not follow the
        // order of the presses. With a line break in phone 1 the result is phone 2, the e-mail,
        // and last the refused phone 1.
        std::vector<std::string> out = h.opened();
        for (const std::string& r : h.refusedLinks()) out.push_back("refused " + r);
        return out;
    }
};

// The same record is shown in three languages: the title changes while the other four texts stay
// as stored.
TEST(SheetContact, TheBlockShowsTheRecordWithItsTitleInTheBuyersLanguage) {
    const std::vector<std::pair<const char*, const char*>> cases = {{"hu", "KAPCSOLAT"}, {"en", "CONTACT"}, {"de", "KONTAKT"}};
    for (const auto& [lang, title] : cases) {
        SCOPED_TRACE(lang);
        Sheet s(lang);
        s.h.seed("app_data/kapcsolat", contact());
        s.open(4);
        EXPECT_EQ(s.texts(), (std::vector<std::string>{title, "Kovács Éva", "+36 30 123 4567", "+36-1-555-0100",
                                                       "info@lovak.example"}));
    }
}

// Calls the three rows directly and compares the links they hand over. Both phone rows use tel:
// and the e-mail row mailto:, followed by the row's text.
TEST(SheetContact, TheRowsHandTheirTextAsShown) {
    struct Case {
        const char* name;
        json record;  // null: none stored
        std::vector<std::string> handed;
    };
    // In "+36 30 123 4567" the three blanks become three %20, while hyphens stay as they are. In
    // the control character case the blank is still written as %20 but the line break is left in
    // place, and that is what the refused link shows. Without a record the rows are empty, so
    // nothing follows the scheme.
    const Case cases[] = {
        {"numbers without blanks", {{"telefon_1", "+36301234567"}, {"telefon_2", "06-1-555-0100"}, {"email_1", "a@b.example"}},
         {"tel:+36301234567", "tel:06-1-555-0100", "mailto:a@b.example"}},
        // A number written in groups reaches the dialler with its blanks written as a link writes them.
        {"a number written in groups", {{"telefon_1", "+36 30 123 4567"}, {"telefon_2", "1"}, {"email_1", "x@y.example"}},
         {"tel:+36%2030%20123%204567", "tel:1", "mailto:x@y.example"}},
        // A line break is no part of a number: the link is refused, not opened changed.
        {"a control character", {{"telefon_1", "+36 30\n123"}, {"telefon_2", "2"}, {"email_1", "z@y.example"}},
         {"tel:2", "mailto:z@y.example", "refused tel:+36%2030\n123"}},
        {"no record: the scheme alone", nullptr, {"refused tel:", "refused tel:", "refused mailto:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        // With null the store stays without a contact record, which is not the same as storing an
        // empty one.
        if (!c.record.is_null()) s.h.seed("app_data/kapcsolat", c.record);
        s.open(4);
        EXPECT_EQ(s.handed(), c.handed);
        EXPECT_TRUE(s.h.node("U_LO_ELADO_ADATLAP").inView()) << "the application stays on the sheet";
    }
}

// Taps go to the place where a row is drawn, so this covers what the direct calls cannot: that
// each tapped area belongs to its own row.
TEST(SheetContact, ARowIsTappedWhereItIsShown) {
    Sheet s;
    s.h.seed("app_data/kapcsolat", contact());
    s.open(4);
    // Drags the sheet up until the e-mail row lies in the upper half of the screen. The limit of
    // 20 turns lets a sheet that does not move fail at the taps instead of looping for ever.
    for (int i = 0; i < 20 && s.h.node(kBlock + ".K_EMAIL").stageBounds().y > s.h.scene().height() / 2; ++i) {
        s.h.drag(360, 900, 360, 500, 8);
        s.h.advance(1);
    }
    s.h.tap(kBlock + ".K_TEL_2.BT");
    s.h.tap(kBlock + ".K_EMAIL.BT");
    // An exact comparison, in the order of the taps: a tap that also set off a neighbouring row
    // would add a link.
    EXPECT_EQ(s.h.opened(), (std::vector<std::string>{"tel:+36-1-555-0100", "mailto:info@lovak.example"}));
}

// Three openings follow each other: the first fills the block, the second and third wait with
// their answers held. The second's answer is then let through alone and must change nothing; the
// third's fills the block.
TEST(SheetContact, EachOpeningEmptiesTheBlockAndTakesOnlyItsOwnAnswer) {
    Sheet s("en");
    s.h.seed("app_data/kapcsolat", contact());
    // The block has to be full first, or finding it empty after the next opening would prove
    // nothing.
    s.open(4);
    auto& backend = s.h.backend();
    backend.holdAnswers(true);
    s.openOnly(5);
    EXPECT_EQ(s.texts(), std::vector<std::string>(5, "")) << "emptied before the record is read again";
    // Kovács Éva stood in the block after the first opening, so the new name at the end can only
    // come from a later read.
    s.h.seed("app_data/kapcsolat/kapcsolat_nev", "Nagy Péter");
    s.openOnly(4);
    // The first of the held contact reads is the second opening's.
    const auto held = backend.held();
    // The size of the list stands for not found: the loop stops at the first match, and the
    // assertion below fails if there was none.
    std::size_t first = held.size();
    for (std::size_t i = 0; i < held.size() && first == held.size(); ++i)
        if (held[i].what == "read app_data/kapcsolat") first = i;
    ASSERT_LT(first, held.size());
    // Releases that one answer while the third opening's contact read stays held, so a change in
    // the block could come from nowhere else.
    backend.release(first);
    s.h.advance(0.1);
    EXPECT_EQ(s.texts(), std::vector<std::string>(5, "")) << "the answer of the opening before is dropped";
    // The third opening took place in English and its answer arrives in German, so the title tells
    // which moment decides the language.
    testkit::useLanguage(s.h, "de");
    backend.holdAnswers(false);
    backend.releaseAll();
    s.h.advance(2);
    EXPECT_EQ(s.text("focimTX"), "KONTAKT") << "the language at the answer's arrival";
    EXPECT_EQ(s.text("nevTX"), "Nagy Péter");
}

// The record is stored and would fill the block; the five empty texts therefore come from the
// failed read. The X-ray screen raises the banner in the same situation, the contact block does
// not.
TEST(SheetContact, AReadThatCannotBeIssuedLeavesTheBlockEmptyWithoutTheBanner) {
    Sheet s;
    s.h.seed("app_data/kapcsolat", contact());
    s.h.backend().failNextRead(backend::Path::parse("app_data/kapcsolat"));
    s.open(4);
    EXPECT_EQ(s.texts(), std::vector<std::string>(5, ""));
    EXPECT_FALSE(s.h.node("ERROR_MC").inView());
}

TEST(SheetContact, StoredContactRecordsThatAreNotWhatTheyShouldBe) {
    // Value and expected text grow side by side: nestedText starts as the JSON text of "x", with
    // its quotes.
    json nested = "x";
    std::string nestedText = "\"x\"";
    for (int i = 0; i < 30; ++i) {
        // Each turn puts one more list around the value and one more {"0":...} around the text;
        // after two turns the text is {"0":{"0":"x"}}. json::array is spelled out because plain
        // braces around a single json value may be taken as a copy of it rather than a list.
        nested = json::array({nested});
        nestedText = "{\"0\":" + nestedText + "}";
    }
    const std::string huge(10000, 'h');
    struct Case {
        const char* name;
        json record;
        std::vector<std::string> shown;  // title, name, phone 1, phone 2, e-mail
    };
    // A missing key gives an empty text. The number 36301234567.0 is shown without a decimal part
    // and true as the word. When the record as a whole is a text or a list, the five fields stay
    // empty.
    const Case cases[] = {
        {"keys missing", {{"telefon_2", "+36 1 555"}}, {"", "", "", "+36 1 555", ""}},
        {"numbers and flags", {{"focim_hu", 7}, {"telefon_1", 36301234567.0}, {"email_1", true}},
         {"7", "", "36301234567", "", "true"}},
        // The store keeps a list as an object of its indexes; the text is that value's JSON.
        {"a list and an object", {{"kapcsolat_nev", json::array({"a", 1})}, {"telefon_1", {{"x", 1}}}},
         {"", "{\"0\":\"a\",\"1\":1}", "{\"x\":1}", "", ""}},
        {"10 000 characters", {{"kapcsolat_nev", huge}, {"email_1", huge}}, {"", huge, "", "", huge}},
        {"emoji and path characters", {{"focim_hu", "🐴 KAPCSOLAT 🐎"}, {"telefon_1", "/ . # $ [ ]"}},
         {"🐴 KAPCSOLAT 🐎", "", "/ . # $ [ ]", "", ""}},
        {"deep nesting", {{"kapcsolat_nev", nested}}, {"", nestedText, "", "", ""}},
        {"not a record", "KAPCSOLAT", {"", "", "", "", ""}},
        {"a list", json::array({1, 2}), {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.h.seed("app_data/kapcsolat", c.record);
        s.open(4);
        EXPECT_EQ(s.texts(), c.shown);
        EXPECT_FALSE(s.h.node("ERROR_MC").inView());
    }
    // The store takes only UTF-8; a record damaged elsewhere reads repaired.
    const auto read = app::market::ContactRecord::fromJson({{"kapcsolat_nev", std::string("a\xff" "b")}});
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD, while the
    // letters around it survive. The literals are split because b is a hexadecimal digit and would
    // otherwise be read as part of the \x escape.
    EXPECT_EQ(read.kapcsolat_nev, "a\xEF\xBF\xBD" "b");
}

// First the labels, in three languages, then the way the two buttons lead. The labels include the
// two back buttons in the header, which are already set when the sheet opens, before a document
// screen is shown.
TEST(SheetDocumentButtons, LabelledAtTheOpeningAndLeadingToTheirScreens) {
    struct Case {
        const char* lang;
        const char* xrays;
        const char* report;
        const char* back;
        const char* toCatalogue;
    };
    const Case cases[] = {
        {"hu", "RÖNTGENFELVÉTELEK", "ÁLLATORVOSI ADATLAP", "ADATLAP", "ELADÓ LOVAK"},
        {"en", "X - RAYS", "VET RIPORT", "DATA SHEET", "BRENMOOR"},
        {"de", "RÖNTGENSTRAHLEN", "VETERINÄRBERICHT", "DATENBLATT", "PFERDE ZU VERKAUFEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Sheet s(c.lang);
        s.open(4);
        EXPECT_EQ(s.h.node("U_LO_ELADO_ADATLAP.BT_RONTGEN.TX").text(), c.xrays);
        EXPECT_EQ(s.h.node("U_LO_ELADO_ADATLAP.BT_RIPORT.TX").text(), c.report);
        EXPECT_EQ(s.h.node("HEADER_MC.ELADO_LO_A_BACK.TX").text(), c.back);
        EXPECT_EQ(s.h.node("HEADER_MC.ELADO_LO_L_BACK.TX").text(), c.toCatalogue);
        // A later change of language leaves the opening's labels.
        testkit::useLanguage(s.h, std::string(c.lang) == "hu" ? "en" : "hu");
        // The language is now English in the Hungarian case and Hungarian in the others, so a
        // label written anew would differ from the expected one.
        EXPECT_EQ(s.h.node("U_LO_ELADO_ADATLAP.BT_RONTGEN.TX").text(), c.xrays);
        s.h.app().market().U_E_A_RIPORT();
        // Going on to the report screen does not rewrite the header's label either; it keeps the
        // language of the sheet's opening.
        EXPECT_EQ(s.h.node("HEADER_MC.ELADO_LO_A_BACK.TX").text(), c.back);
    }
    // A separate session per button, since the first tap leaves the sheet.
    for (const bool xrays : {true, false}) {
        SCOPED_TRACE(xrays ? "X-rays" : "report");
        Sheet s;
        s.open(4);
        // Scrolls until the report button is in the upper half, whichever button is tapped
        // afterwards; at most 20 drags, so a sheet that does not move cannot hang the test.
        for (int i = 0; i < 20 && s.h.node("U_LO_ELADO_ADATLAP.BT_RIPORT").stageBounds().y > s.h.scene().height() / 2;
             ++i) {
            s.h.drag(360, 900, 360, 500, 8);
            s.h.advance(1);
        }
        s.h.tap(xrays ? "U_LO_ELADO_ADATLAP.BT_RONTGEN.BT" : "U_LO_ELADO_ADATLAP.BT_RIPORT.BT");
        s.h.advance(1);
        EXPECT_TRUE(s.h.node(xrays ? "U_LO_ELADO_RONTGEN" : "U_LO_ELADO_RIPORT").inView());
        EXPECT_FALSE(s.h.node("U_LO_ELADO_ADATLAP").inView());
    }
}

}  // namespace
