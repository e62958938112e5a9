// The public horse sheet: the data of a horse on sale in the buyer's
// language and none of it for a horse off sale, the pedigree upper-cased and
// the long text whatever order the answers come in, the pedigree-site button,
// the offer button, answers of an earlier opening dropped, and stored values
// that are not what the records should hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

// A full record on sale unless told otherwise, so a test can spoil one key and keep the rest good.
// The date, the height and the price are texts, while the VAT rate is a number and the size a
// flag, as the expected texts of the other tests assume.
json horse(double idn, const std::string& name, bool elado = true) {
    return {{"idn", idn},           {"nev", name},          {"elado", elado},       {"szuletesi_ev", "2016"},
            {"szuletesi_honap", "5"}, {"szuletesi_nap", "3"}, {"szine_hu", "pej"},  {"szine_en", "bay"},
            {"szine_de", "Braun"},  {"neme_hu", "kanca"},   {"neme_en", "mare"},    {"neme_de", "Stute"},
            {"fajta", "KWPN"},      {"magassag", "165"},    {"size_m", true},       {"elado_ar", "25.000"},
            {"elado_afa", 27},      {"rovid_leiras_hu", "rövid"}, {"rovid_leiras_en", "short"},
            {"rovid_leiras_de", "kurz"}, {"hosszu_leiras_hu", "hosszú"}, {"hosszu_leiras_en", "long"},
            {"hosszu_leiras_de", "lang"}};
}

// The parents' names are not in capitals, élvira and ősanya with accented first letters, so the
// upper-casing has something to do. The links are empty by default, which means no pedigree site.
// The idn is fixed at 4, the horse the tests store this record for.
json pedigree(const std::string& horsetelex = "", const std::string& hippomundo = "") {
    return {{"idn", 4},          {"apa", "Cornet Obolensky"}, {"anya", "élvira"},  {"apa_apa", "clinton"},
            {"anya_anya_anya", "ősanya"}, {"horsetelex", horsetelex}, {"hippomundo", hippomundo},
            {"pe_sire_hu", "apai vonal"}, {"pe_sire_en", "sire line"}, {"pe_sire_de", "Vaterlinie"}};
}

// A started application in the given language with a buyer inside and nothing stored for a horse.
// Records have to be seeded before open().
struct Sheet {
    Harness h;
    explicit Sheet(const std::string& lang = "hu") {
        h.start();
        testkit::useLanguage(h, lang);
        testkit::enterAsBuyer(h);
    }
    // Two seconds let the opening's reads be answered. Tests about the time before an answer call
    // openPublicSheet themselves, without the wait.
    void open(double number) {
        h.app().market().openPublicSheet(*app::HorseNumber::fromStored(number));
        h.advance(2);
    }
    std::string text(const std::string& part) { return h.node("U_LO_ELADO_ADATLAP." + part).text(); }
};

// Checks how the fields are put together from the record: the texts that depend on the language
// through the table, the others against one value for all three languages.
TEST(PublicSheet, DataLabelsAndPedigreeInEachLanguage) {
    struct Case {
        const char* lang;
        const char* offer;
        const char* sex;
        const char* colour;
        const char* vat;
        // English and German buyers both read Hungary; the Hungarian name is for Hungarian alone.
        const char* location;
        // The long description and the sire line of the pedigree, with two carriage returns
        // between them; the two parts come from two different records.
        const char* longText;
    };
    const Case cases[] = {
        {"hu", "AJÁNLATOT TESZEK", "kanca", "pej", "+ÁFA ", "Magyarország", "hosszú\r\rapai vonal"},
        {"en", "I MAKE AN OFFER", "mare", "bay", "+VAT ", "Hungary", "long\r\rsire line"},
        {"de", "ICH MACHE EIN ANGEBOT", "Stute", "Braun", "+MwSt. ", "Hungary", "lang\r\rVaterlinie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Sheet s(c.lang);
        s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
        s.h.seed("lovak/szarmazas/4", pedigree());
        s.open(4);
        EXPECT_TRUE(s.h.node("U_LO_ELADO_ADATLAP").inView());
        EXPECT_FALSE(s.h.node("U_LO_ELADO_LISTA").inView());
        EXPECT_EQ(s.text("PROFIL_IMG.nevTX"), "Csillag");
        EXPECT_EQ(s.text("E_L_AJANLATBT_MC.BT_AJANLAT.TX"), c.offer);
        EXPECT_EQ(s.text("E_L_AJANLATBT_MC.TX_ar"), "25.000 EUR");
        EXPECT_EQ(s.text("E_L_AJANLATBT_MC.TX_afa"), c.vat);
        // Year, month and day are each followed by a full stop and not padded with zeros: 2016, 5
        // and 3 give 2016.5.3.
        EXPECT_EQ(s.text("E_L_INFO_MC.data_szuletesTX"), "2016.5.3.");
        EXPECT_EQ(s.text("E_L_INFO_MC.data_nemTX"), c.sex);
        EXPECT_EQ(s.text("E_L_INFO_MC.data_szinTX"), c.colour);
        // The size_m flag gives the M and the magassag text 165 the height, with cm added.
        EXPECT_EQ(s.text("E_L_INFO_MC.data_meretTX"), "M 165cm");
        EXPECT_EQ(s.text("E_L_INFO_MC.data_locationTX"), c.location);
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.apa"), "CORNET OBOLENSKY");
        // Shows that letters outside ASCII are upper-cased too: é becomes É here and ő becomes Ő
        // below.
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.anya"), "ÉLVIRA");
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.anya_anya_anya"), "ŐSANYA");
        EXPECT_EQ(s.text("TX_TELJES_PEDIGREE.TX_hosszu"), c.longText);
    }
}

// Horse 5, which is on sale, is opened first, so the fields hold its data when horse 4 follows.
// Empty fields then mean that they were cleared, not just never filled.
TEST(PublicSheet, AHorseOffSaleShowsNoDataAndItsOfferButtonDoesNothing) {
    Sheet s;
    s.h.seed("lovak/adatlap/4", horse(4, "Csillag", false));
    s.h.seed("lovak/adatlap/5", horse(5, "Holdfény"));
    s.h.seed("lovak/szarmazas/4", pedigree());
    s.open(5);
    s.open(4);
    for (const char* part : {"PROFIL_IMG.nevTX", "E_L_AJANLATBT_MC.TX_ar", "E_L_AJANLATBT_MC.TX_afa",
                             "E_L_AJANLATBT_MC.TX_rovid", "E_L_INFO_MC.data_szuletesTX", "E_L_INFO_MC.data_meretTX"})
        EXPECT_EQ(s.text(part), "") << part;
    // The location does not come from the horse's record, so it stands even when the horse is off
    // sale.
    EXPECT_EQ(s.text("E_L_INFO_MC.data_locationTX"), "Magyarország");
    EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.apa"), "CORNET OBOLENSKY") << "the pedigree is not bound to the sale";
    s.h.app().market().publicSheet().BT_AJANLAT();
    // The stored rate is 27, so a button that acted would have left 27 here.
    EXPECT_EQ(s.h.app().market().u_load_elado_lo_lap_elado_afa(), 0) << "no offer for a horse off sale";
}

// Presses the same button twice, before and after the record's answer. The VAT rate held by the
// market goes from 0 to 27 and so tells whether a press had an effect.
TEST(PublicSheet, TheOfferButtonActsOnlyOnceTheRecordAnsweredOnSale) {
    Sheet s;
    s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
    auto& backend = s.h.backend();
    backend.holdAnswers(true);
    // Opened without the helper, whose two seconds are not wanted between this call and the press.
    s.h.app().market().openPublicSheet(*app::HorseNumber::fromStored(4.0));
    s.h.app().market().publicSheet().BT_AJANLAT();
    EXPECT_EQ(s.h.app().market().u_load_elado_lo_lap_elado_afa(), 0) << "before the record answered";
    backend.holdAnswers(false);
    backend.releaseAll();
    s.h.advance(2);
    s.h.app().market().publicSheet().BT_AJANLAT();
    EXPECT_EQ(s.h.app().market().u_elado_lo_selected_ID(), 4);
    EXPECT_EQ(s.h.app().market().u_load_elado_lo_lap_elado_afa(), 27);
}

// Two orders of arrival: the pedigree ahead of its horse's record, and a whole earlier opening
// answered after the next one has begun.
TEST(PublicSheet, TheLongTextAndLateAnswers) {
    {
        SCOPED_TRACE("the pedigree answers before the horse's record");
        Sheet s;
        s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
        s.h.seed("lovak/szarmazas/4", pedigree());
        auto& backend = s.h.backend();
        backend.holdAnswers(true);
        s.h.app().market().openPublicSheet(*app::HorseNumber::fromStored(4.0));
        // The opening's reads, in the order it issues them.
        std::vector<std::string> reads;
        for (const auto& answer : backend.held()) reads.push_back(answer.what);
        // An assertion that ends the test, because the release below goes by position: should the
        // order of the reads change, index 1 would no longer be the pedigree.
        ASSERT_EQ(reads, (std::vector<std::string>{"read lovak/adatlap/4", "read lovak/szarmazas/4",
                                                   "read lovak/profilkep/4/1", "read lovak/borito/4/1",
                                                   "read app_data/kapcsolat"}));
        // Index 1 is the pedigree; the horse's record at index 0 stays held, so the sire line is
        // there before the description it has to follow.
        backend.release(1);
        s.h.advance(0.1);
        backend.holdAnswers(false);
        backend.releaseAll();
        s.h.advance(2);
        EXPECT_EQ(s.text("TX_TELJES_PEDIGREE.TX_hosszu"), "hosszú\r\rapai vonal");
    }
    {
        SCOPED_TRACE("the answers of an earlier horse's opening arrive after the next opening");
        Sheet s;
        s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
        // Horse 4 has a pedigree with a link and horse 5 has none, so a father's name or a
        // HORSETELEX label after the second opening could only be horse 4's.
        s.h.seed("lovak/szarmazas/4", pedigree("https://example.org/4"));
        s.h.seed("lovak/adatlap/5", horse(5, "Holdfény"));
        auto& backend = s.h.backend();
        backend.holdAnswers(true);
        // Both openings are made with no time in between, so the reads of both are waiting when
        // the answers are let go.
        s.h.app().market().openPublicSheet(*app::HorseNumber::fromStored(4.0));
        s.h.app().market().openPublicSheet(*app::HorseNumber::fromStored(5.0));
        backend.holdAnswers(false);
        backend.releaseAll();
        s.h.advance(2);
        EXPECT_EQ(s.text("PROFIL_IMG.nevTX"), "Holdfény");
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.apa"), "");
        // The combination is what is ruled out: the button may be visible for a horse without a
        // pedigree, as the last part of PedigreeSiteButton expects, but not with horse 4's label.
        EXPECT_FALSE(s.h.node("U_LO_ELADO_ADATLAP.E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN").visible() &&
                     s.text("E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN.TX") == "HORSETELEX");
    }
}

// Checks the label, the pages opened by a press and the stored links turned down. Label and
// opening are separate matters: with two links the label is the second site's, yet both pages
// open.
TEST(PublicSheet, PedigreeSiteButton) {
    struct Case {
        const char* name;
        // An empty text means that the horse has no link to that site.
        std::string horsetelex, hippomundo;
        bool shown;
        const char* label;
        std::vector<std::string> opened;
        int refused = 0;  // stored links not opened, each said in the log
    };
    // The label follows from a link being stored, not from its being usable: javascript: and file:
    // still give HIPPOMUNDO, but nothing opens and two refusals are logged. One refused link does
    // not stop the other, as the ftp: case shows with one page opened and one refusal.
    const Case cases[] = {
        {"Horsetelex only", "https://horsetelex.example/h/1", "", true, "HORSETELEX",
         {"https://horsetelex.example/h/1"}},
        {"Hippomundo only", "", "http://hippomundo.example/1", true, "HIPPOMUNDO", {"http://hippomundo.example/1"}},
        {"both: the second label, both pages, Horsetelex first", "https://horsetelex.example/h/1",
         "https://hippomundo.example/1", true, "HIPPOMUNDO",
         {"https://horsetelex.example/h/1", "https://hippomundo.example/1"}},
        {"a stored link that is no web address opens nothing", "javascript:alert(1)", "file:///etc/passwd", true,
         "HIPPOMUNDO", {}, 2},
        {"a link of another scheme beside a web address", "ftp://horsetelex.example/1",
         "https://hippomundo.example/1", true, "HIPPOMUNDO", {"https://hippomundo.example/1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
        s.h.seed("lovak/szarmazas/4", pedigree(c.horsetelex, c.hippomundo));
        s.open(4);
        const auto button = s.h.node("U_LO_ELADO_ADATLAP.E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN");
        EXPECT_EQ(button.visible(), c.shown);
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN.TX"), c.label);
        s.h.app().market().publicSheet().U_E_A_LOAD_PEDIGREE_LINK();
        EXPECT_EQ(s.h.opened(), c.opened);
        int refused = 0;
        // The comparison adds 1 for a log line with these words and 0 for another. A change to the
        // wording in the log would make the count 0 and break the two cases that expect refusals.
        for (const std::string& line : s.h.logLines()) refused += line.find("no web address") != std::string::npos;
        EXPECT_EQ(refused, c.refused);
    }
    {
        SCOPED_TRACE("a horse without a pedigree after one with a link: the tap opens nothing and hides it");
        Sheet s;
        s.h.seed("lovak/adatlap/4", horse(4, "Csillag"));
        s.h.seed("lovak/adatlap/5", horse(5, "Holdfény"));
        s.h.seed("lovak/szarmazas/4", pedigree("https://horsetelex.example/h/1"));
        s.open(4);
        s.open(5);
        // Still visible after horse 5 opened, though that horse has no link; it is the press that
        // finds nothing to open and hides the button.
        EXPECT_TRUE(s.h.node("U_LO_ELADO_ADATLAP.E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN").visible());
        s.h.app().market().publicSheet().U_E_A_LOAD_PEDIGREE_LINK();
        EXPECT_TRUE(s.h.opened().empty());
        EXPECT_FALSE(s.h.node("U_LO_ELADO_ADATLAP.E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN").visible());
    }
}

// Stored values that are not what the records should hold end in the value
// shown as text or an empty field; never a crash or a broken path.
TEST(PublicSheet, HostileStoredValues) {
    const std::string longText(10000, 'x');
    struct Case {
        const char* name;
        const char* key;
        // Held as json, so a case can store a number or a text where the record normally has the
        // other type.
        json value;
        const char* part;
        std::string shown;
    };
    // The number 1500 appears as 1500 EUR, without a decimal part. The text "true" is not accepted
    // as the for-sale flag, so the horse counts as off sale and its name stays empty. A VAT rate
    // that is no number does not keep the rest of the record from being shown, hence the name as
    // the checked field.
    const Case cases[] = {
        {"an emoji name", "nev", "🐴 Csillag 🌟", "PROFIL_IMG.nevTX", "🐴 Csillag 🌟"},
        {"path characters", "nev", "/ . # $ [ ]", "PROFIL_IMG.nevTX", "/ . # $ [ ]"},
        {"a 10 000-character name", "nev", longText, "PROFIL_IMG.nevTX", longText},
        {"a price stored as a number", "elado_ar", 1500, "E_L_AJANLATBT_MC.TX_ar", "1500 EUR"},
        {"a month stored as a number", "szuletesi_honap", 5, "E_L_INFO_MC.data_szuletesTX", "2016.5.3."},
        {"a for-sale flag stored as a text", "elado", "true", "PROFIL_IMG.nevTX", ""},
        {"a VAT rate stored as a text", "elado_afa", "huszonhét", "PROFIL_IMG.nevTX", "Csillag"},
        {"a height of emoji", "magassag", "🐎", "E_L_INFO_MC.data_meretTX", "M 🐎cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        json record = horse(4, "Csillag");
        // Replaces one key in a good record, so a wrong field on the sheet traces back to this
        // value.
        record[c.key] = c.value;
        s.h.seed("lovak/adatlap/4", record);
        // The pedigree is damaged in each of the cases as well: an object stands where the
        // father's name belongs and a number where the mother's does. The number has to appear as
        // the text 7 below.
        s.h.seed("lovak/szarmazas/4", {{"apa", json::object({{"deep", {{"deeper", 1}}}})}, {"anya", 7}});
        // A picture address that is a number; the sheet's texts must come up regardless.
        s.h.seed("lovak/profilkep/4/1", {{"kep_url", 12}});
        s.open(4);
        EXPECT_EQ(s.text(c.part), c.shown);
        EXPECT_EQ(s.text("E_L_SZARMAZAS_MC.anya"), "7");
    }
    {
        SCOPED_TRACE("a record that is no object");
        Sheet s;
        // Here the records themselves have the wrong shape, a text for the horse and a list for
        // the pedigree, so there are no keys to read.
        s.h.seed("lovak/adatlap/4", "just a text");
        s.h.seed("lovak/szarmazas/4", json::array({1, 2}));
        s.open(4);
        EXPECT_EQ(s.text("PROFIL_IMG.nevTX"), "");
        // Again the location stands without a usable record, which shows that the sheet did open
        // and was filled as far as it could be.
        EXPECT_EQ(s.text("E_L_INFO_MC.data_locationTX"), "Magyarország");
    }
}

}  // namespace
