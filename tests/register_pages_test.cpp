// The wizard's pages as an administrator uses them: the data page's opening
// after a visit, its boxes and licence year, the duplicate scans with their
// marks and warning, the description tabs, every input saved under its own
// key, and the pedigree-site buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/common/values.hpp"
#include "app/register/new_horse_data_page.hpp"

#include "app/common/theme.hpp"
#include "tests/register_session.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::testkit::Harness;
using Json = nlohmann::json;

// Every test gets a new harness with its own sign-in and an opened data page, so typed text, ticks
// and stored horses do not pass from one test to the next.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        signInAsStaff(h);
        openNewHorseFromTheSideMenu(h);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    // Reads the tick from the mark's visibility on the page, not from a stored value.
    bool ticked(const std::string& box) { return h.node(kData + box + ".CB_COLOR").visible(); }
    // Goes to another screen through the administrator's menu and opens the wizard again, so the
    // opening code runs a second time in the same session. With nothing saved in between, that
    // leads back to the data page.
    void leaveAndComeBack() {
        h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
        h.advance(1.1);
        h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_4.BT");
        h.advance(1.0);
        openNewHorseFromTheSideMenu(h);
    }
    // Saves through the button and reads horse 1, so it fits only tests where the counter starts
    // empty and this is the first save. If no record was written it returns a null value instead
    // of reading an empty result.
    Json savedHorse() {
        h.tap(kSave);
        h.advance(1.0);
        return h.db("lovak/adatlap/1").value_or(Json());
    }

    Harness h;
};

// Dirties one example of each kind of input, leaves without saving and comes back. The form is
// checked on the page first and then through a save, because a box can look cleared while the
// value behind it is still set.
TEST_F(Pages, EveryOpeningOfTheDataPageStartsAnEmptyForm) {
    typeOnPage(h, kData + "TX_lo_nev.inputTX", "Csillag");
    tapOnPage(h, kData + "CB_archivum.BT");
    tapOnPage(h, kData + "CB_csiko_kanca.BT");
    tapOnPage(h, kData + "CB_size_L.BT");
    tapOnPage(h, kData + "TX_szine_hu.NYIL_BT.BT");
    h.advance(0.6);
    h.tap("LISTA_MC_SZINEK.LIST.SZIN_5.BT");
    tapOnPage(h, kData + "TX_keszseg.NYIL_BT.BT");
    h.advance(0.6);
    h.tap("LISTA_MC_KESZSEGEK.LIST.KESZSEG_1.BT");
    h.tap("LISTA_MC_KESZSEGEK.BACK_BT.BT");
    h.advance(0.6);
    // Proves that the tick had taken before leaving. Without this the later check for an unticked
    // box could pass for the wrong reason.
    ASSERT_TRUE(ticked("CB_archivum"));

    leaveAndComeBack();
    EXPECT_EQ(text(kData + "TX_lo_nev.inputTX"), "");
    EXPECT_EQ(text(kData + "TX_szine_hu.inputTX"), "");
    EXPECT_TRUE(ticked("CB_allomanyban"));
    for (const char* box : {"CB_archivum", "CB_csiko_kanca", "CB_size_L"}) EXPECT_FALSE(ticked(box)) << box;
    EXPECT_FALSE(h.node("LISTA_MC_KESZSEGEK.LIST.KESZSEG_1.CB_COLOR").visible());
    const Json horse = savedHorse();
    // The archive tick was made and abandoned, so neither the flag nor its date may reach the next
    // record.
    EXPECT_EQ(horse["datum_archivum"], "");
    EXPECT_EQ(horse["szine_hu"], "");
    EXPECT_EQ(horse["keszseg_fogathajtas"], false);
    EXPECT_EQ(horse["archivum"], false);
    EXPECT_EQ(horse["allomanyban"], true);
}

// Covers the three ways a tick can go away: another box rules it out, the opposite sex is chosen,
// or the same box is tapped again.
TEST_F(Pages, TicksFollowTheBoxRulesAndTheLicenceYearFollowsItsBox) {
    tapOnPage(h, kData + "CB_vemhes.BT");
    tapOnPage(h, kData + "CB_herelt.BT");
    EXPECT_FALSE(ticked("CB_vemhes")) << "a gelding is not pregnant";
    EXPECT_TRUE(ticked("CB_herelt"));
    // Choosing the mare takes back the gelding tick. Pregnancy stays unticked, though, as the
    // saved record confirms with vemhes false.
    tapOnPage(h, kData + "CB_kanca.BT");
    EXPECT_FALSE(ticked("CB_herelt"));
    // Two taps on the same size leave it unticked, so a size can be withdrawn without choosing
    // another.
    tapOnPage(h, kData + "CB_size_S.BT");
    tapOnPage(h, kData + "CB_size_S.BT");
    EXPECT_FALSE(ticked("CB_size_S"));

    const std::string licence = kData + "UJ_LO_LICENC_MC.";
    tapOnPage(h, licence + "CB_licence_van.BT");
    // The box writes the year field itself: ticking puts in 2021 and unticking puts in 0. The
    // record keeps that 0 as the text "0", not as a number.
    EXPECT_EQ(text(licence + "TX_EV_IN.TX_EV"), "2021");
    EXPECT_TRUE(h.node(licence + "CB_licence_van.CB_COLOR").visible());
    h.tap(licence + "CB_licence_van.BT");
    EXPECT_EQ(text(licence + "TX_EV_IN.TX_EV"), "0");
    const Json horse = savedHorse();
    EXPECT_EQ(horse["licenc_van"], false);
    EXPECT_EQ(horse["licenc_ev"], "0");
    EXPECT_EQ(horse["neme_kanca"], true);
    EXPECT_EQ(horse["neme_hu"], "Kanca");
    EXPECT_EQ(horse["vemhes"], false);
}

// Types in one language only and then walks the tabs. The English text has to survive being
// hidden, and the other two languages have to stay empty rather than take a copy.
TEST_F(Pages, TheTabsKeepEachLanguagesTextAndMarkTheOneInView) {
    const std::string shortText = kData + "TX_rovid_leiras.";
    tapOnPage(h, shortText + "BT_EN.LANG_BT");
    typeOnPage(h, shortText + "LANG_EN.inputTX", "A calm mare.");
    EXPECT_EQ(text(shortText + "langnameTX"), "ENGLISH");
    h.tap(shortText + "BT_DE.LANG_BT");
    EXPECT_EQ(text(shortText + "langnameTX"), "DEUTSCHE");
    // Hidden but not cleared: the record below still has "A calm mare." under rovid_leiras_en.
    EXPECT_FALSE(h.node(shortText + "LANG_EN").visible());
    h.tap(shortText + "BT_HU.LANG_BT");
    EXPECT_EQ(text(shortText + "langnameTX"), "MAGYAR");
    EXPECT_EQ(text(shortText + "inputnameTX"), "PUBLIKUS RÖVID LEÍRÁS");
    EXPECT_TRUE(h.node(shortText + "LANG_HU").visible());
    // The tab's colour is a property of shapes, so the node is cast first. The cast is to a
    // reference and throws if the node is of another kind, which fails the test.
    auto fill = [&](const char* tab) {
        return dynamic_cast<hb::ui::ShapeNode&>(h.node(shortText + tab + ".LANG_BT").raw()).fill();
    };
    EXPECT_EQ(fill("BT_HU"), hb::app::theme::gold) << "the tab in view is marked";
    // English was marked earlier, so this checks that the mark moved and was not just added to the
    // Hungarian tab.
    EXPECT_NE(fill("BT_EN"), hb::app::theme::gold);
    const Json horse = savedHorse();
    EXPECT_EQ(horse["rovid_leiras_en"], "A calm mare.");
    EXPECT_EQ(horse["rovid_leiras_hu"], "");
    EXPECT_EQ(horse["rovid_leiras_de"], "");
}

// The name is scanned when the UELN is tapped, the chip when the birth year or a sex box is. A
// match leaves the cross and raises the warning, no match leaves the tick, and an empty chip
// starts no scan.
TEST_F(Pages, TheScansWarnOfAStoredNameOrChipAndMarkTheirField) {
    // Horses 1 and 3 stand in the register; 2 has no record.
    h.seed("lovak/adatlap/1", Json{{"nev", "Villám"}, {"kereso_nev", "villám"}, {"mikrochip", "hu-77"}});
    h.seed("lovak/adatlap/3", Json{{"nev", "Szellő"}, {"kereso_nev", "szellő"}, {"mikrochip", "900"}});
    // The counter must cover the highest stored number. With 3 the scan has to cope with the gap
    // at 2.
    h.seed("ids/uj_lo_id", Json{{"idn", 3}});
    leaveAndComeBack();  // the opening reads the counter: the scans go to 3

    // In capitals on purpose: it can match only through the lower-case search name "villám".
    typeOnPage(h, kData + "TX_lo_nev.inputTX", "VILLÁM");
    typeOnPage(h, kData + "TX_UELN.inputTX", "UELN-1");
    tapOnPage(h, kData + "TX_UELN.inputTX");
    EXPECT_EQ(text(kData + "TX_UELN.inputTX"), "") << "the tap empties the UELN";
    h.advance(1.0);
    EXPECT_TRUE(h.node("FIGYELMEZTETES_MC").inView());
    EXPECT_EQ(text("FIGYELMEZTETES_MC.TX1"), "Figyelmeztetés!");
    // The warning shows the name as the stored horse has it, "Villám", not the "VILLÁM" that was
    // typed.
    EXPECT_EQ(text("FIGYELMEZTETES_MC.TX2"), "Villám");
    EXPECT_EQ(text("FIGYELMEZTETES_MC.TX3"),
              "Elképzelhető, hogy ezen a néven már szerepel egy ló az adatbázisban. Kérlek ellenőrizd!");
    EXPECT_TRUE(h.node(kData + "TX_lo_nev.input_ellenorzes_x").visible());
    EXPECT_FALSE(h.node(kData + "TX_lo_nev.input_ellenorzes_pipa").visible());
    EXPECT_EQ(text(kData + "TX_lo_nev.idTX"), "");
    // The warning has to be closed here, because the end of the test relies on it being out of
    // view to show that the free chip raised none.
    h.tap("FIGYELMEZTETES_MC.BACK_BT.BT");
    h.advance(0.6);

    // No chip typed: the birth year's tap empties it and starts nothing.
    typeOnPage(h, kData + "TX_szuletesi_datum.TX_EV_IN.TX_EV", "2016");
    // The field was already brought into view by the typing, so this is a second, plain tap on it.
    h.tap(kData + "TX_szuletesi_datum.TX_EV_IN.TX_EV");
    EXPECT_EQ(text(kData + "TX_szuletesi_datum.TX_EV_IN.TX_EV"), "");
    h.advance(1.0);
    // Neither mark may appear. A tick here would claim that a chip had been checked when none was
    // entered.
    EXPECT_FALSE(h.node(kData + "TX_mikrochip.input_ellenorzes_pipa").visible());
    EXPECT_FALSE(h.node(kData + "TX_mikrochip.input_ellenorzes_x").visible());

    // A chip nobody has: a sex box starts the scan, which ends with the tick.
    typeOnPage(h, kData + "TX_mikrochip.inputTX", "HU-78");
    // HU-78 is one digit away from the stored hu-77, so a near match must not count as a
    // duplicate.
    tapOnPage(h, kData + "CB_men.BT");
    h.advance(1.0);
    EXPECT_TRUE(h.node(kData + "TX_mikrochip.input_ellenorzes_pipa").visible());
    EXPECT_FALSE(h.node(kData + "TX_mikrochip.input_ellenorzes_x").visible());
    EXPECT_FALSE(h.node("FIGYELMEZTETES_MC").inView());
}

// Typed into, or erased, as a user does it: the field brought into view,
// tapped (a description's page after a tap on its tab), whatever it holds
// erased from the end, then the keys.
void retype(Harness& h, const std::string& path, const std::string& typed) {
    // Finds the tab belonging to a language box. For "TX_rovid_leiras.LANG_EN.inputTX" the match
    // is at 15, which gives "TX_rovid_leiras.BT_EN.LANG_BT". Hungarian is not handled, since its
    // box is in front when the page opens; its case must therefore come before the other languages
    // of the same text.
    for (const char* lang : {"EN", "DE"}) {
        const auto at = path.find(std::string(".LANG_") + lang + ".");
        if (at != std::string::npos) tapOnPage(h, kData + path.substr(0, at) + ".BT_" + lang + ".LANG_BT");
    }
    tapOnPage(h, kData + path);
    // Backspace removes what stands before the caret, so the caret has to be at the end for the
    // whole text to go.
    h.scene().keyEdit(hb::ui::Scene::EditKey::End);
    // The limit of 100 keeps a field that refuses to empty from hanging the test. Content longer
    // than 100 characters would not be fully erased.
    for (int i = 0; i < 100 && !h.node(kData + path).text().empty(); ++i) h.backspace();
    if (!typed.empty()) h.key(typed);
}

// The fields are filled first and saved once at the end, so a field that overwrites or clears
// another one is caught too.
TEST_F(Pages, EveryInputIsStoredUnderItsOwnKeyAsTyped) {
    // A null in stored marks a text field, whose expected value is set once the typed text is
    // known. A number marks a field that is stored as a number, and that number is what gets
    // typed.
    struct Case {
        std::string input, key;
        Json stored;  // a text: as typed
    };
    std::vector<Case> cases = {
        {"TX_lo_nev.inputTX", "nev", {}},
        {"TX_azonosito.inputTX", "azonosito_szam", {}},
        {"TX_UELN.inputTX", "ueln", {}},
        {"TX_mikrochip.inputTX", "mikrochip", {}},
        {"TX_feiregszam.inputTX", "fei_reg_szam", {}},
        {"TX_szuletes_helye.inputTX", "szuletes_helye", {}},
        {"TX_fajta.inputTX", "fajta", {}},
        {"TX_apa.inputTX", "apa", {}},
        {"TX_anya.inputTX", "anya", {}},
        {"TX_anya_apa.inputTX", "anya_apa", {}},
        {"TX_anya_anya_apa.inputTX", "anya_anya_apa", {}},
        {"TX_afa.inputTX", "elado_afa", 0},
        {"TX_katalogus_szam.inputTX", "katalogus_szam", {}},
        {"TX_elado_ar.inputTX", "elado_ar", {}},
        {"TX_aukcios_ar.inputTX", "aukcio_ar", 1500.5},
        {"TX_tenyeszto.inputTX", "tenyeszto", {}},
        {"TX_tulajdonos.inputTX", "tulajdonos", {}},
        {"TX_licenc_szam.inputTX", "licenc_szam", {}},
        {"UJ_LO_LICENC_MC.TX_EV_IN.TX_EV", "licenc_ev", {}},
        {"TX_egyeb.inputTX", "egyeb", {}},
        {"TX_magassag.inputTX", "magassag", {}},
        {"TX_megjegyzes.LANG_HU.inputTX", "megjegyzes", {}},
        {"TX_vemhesseg_leirasa.LANG_HU.inputTX", "vemhesseg_leirasa", {}},
        {"TX_csiko_apa.inputTX", "csiko_apa", {}},
        {"TX_csiko_anya.inputTX", "csiko_anya", {}},
        {"TX_csiko_anya_apa.inputTX", "csiko_anya_apa", {}},
        {"TX_csiko_neve.inputTX", "csiko_nev", {}},
        {"TX_rovid_leiras.LANG_HU.inputTX", "rovid_leiras_hu", {}},
        {"TX_rovid_leiras.LANG_EN.inputTX", "rovid_leiras_en", {}},
        {"TX_rovid_leiras.LANG_DE.inputTX", "rovid_leiras_de", {}},
        {"TX_hosszu_leiras.LANG_HU.inputTX", "hosszu_leiras_hu", {}},
        {"TX_hosszu_leiras.LANG_EN.inputTX", "hosszu_leiras_en", {}},
        {"TX_hosszu_leiras.LANG_DE.inputTX", "hosszu_leiras_de", {}},
        {"TX_fedezes_ar.inputTX", "fedeztetesi_ar", 320},
        {"TX_versenymagassag.inputTX", "versenymagassag", {}},
    };
    // Adds the date fields, five rows of three parts. The row TX_elles_datum with the part
    // TX_HONAP, for example, gives the input TX_elles_datum.TX_HONAP_IN.TX_HONAP and the key
    // elles_honap.
    for (const auto& [row, prefix] :
         {std::pair{"TX_szuletesi_datum", "szuletesi"}, {"TX_ivartalanitva_datum", "ivartalanitva"},
          {"TX_fedeztetes_datum", "fedeztetes"}, {"TX_elles_datum", "elles"},
          {"TX_csiko_szuletesi_datum", "csiko_szuletesi"}})
        for (const auto& [part, suffix] : {std::pair{"TX_EV", "_ev"}, {"TX_HONAP", "_honap"}, {"TX_NAP", "_nap"}})
            cases.push_back({std::string(row) + "." + part + "_IN." + part, std::string(prefix) + suffix, {}});
    // The 35 listed cases and the 15 date parts make 50. An input added to the page without a case
    // here stops the test at this point.
    ASSERT_EQ(cases.size(), hb::app::horse_register::dataPageInputs().size()) << "a case for every input";

    // Taken by reference, because the loop also writes the expected value back into the case for
    // the comparison after the save.
    for (Case& c : cases) {
        const bool number = c.stored.is_number();
        // The key is part of the text, "ő nev" for the name, so two fields stored under each
        // other's keys would both fail. The ő also takes a character outside ASCII through typing
        // and storing.
        const std::string typed = number ? hb::app::numberText(c.stored.get<double>()) : "ő " + c.key;
        if (!number) c.stored = typed;
        retype(h, c.input, typed);
    }
    const Json horse = savedHorse();
    // A missing key yields null, which differs from the expected value, so it is reported with the
    // name of its input instead of ending the loop with an exception.
    for (const Case& c : cases) EXPECT_EQ(horse.value(c.key, Json()), c.stored) << c.input;
}

// The openings are entries like typed ones; a field erased back to empty is
// stored empty (a number field as 0); the UELN's tap empties it.
TEST_F(Pages, OpeningsAreStoredAsShownAndErasedFieldsAsEmpty) {
    // Both start with an opening value, yet erasing them has different results: the catalogue
    // number is text and becomes empty, the VAT is a number and becomes 0.
    for (const char* input : {"TX_katalogus_szam.inputTX", "TX_afa.inputTX"}) retype(h, input, "");
    typeOnPage(h, kData + "TX_UELN.inputTX", "UELN-1");
    tapOnPage(h, kData + "TX_UELN.inputTX");
    const Json horse = savedHorse();
    EXPECT_EQ(horse["tulajdonos"], "BRENMOOR KFT.") << "untouched";
    EXPECT_EQ(horse["katalogus_szam"], "");
    EXPECT_EQ(horse["elado_afa"], 0);
    EXPECT_EQ(horse["ueln"], "");
    EXPECT_EQ(horse["nev"], "");
}

// Enter and Tab move the focus down the page as taps would: a field the
// focus reaches runs its tap handler, so the UELN empties as on a tap.
TEST_F(Pages, EnterAndTabReachTheNextFieldAsATapDoes) {
    using Key = hb::ui::Scene::EditKey;
    // Filled before the name, so that there is something to lose when the focus arrives two steps
    // later.
    typeOnPage(h, kData + "TX_UELN.inputTX", "U-1");
    typeOnPage(h, kData + "TX_lo_nev.inputTX", "Csillag");
    h.scene().keyEdit(Key::Enter);
    // Compares the nodes themselves, so a field elsewhere with the same name or text would not do.
    ASSERT_EQ(h.scene().focus(), &h.node(kData + "TX_azonosito.inputTX").raw());
    h.key("A-1");
    // The first step was made with Enter and this one with Tab, so both keys are shown to move on
    // to the next field.
    h.scene().keyEdit(Key::Tab);
    ASSERT_EQ(h.scene().focus(), &h.node(kData + "TX_UELN.inputTX").raw());
    EXPECT_EQ(h.node(kData + "TX_UELN.inputTX").text(), "");
    // Text typed after the emptying must stay: the record has to contain "U-2" alone.
    h.key("U-2");
    const Json horse = savedHorse();
    EXPECT_EQ(horse["nev"], "Csillag");
    EXPECT_EQ(horse["azonosito_szam"], "A-1");
    EXPECT_EQ(horse["ueln"], "U-2");
}

// Starts with the empty link and its prompt, goes on to a paste, and then tries typed links of
// different forms. Saving the untouched data page is enough to reach the pedigree page.
TEST_F(Pages, ThePedigreeSiteButtonsOpenOnlyAbsoluteWebAddresses) {
    h.tap(kSave);
    h.advance(1.0);
    const std::string link = kPedigree + "TX_horsetelex.inputTX";
    const std::string prompt = kPedigree + "TX_horsetelex.promptTX";
    const std::string button = kPedigree + "BT_OPEN_HORSETELEX.L_BT";
    ASSERT_FALSE(h.node(prompt).visible());
    tapOnPage(h, button);
    // The prompt shows over the empty link and is none of its text.
    EXPECT_TRUE(h.node(prompt).shown());
    EXPECT_EQ(text(prompt), "Másold ide a Horsetelex linket");
    EXPECT_EQ(text(link), "");
    // The second tap comes while the prompt is showing. If the prompt counted as the field's
    // content, it would now be treated as a link.
    h.tap(button);
    EXPECT_TRUE(h.opened().empty() && h.refusedLinks().empty()) << "an empty link is no address to open";
    // A paste into the prompted field is the whole link, and the prompt goes.
    tapOnPage(h, link);
    // The exact comparison below would fail if some of the prompt's words were left around the
    // pasted address.
    h.scene().keyPaste("https://www.horsetelex.com/horses/pedigree/77");
    EXPECT_EQ(text(link), "https://www.horsetelex.com/horses/pedigree/77");
    EXPECT_FALSE(h.node(prompt).visible());

    struct Case {
        const char* typed;
        bool handedToTheBrowser;
    };
    // The two accepted links have an http or https scheme, in small or capital letters, followed
    // by a host. The others lack the scheme, use a different one, have no host, or contain a space
    // in it.
    const Case cases[] = {
        {"https://www.horsetelex.com/horses/pedigree/123", true},
        {"HTTP://horsetelex.com/x", true},
        {"javascript:alert(1)", false},
        {"www.horsetelex.com/horses/1", false},
        {"file:///etc/passwd", false},
        {"https:///x", false},
        {"https://horse telex.com", false},
        {"lovak/adatlap/1", false},
    };
    for (const Case& c : cases) {
        // Names the link in a failure message, which would otherwise look the same for all the
        // cases.
        SCOPED_TRACE(c.typed);
        tapOnPage(h, link);
        h.scene().keyEdit(hb::ui::Scene::EditKey::End);
        // The limit ends the loop if the field does not empty. It is 200 here, above the length of
        // the links used.
        for (int i = 0; i < 200 && !text(link).empty(); ++i) h.backspace();
        h.key(c.typed);
        // Both lists grow through the whole test, so only the difference around one tap says
        // something about the present link. Refused links are counted as well, because the
        // question is whether the page handed the link on.
        const auto before = h.opened().size() + h.refusedLinks().size();
        tapOnPage(h, button);
        const auto after = h.opened().size() + h.refusedLinks().size();
        EXPECT_EQ(after - before, c.handedToTheBrowser ? 1u : 0u);
        EXPECT_EQ(text(link), c.typed) << "the link stays as typed";
    }
}

}  // namespace

namespace {

// Tab and Enter walk the long page's fields; each one they reach comes into
// sight between the header and the footer, so the typing is seen. Enter in a
// multi-line text breaks the line there.
TEST_F(Pages, TabAndEnterBringEachFieldIntoSight) {
    // Lets the page come to rest before the first tap. The walk then goes from the horse's name
    // until the focus returns there, and the height of the fields it lands on is compared with the
    // header and the footer.
    h.advance(1.0);
    h.tap(kData + "TX_lo_nev.inputTX");
    const double top = h.node("HEADER_MC").stageBounds().bottom(), bottom = h.node("FOOTER_MC").stageBounds().y;
    // The starting field marks the end of the walk: once the focus is back on it, the round is
    // complete.
    const auto* first = h.scene().focus();
    int reached = 0;
    // The 60 steps are only an upper limit, for a walk that does not come round.
    for (int i = 0; i < 60; ++i) {
        // Even steps use Enter and odd ones Tab, so both keys take part along the page. The 0.6 s
        // afterwards gives the page time to scroll.
        h.scene().keyEdit(i % 2 ? hb::ui::Scene::EditKey::Tab : hb::ui::Scene::EditKey::Enter);
        h.advance(0.6);
        const hb::ui::TextNode* f = h.scene().focus();
        ASSERT_NE(f, nullptr);
        if (f == first) break;
        // A multi-line text is left with Tab at once, since Enter on the next step would put a
        // line break into it and keep the focus there. The field measured below is then the one
        // after it.
        if (f->style().wrap) {
            h.scene().keyEdit(hb::ui::Scene::EditKey::Tab);  // Enter stays in a multi-line text
            h.advance(0.6);
            f = h.scene().focus();
        }
        // The box is in the field's own coordinates. Its upper and lower edges are converted to
        // the stage, where the bounds of the header and footer were taken.
        const hb::ui::Rect& box = f->box();
        EXPECT_GE(f->toStage({box.x, box.y}).y, top) << f->name() << " at " << i;
        EXPECT_LE(f->toStage({box.x, box.bottom()}).y, bottom) << f->name() << " at " << i;
        ++reached;
    }
    // Without a minimum, a walk that came back after a few fields would pass with hardly anything
    // measured.
    EXPECT_GT(reached, 20);

    const std::string notes = kData + "TX_megjegyzes.LANG_HU.inputTX";
    tapOnPage(h, notes);
    h.key("Jó ugró");
    // The counterpart to the walk above: in this field Enter must not move the focus, so the
    // second word is typed into the same text, on a new line.
    h.scene().keyEdit(hb::ui::Scene::EditKey::Enter);
    h.key("nyugodt");
    EXPECT_EQ(text(notes), "Jó ugró\nnyugodt");
}

}  // namespace
