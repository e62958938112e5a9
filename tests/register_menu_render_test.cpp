// The per-horse menu open over a fully filled staff sheet, and the pictures
// screen's two title cards, painted at 720 x 1280 and 1080 x 2340: nothing paints outside
// its box. HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;

// Far longer than a usual name, to strain the title's box. The menu test compares the shown text
// with it in full, so a shortened title would fail.
const std::string kLongName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepi Kiadás";

// Stores horse 3 with its text fields filled, and its pedigree under the same number. The number
// in both records and both paths must agree with the one SetUp opens the sheet on.
void storeFilledHorse(testkit::Harness& h) {
    HorseRecord r;
    // The member in a key is a variant of member pointers. get_if picks out the string ones, and
    // r.**s first dereferences the pointer to the variant's content, then reaches the member in r.
    // The key "apa", for example, gets "Hosszú érték apa".
    for (const auto& k : HorseRecord::keys())
        if (const auto* s = std::get_if<std::string HorseRecord::*>(&k.member)) r.**s = "Hosszú érték " + std::string(k.name);
    // These assignments have to follow the loop, which would otherwise overwrite the text ones
    // with its filler.
    r.idn = 3;
    r.nev = kLongName;
    r.szuletesi_ev = "2016";
    r.fajta = "Magyar sportló (MSL), Holsteini vérvonal, díjugrató";
    r.magassag = "168";
    r.szine_en = "Dark bay with a white blaze";
    r.neme_en = "Breeding mare";
    r.neme_kanca = r.vemhes = r.elado = r.allomanyban = true;
    h.seed("lovak/adatlap/3", r.toJson());
    // The list holds 2 parents, 4 grandparents and 8 great-grandparents, 14 names in three
    // generations. Each key is worked into its own value, so a name in the wrong box can be
    // recognised.
    nlohmann::json pedigree{{"idn", 3}};
    for (const char* key : {"apa", "anya", "apa_apa", "apa_anya", "anya_apa", "anya_anya", "apa_apa_apa",
                            "apa_apa_anya", "apa_anya_apa", "apa_anya_anya", "anya_apa_apa", "anya_apa_anya",
                            "anya_anya_apa", "anya_anya_anya"})
        pedigree[key] = std::string("Őrségi ") + key + " von Hohenzollern-Sigmaringen";
    h.seed("lovak/szarmazas/3", pedigree);
}

// Bright pixels in a rectangle of the frame (text where nothing is written).
int brightIn(const QImage& img, QRect area) {
    int bright = 0;
    // The bounds are inclusive because QRect's bottom() and right() name the last row and column
    // inside it. The rectangle has to lie within the image, since pixel() needs valid coordinates.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            // A pixel counts as 1 when red, green and blue are all above 180. Whites and light
            // greys pass, while a strong colour with one low channel does not.
            bright += qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180;
        }
    return bright;
}


using Size = PhoneSize;


// Each test starts with the filled horse's sheet open and the menu over it, on a phone of the size
// given as parameter. The suffix keeps the frames of the two sizes apart by name.
struct RenderedMenu : ::testing::TestWithParam<Size> {
    testkit::Harness h{GetParam().options()};
    qt::QtRenderer renderer;
    std::string suffix() const { return GetParam().suffix(); }
    void SetUp() override {
        testkit::ensureGuiSession();
        // The horse is stored before the sheet is opened on it, so the sheet and the menu's title
        // have the long texts to show.
        storeFilledHorse(h);
        signInAsStaff(h);
        hb::testkit::openSheetOn(h, 3);
        h.advance(1.0);
        h.tap("HEADER_MC.A_LO_MENU.BT");
        h.advance(0.6);
    }
};

TEST_P(RenderedMenu, TheOpenMenuOverAFilledSheetKeepsItsTextsInsideTheirBoxes) {
    ASSERT_EQ(h.node("A_LO_MENU_MC.nevTX").text(), kLongName);
    const QImage frame = frameAt(h, renderer, "A_L_LO_ADATLAP_MC", 0, "per_horse_menu" + suffix());
    // The panel's side margins, outside every caption's box, from the title down.
    const ui::Rect panel = h.node("A_LO_MENU_MC").stageBounds();
    // The panel is measured in a design 640 wide. If it stands 960 wide on the stage, the unit is
    // 1.5 and the left strip, from 4 to 34 in the design, runs from 6 to 51.
    const double unit = panel.w / 640;
    const int top = static_cast<int>(panel.y + 30 * unit), bottom = static_cast<int>(panel.y + panel.h - 30 * unit);
    // The outermost 4 units are left out on both sides, so the right strip covers 612 to 636 in
    // the design.
    const int left = static_cast<int>(panel.x + 4 * unit), right = static_cast<int>(panel.x + panel.w - 4 * unit);
    EXPECT_EQ(brightIn(frame, QRect(QPoint(left, top), QPoint(static_cast<int>(panel.x + 34 * unit), bottom))), 0);
    EXPECT_EQ(brightIn(frame, QRect(QPoint(static_cast<int>(panel.x + 612 * unit), top), QPoint(right, bottom))), 0);
}

// Works from the bounds alone and paints nothing. Touching edges are allowed, overlapping ones are
// not.
TEST_P(RenderedMenu, TheOpenMenuStandsBetweenTheHeaderAndTheFooter) {
    const ui::Rect panel = h.node("A_LO_MENU_MC").stageBounds();
    const ui::Rect header = h.node("HEADER_MC").stageBounds(), footer = h.node("FOOTER_MC").stageBounds();
    EXPECT_GE(panel.y, header.bottom());
    EXPECT_LE(panel.bottom(), footer.y);
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.right(), h.scene().width());
    // Its entries still take their taps.
    h.tap("A_LO_MENU_MC.A_LO_BT_7.BT");
    h.advance(0.6);
    EXPECT_TRUE(h.node("A_LO_SZERZODES_MC").inView());
}

TEST_P(RenderedMenu, TheTitleCardsOfAFilledHorseStayInsideThePage) {
    h.tap("A_LO_MENU_MC.A_LO_BT_3.BT");
    h.advance(1.0);
    // Makes sure the card really carries the long names, here in capitals, before its margins are
    // measured. An empty card would pass the pixel check without proving much.
    ASSERT_EQ(h.node("A_LO_KEPEK_MC.MAKE_PEDIGRE_FRAME_MC.TX_anya_anya_anya").text(),
              "ŐRSÉGI ANYA_ANYA_ANYA VON HOHENZOLLERN-SIGMARINGEN");
    const QImage frame = frameAt(h, renderer, "A_LO_KEPEK_MC", 0, "title_cards" + suffix());
    EXPECT_EQ(brightInMargins(frame), 0);
}

// Fills the media slots with pictures and overlong texts, then visits the five screens through the
// menu and checks the painted frame of each.
TEST_P(RenderedMenu, TheMediaScreensWithStoredSlotsStayInsideThePage) {
    // Two shapes of picture are used: a 4:3 landscape photo and an upright page of about 1 to
    // 1.415, like a sheet of A4.
    const auto photo = "file://" + h.makePhoto("photo.jpg", 1500, 1125).string();
    const auto page = "file://" + h.makePhoto("page.jpg", 1200, 1698, 0xe8e4da).string();
    // 300 wide letters without a space, so there is no word boundary at which a line could be
    // broken.
    const std::string longText(300, 'W');
    for (int n = 1; n <= 8; ++n)
        h.seed("lovak/profilkep/3/" + std::to_string(n), {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7 " + longText}});
    for (int n = 1; n <= 6; ++n)
        h.seed("lovak/borito/3/" + std::to_string(n),
               {{"kep_url", photo}, {"datum", longText}, {"video_cim", "Díjugratás " + longText},
                {"video_url", "https://videos.example/" + longText}});
    // Both states of publikus are covered: folders 2 and 4 are public, 1, 3 and 5 are not.
    for (int n = 1; n <= 5; ++n)
        h.seed("lovak/rontgen_mappa/3/" + std::to_string(n), {{"datum", "2021.4.1. - 9:5:7 " + longText}, {"publikus", n % 2 == 0}});
    h.seed("lovak/riport/3/1", {{"kep_url", page}, {"kep_id", longText}});
    h.seed("lovak/szerzodes/3/1", {{"kep_url", page}, {"kep_id", 1}});
    // The entry number builds the menu button's path, the screen name is both the node to paint
    // and the start of the frame's name, and designY is passed on to frameAt.
    struct Case {
        int entry;
        std::string screen;
        double designY;
    };
    const Case cases[] = {{3, "A_LO_KEPEK_MC", 780}, {4, "A_LO_VIDEOK_MC", 0}, {5, "A_LO_RONTGEN_MAPPAK_MC", 0},
                          {6, "A_LO_ORVOSI_RIPORT_MC", 0}, {7, "A_LO_SZERZODES_MC", 0}};
    for (const Case& c : cases) {
        h.tap("HEADER_MC.A_LO_MENU.BT");
        h.advance(0.6);
        h.tap("A_LO_MENU_MC.A_LO_BT_" + std::to_string(c.entry) + ".BT");
        h.advance(4.0);
        EXPECT_EQ(brightBesideCards(frameAt(h, renderer, c.screen, c.designY, c.screen + suffix())), 0) << c.screen;
    }
}

// The sizes differ in shape as well as scale, 16:9 and 19.5:9. The four tests above run once on
// each, which makes eight runs.
INSTANTIATE_TEST_SUITE_P(Phones, RenderedMenu, ::testing::Values(Size{720, 1280}, Size{1080, 2340}));

}  // namespace
