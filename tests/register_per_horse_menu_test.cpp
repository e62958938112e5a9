// The per-horse menu: who gets its button, opening and closing, its seven
// entries (title, picker flag, the screen in view and the others parked,
// admin controls, edit buttons), the flags over a run of entries, browse's
// dispatch, the title cards and editing ended without saving.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/media/media.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;
using hb::app::media::Media;
using hb::app::media::Pipeline;
using hb::testkit::Harness;
using Json = nlohmann::json;

// These are node paths into the scene. A MenuSession signs in and opens horse 3's sheet, entry()
// opens the panel and taps one of its buttons, and the checks then read node texts, visibility and
// the Media flags. h.advance moves the session on after a tap that changes the screen, so that
// panel and screen have settled before they are read.
const std::string kMenuButton = "HEADER_MC.A_LO_MENU.BT";
const std::string kPanel = "A_LO_MENU_MC";
const std::string kTitle = "HEADER_MC.HEADER_MENU_NAME_MC.TX";
// This prefix and the two card prefixes below end in a dot, so a field name is appended as it is;
// kPanel has none and its users write the dot themselves.
const std::string kSheet = "A_L_LO_ADATLAP_MC.LO_ADATLAP.";
const std::string kVideoCard = "A_LO_KEPEK_MC.MAKE_VIDEO_FRAME_MC.";
const std::string kPedigreeCard = "A_LO_KEPEK_MC.MAKE_PEDIGRE_FRAME_MC.";

// Eight screens for seven entries: A_LO_RONTGEN_KEPEK_MC is the target of none of them, so it is
// expected out of view every time, also when entry 5 opens A_LO_RONTGEN_MAPPAK_MC.
const std::vector<std::string> kHorseScreens = {
    "A_L_LO_ADATLAP_MC",      "A_L_LO_SZARMAZAS_MC",   "A_LO_KEPEK_MC",         "A_LO_VIDEOK_MC",
    "A_LO_RONTGEN_MAPPAK_MC", "A_LO_RONTGEN_KEPEK_MC", "A_LO_ORVOSI_RIPORT_MC", "A_LO_SZERZODES_MC"};

using Flag = bool (Media::*)() const;
// The order here is what flags() returns and what every expected vector is written in: media entry
// k stands at index k - 3, so entry 3 is index 0 and entry 7 is index 4.
const Flag kFlags[] = {&Media::menu_open_profilkep, &Media::menu_open_videok, &Media::menu_open_rontgen,
                       &Media::menu_open_orvosiriport, &Media::menu_open_szerzodes};

// Year, breed and height are fixed because the title cards' expected lines contain them, as in "*
// 2016 - Bay - Mare - 168 CM - Holsteini". A test that needs another value must change those lines
// too.
HorseRecord horse(double number, std::string name, std::string colourEn, std::string sexEn) {
    HorseRecord r;
    r.idn = number;
    r.nev = std::move(name);
    r.szuletesi_ev = "2016";
    r.fajta = "Holsteini";
    r.magassag = "168";
    r.szine_en = std::move(colourEn);
    r.neme_en = std::move(sexEn);
    return r;
}

// An administrator on the staff sheet of horse 3, a mare with a pedigree;
// horse 4 has neither colour nor pedigree.
struct MenuSession {
    Harness h;
    MenuSession() {
        // The records are stored before the sign-in and before the sheet is opened, so they are
        // there when the app asks for them.
        h.seed("ids/uj_lo_id", {{"idn", 9}});
        h.seed("lovak/adatlap/3", horse(3, "Őszi Villám", "Bay", "Mare").toJson());
        h.seed("lovak/adatlap/4", horse(4, "Csillag", "", "Stallion").toJson());
        // The names are in mixed case with accents so that the capitals on the pedigree card can
        // be checked (Őzike ünnep becomes ŐZIKE ÜNNEP), and anya_anya_anya is left out to give an
        // empty field.
        h.seed("lovak/szarmazas/3", {{"idn", 3}, {"apa", "Cornet Obolensky"}, {"anya", "Fekete Rózsa"},
                                     {"anya_apa", "Quidam de Revel"}, {"anya_anya_apa", "Ramiro"},
                                     {"apa_anya_anya", "Őzike ünnep"}});
        signInAsStaff(h);
        h.app().accounts().LOAD_UJ_LO_ID();  // as the sign-in's count of horses does
        openSheet(3);
    }
    // The second of waiting gives the record time to arrive in the sheet. A test about an early
    // tap calls openSheetOn itself and leaves the wait out.
    void openSheet(double number) {
        hb::testkit::openSheetOn(h, number);
        h.advance(1.0);
    }
    void openMenu() {
        h.tap(kMenuButton);
        h.advance(0.6);
    }
    // Starts from a closed panel, which holds for calls in a row because a working entry parks the
    // panel again.
    void entry(int k) {
        openMenu();
        h.tap(kPanel + ".A_LO_BT_" + std::to_string(k) + ".BT");
        h.advance(0.6);
    }
    Media& media() { return h.app().media(); }
    // Comparing the whole vector checks the false flags as well as the true one.
    std::vector<bool> flags() {
        std::vector<bool> out;
        for (Flag f : kFlags) out.push_back((media().*f)());
        return out;
    }
    // A parked node sits exactly three scene heights down, at y 3840 in a scene 1280 high. The
    // comparison is exact, so a panel still on its way does not count as parked.
    bool panelParked() { return h.node(kPanel).y() == 3 * h.scene().height(); }
    std::string text(const std::string& path) { return h.node(path).text(); }
};

// Each TEST_F gets a session of its own, already on the sheet of horse 3; tests that need several
// fresh sessions use plain TEST and build MenuSession in their loop.
struct Menu : ::testing::Test, MenuSession {};

TEST(MenuEntries, EachOpensItsScreenWithItsTitleFlagAndControls) {
    struct Case {
        int entry;
        std::string title;
        std::optional<std::size_t> flag;  // the one true afterwards; none: all still false
        std::string screen;
        std::string adminControl;  // hidden before the entry, shown after; "" none
        // Which of the two edit buttons in the header is expected to show: the sheet's, the
        // pedigree's or, on the media screens, neither.
        bool sheetEdit, pedigreeEdit;
    };
    const Case cases[] = {
        {1, "ADATLAP", std::nullopt, "A_L_LO_ADATLAP_MC", "", true, false},
        {2, "SZÁRMAZÁS", std::nullopt, "A_L_LO_SZARMAZAS_MC", "", false, true},
        {3, "PROFILKÉP", 0, "A_LO_KEPEK_MC", "A_LO_KEPEK_MC.image_HEAD.BT_OPEN_GALLERY", false, false},
        {4, "VIDEÓK", 1, "A_LO_VIDEOK_MC", "A_LO_VIDEOK_MC.BORITO_H_MC_6.BT_MENTES", false, false},
        {5, "RÖNTGENKÉPEK", 2, "A_LO_RONTGEN_MAPPAK_MC", "A_LO_RONTGEN_KEPEK_MC.RONTGEN_IMAGE_MC_24.BT_UPLOAD", false,
         false},
        {6, "EGÉSZSÉGÜGYI RIPORT", 3, "A_LO_ORVOSI_RIPORT_MC", "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_9.BT_UPLOAD", false,
         false},
        {7, "SZERZŐDÉS-SZÁMLA", 4, "A_LO_SZERZODES_MC", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new session for each case, because a flag outlives the entry that set it: in a shared
        // session a later case could start with a flag set or an admin control already shown.
        MenuSession s;
        Harness& h = s.h;
        // Checked before the entry is tapped; otherwise a control that had been visible from the
        // start would pass as shown by the entry.
        if (!c.adminControl.empty()) {
            EXPECT_FALSE(h.node(c.adminControl).visible());
        }
        s.entry(c.entry);
        EXPECT_EQ(s.text(kTitle), c.title);
        // Entry 5 has flag 2 and so expects {false, false, true, false, false}; entries 1 and 2
        // have none and expect five times false.
        std::vector<bool> expected(5, false);
        if (c.flag) expected[*c.flag] = true;
        EXPECT_EQ(s.flags(), expected);
        for (const std::string& screen : kHorseScreens)
            EXPECT_EQ(h.node(screen).inView(), screen == c.screen) << screen;
        EXPECT_TRUE(s.panelParked());
        if (!c.adminControl.empty()) {
            EXPECT_TRUE(h.node(c.adminControl).visible());
        }
        EXPECT_EQ(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible(), c.sheetEdit);
        EXPECT_EQ(h.node("HEADER_MC.A_SZ_SZERKESZT_BT").visible(), c.pedigreeEdit);
        for (const char* hidden : {"HEADER_MC.A_A_MENTES_BT", "HEADER_MC.A_A_MEGSE_BT", "HEADER_MC.A_SZ_MENTES_BT",
                                   "HEADER_MC.A_SZ_MEGSE_BT", "HEADER_MC.BTBG"})
            EXPECT_FALSE(h.node(hidden).visible()) << hidden;
        EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC.PAJZS_MC").visible());
        EXPECT_TRUE(h.node(kMenuButton).shown()) << "the entries never hide the menu button";
        EXPECT_TRUE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());
        EXPECT_EQ(hb::testkit::currentStaffHorse(h), 3) << "the menu never changes the horse";
    }
}

TEST_F(Menu, OpeningShowsTheNameClosesTheZoomAndBackClosesOnlyThePanel) {
    // The zoom view is put at the top by hand to stand for an open one, so no picture has to be
    // loaded first. Opening the menu must then park it.
    auto& zoom = h.node("A_KEP_NAGYITAS_MC").raw();
    zoom.setPos(0, 0);
    openMenu();
    EXPECT_TRUE(h.node(kPanel).inView());
    EXPECT_EQ(text(kPanel + ".nevTX"), "Őszi Villám");
    EXPECT_EQ(zoom.y(), 3 * h.scene().height()) << "an open zoom view closes";
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView()) << "the screen under the panel stays";

    h.tap(kPanel + ".BACK_BT.BT");
    h.advance(0.6);
    EXPECT_TRUE(panelParked());
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
    // Title, flags and edit button are read again because Back has to leave the sheet's own state
    // as it was, not only its place on the screen.
    EXPECT_EQ(text(kTitle), "ADATLAP");
    EXPECT_EQ(flags(), std::vector<bool>(5, false));
    EXPECT_TRUE(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible());
}

TEST_F(Menu, EntriesEightToTenHaveNoCaptionAndDoNothing) {
    // Opened once for all three buttons: a tap that does nothing leaves the panel in view, so the
    // next button can be tapped straight away.
    openMenu();
    for (int k = 8; k <= 10; ++k) {
        const std::string button = kPanel + ".A_LO_BT_" + std::to_string(k);
        EXPECT_EQ(text(button + ".nevTX"), "");
        h.tap(button + ".BT");
        h.advance(0.6);
        EXPECT_TRUE(h.node(kPanel).inView()) << k;
        EXPECT_EQ(text(kTitle), "ADATLAP") << k;
        EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView()) << k;
    }
    EXPECT_EQ(flags(), std::vector<bool>(5, false));
}

TEST_F(Menu, TheTitleIsTakenAtOpeningAndNeverFollows) {
    // Opened before the record has arrived: empty, and it stays so.
    hb::testkit::openSheetOn(h, 4);
    // Tapped with no wait after openSheetOn, so the panel takes its title while the name is still
    // empty. The sheet's field then proves that the record did arrive, and the panel's title stays
    // empty all the same.
    h.tap(kMenuButton);
    h.advance(1.0);
    EXPECT_EQ(text(kSheet + "TX_lo_nev.inputTX"), "Csillag");
    EXPECT_EQ(text(kPanel + ".nevTX"), "");

    // Stepping on with the panel open: the earlier name stays, the entries act on the new horse.
    h.tap(kPanel + ".BACK_BT.BT");
    h.advance(0.6);
    openMenu();
    // The checks after the step mean something only if the panel started with the name of horse 4,
    // so the test stops here if it did not.
    ASSERT_EQ(text(kPanel + ".nevTX"), "Csillag");
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_VISSZA.BT");
    h.advance(1.0);
    EXPECT_EQ(text(kSheet + "TX_lo_nev.inputTX"), "Őszi Villám");
    EXPECT_TRUE(h.node(kPanel).inView());
    EXPECT_EQ(text(kPanel + ".nevTX"), "Csillag");
    // Tapped directly, not through entry(), which would first tap the menu button although the
    // panel is already open.
    h.tap(kPanel + ".A_LO_BT_3.BT");
    h.advance(0.6);
    EXPECT_EQ(text("A_LO_KEPEK_MC.image_5.lo_nevTX"), "Őszi Villám");
    EXPECT_EQ(text(kVideoCard + "TX_nev"), "Őszi Villám");
}

TEST(MenuStepping, AnArrowTappedOnAMediaScreenBringsTheNextSheetIntoView) {
    for (int entry = 3; entry <= 7; ++entry) {
        SCOPED_TRACE(entry);
        MenuSession s;
        // The step starts from each media screen in turn, with horse 3 shown; the forward arrow
        // leads to horse 4, whose name the sheet must carry once it is back in view.
        s.entry(entry);
        s.h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
        s.h.advance(1.0);
        EXPECT_EQ(s.text(kSheet + "TX_lo_nev.inputTX"), "Csillag");
        for (const std::string& screen : kHorseScreens)
            EXPECT_EQ(s.h.node(screen).inView(), screen == "A_L_LO_ADATLAP_MC") << screen;
    }
}

TEST_F(Menu, TheTrueFlagFollowsTheLastMediaEntry) {
    struct Step {
        int entry;
        std::vector<bool> flags;
    };
    // One session runs through all the steps, since each depends on the one before. Entries 1 and
    // 2 leave the flag alone, so entry 1 after entry 4 still shows the second flag, and entry 6
    // twice in a row shows that an entry sets its flag and does not toggle it.
    const Step run[] = {
        {3, {true, false, false, false, false}},  {4, {false, true, false, false, false}},
        {1, {false, true, false, false, false}},  {7, {false, false, false, false, true}},
        {2, {false, false, false, false, true}},  {5, {false, false, true, false, false}},
        {6, {false, false, false, true, false}},  {6, {false, false, false, true, false}},
        {3, {true, false, false, false, false}},
    };
    for (const Step& s : run) {
        entry(s.entry);
        EXPECT_EQ(flags(), s.flags) << "after entry " << s.entry;
    }
    // Leaving through the side menu keeps the flag.
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_3.BT");
    h.advance(1.0);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
}

TEST(Browse, SendsThePickToThePipelineOfEachTrueFlag) {
    using hb::app::media::MediaScreen;
    struct Case {
        std::vector<MediaScreen> set;
        std::vector<Pipeline> asked;
    };
    const Case cases[] = {
        {{}, {}},
        {{MediaScreen::Pictures}, {Pipeline::PROFIL}},
        {{MediaScreen::Videos}, {Pipeline::BORITO}},
        {{MediaScreen::Xrays}, {Pipeline::RONTGEN}},
        {{MediaScreen::Report}, {Pipeline::RIPORT}},
        {{MediaScreen::Contracts}, {Pipeline::SZERZODES}},
        // Not reachable through the menu, which keeps one flag true; the order is the flags'.
        {{MediaScreen::Contracts, MediaScreen::Pictures}, {Pipeline::PROFIL, Pipeline::SZERZODES}},
    };
    for (const Case& c : cases) {
        // A new harness for each case, because pipelinesAsked collects the calls in order and
        // would carry over those of the case before.
        Harness h;
        h.start();
        Media& m = h.app().media();
        // The flags are set without the menu, which makes combinations possible that no entry can
        // produce; with no flag set, browse must ask no pipeline at all.
        hb::testkit::presetPickerFlags(h, c.set);
        m.browse();
        EXPECT_EQ(m.pipelinesAsked(), c.asked) << c.set.size();
    }
}

TEST_F(Menu, AnUploadButtonOfTheOpenScreenAsksThatScreensPipeline) {
    // Photo access granted at an earlier start: the gate lets each tap through to its pipeline.
    h.photoLibrary().setPermission(hb::device::Permission::Authorised);
    entry(4);
    h.tap("A_LO_VIDEOK_MC.BORITO_H_MC_1.BT_OPEN_GALLERY.BT");
    entry(7);
    h.drag(360, 900, 360, 500);  // the first slot's button comes out from under the footer
    h.advance(0.6);
    h.tap("A_LO_SZERZODES_MC.A_SZERZODES_MC_1.BT_UPLOAD.BT");
    // One list holds both taps, so it also shows that the second went to the contract screen's
    // pipeline alone and not to the earlier one again.
    EXPECT_EQ(media().pipelinesAsked(), (std::vector<Pipeline>{Pipeline::BORITO, Pipeline::SZERZODES}));
}

TEST(MenuRights, AVeterinarianGetsNoMenuButtonAndCannotOpenTheMenu) {
    Harness h;
    h.seed("lovak/adatlap/3", horse(3, "Őszi Villám", "Bay", "Mare").toJson());
    signInAsStaff(h, false);
    hb::testkit::openSheetOn(h, 3);
    h.advance(1.0);
    // Makes sure the sheet is really open, so that a missing button comes from the rights and not
    // from a screen that never appeared.
    ASSERT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
    EXPECT_FALSE(h.node(kMenuButton).shown());
    // There is no button to tap, so the method is called directly: it has to refuse by itself and
    // not rely on the hidden button.
    h.app().horseRegister().perHorseMenu().A_LO_MENU_OPEN();
    h.advance(0.6);
    EXPECT_FALSE(h.node(kPanel).inView());
}

TEST_F(Menu, ThePicturesEntryWritesTheTitleCards) {
    struct Case {
        double horse;
        // yearColourSex belongs to the video card and fullLine to the pedigree card, which adds
        // height and breed. sireLine joins apa, anya_apa and anya_anya_apa, while dam and
        // apaAnyaAnya are expected in capitals.
        std::string name, yearColourSex, fullLine, sireLine, dam, apaAnyaAnya;
    };
    const Case cases[] = {
        {3, "Őszi Villám", "* 2016 - Bay - Mare", "* 2016 - Bay - Mare - 168 CM - Holsteini",
         "Cornet Obolensky - Quidam de Revel - Ramiro", "FEKETE RÓZSA", "ŐZIKE ÜNNEP"},
        // No pedigree stored, no colour: the separators stay, the ancestors stay empty.
        {4, "Csillag", "* 2016 -  - Stallion", "* 2016 -  - Stallion - 168 CM - Holsteini", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Horse 4 follows horse 3 in the same session, so an ancestor left over from the first
        // card would show up in the second, where the fields must be empty.
        openSheet(c.horse);
        entry(3);
        EXPECT_EQ(text(kVideoCard + "TX_nev"), c.name);
        EXPECT_EQ(text(kVideoCard + "TX_ev_neme"), c.yearColourSex);
        EXPECT_EQ(text(kVideoCard + "TX_fajta"), "Holsteini");
        EXPECT_EQ(text(kVideoCard + "TX_szarmazas"), c.sireLine);
        EXPECT_EQ(text(kPedigreeCard + "TX_nev"), c.name);
        EXPECT_EQ(text(kPedigreeCard + "TX_ev_szin_fajta"), c.fullLine);
        EXPECT_EQ(text(kPedigreeCard + "TX_sire"), "SIRE");
        EXPECT_EQ(text(kPedigreeCard + "TX_dam"), "DAM");
        EXPECT_EQ(text(kPedigreeCard + "TX_anya"), c.dam);
        EXPECT_EQ(text(kPedigreeCard + "TX_apa_anya_anya"), c.apaAnyaAnya);
        EXPECT_EQ(text(kPedigreeCard + "TX_anya_anya_anya"), "");
        EXPECT_FALSE(h.node(kVideoCard + "VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE").visible()) << "no stored picture";
    }
}

TEST_F(Menu, ThePicturesEntryEndsEditingUnsavedAndTheSheetEntryReadsTheRecordAgain) {
    h.tap("HEADER_MC.A_A_SZERKESZT_BT.BT");
    // The typed text is added to the name already in the field, which gives a value that differs
    // from the stored record.
    h.type(kSheet + "TX_lo_nev.inputTX", " Ünnepi");
    entry(3);
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC.PAJZS_MC").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_A_MENTES_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_A_MEGSE_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.BTBG").visible());
    // The cards show the typed name while the store still holds the old one, so they are filled
    // from the sheet's fields and not from the saved record.
    EXPECT_EQ(text(kVideoCard + "TX_nev"), "Őszi Villám Ünnepi");
    EXPECT_EQ(text("A_LO_KEPEK_MC.image_PROFIL.lo_nevTX"), "Őszi Villám Ünnepi");
    EXPECT_EQ(text(kSheet + "TX_lo_nev.inputTX"), "Őszi Villám Ünnepi") << "typed values stay in their fields";
    // Another second passes before the store is read, so that a save started late would still be
    // caught.
    h.advance(1.0);
    EXPECT_EQ((*h.db("lovak/adatlap/3"))["nev"], "Őszi Villám") << "nothing is saved";

    // Entry 1 loads the stored record into the fields again, and with that the typed addition is
    // gone.
    entry(1);
    EXPECT_EQ(text(kSheet + "TX_lo_nev.inputTX"), "Őszi Villám");
    EXPECT_TRUE(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible());
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
}

}  // namespace
