// The two wizard pages painted as the user sees them at 720 x 1280 and at
// 1080 x 2340, filled
// with long real-world texts, several frames down the long data page: no
// entry paints outside its box. HB_RENDER_DIR=<folder> also keeps the frames
// as PNG files there, to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/register/new_horse_data_page.hpp"
#include "app/register/pedigree_record.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;
using hb::testkit::Harness;

// Texts for filling the pages. The tests put them into the fields through text(), paint the page
// at several scroll positions with frameAt and count bright pixels in the margins, where none may
// be. Two further tests fill the pedigree fields with their own paths and compare the positions of
// the rows and strokes with what the paths say.
const std::string kLongName = "Őszi Villám Nagyszentmiklósi Díjugrató Tenyészkanca Ünnepi Kiadás";
const std::string kDescription =
    "Kiváló vérvonalú, nyugodt természetű sportló. Díjugratásban 130 cm-ig versenyzett, "
    "gyakorlott lovasnak ajánljuk. Állatorvosi vizsgálaton megfelelt, röntgenfelvételek rendelkezésre állnak. "
    "Szállítás az Európai Unión belül megoldható; részletekért keressen minket telefonon vagy e-mailben.";

struct Size {
    double w, h;
};

// Every TEST_P below runs once for each size, with a harness of its own.
class RenderedPages : public ::testing::TestWithParam<Size> {
protected:
    // Static, so that it can give the options while the member h is being constructed, before
    // SetUp runs.
    static testkit::HarnessOptions sized() {
        testkit::HarnessOptions o;
        o.width = GetParam().w;
        o.height = GetParam().h;
        return o;
    }
    void SetUp() override {
        // Qt needs its GUI application object before text can be painted into an image.
        testkit::ensureGuiSession();
        signInAsStaff(h);
        openNewHorseFromTheSideMenu(h);
        h.advance(1.0);
    }

    // Gives the node itself, so a test can set thousands of characters at once without tapping and
    // typing them.
    ui::TextNode& text(const std::string& path) { return h.scene().root().as<ui::TextNode>(path); }

    QImage frameAt(double designY, const std::string& name) {
        // Written with its full namespace because the member function of the same name hides the
        // free one.
        return testkit::reg::frameAt(h, renderer, "UJ_LO_MC", designY, name);
    }
    void expectClearMargins(const QImage& img, const std::string& frame) { EXPECT_EQ(brightInMargins(img), 0) << frame; }

    // Adds the size to the name, as in data_page_1100_720x1280, so the frames of the two sizes do
    // not overwrite each other when they are kept.
    std::string named(const std::string& frame) const {
        return frame + "_" + std::to_string(static_cast<int>(GetParam().w)) + "x" +
               std::to_string(static_cast<int>(GetParam().h));
    }

    Harness h{sized()};
    qt::QtRenderer renderer;
};

TEST_P(RenderedPages, TheDataPageDownItsLength) {
    text(kData + "TX_lo_nev.inputTX").setText(kLongName);
    text(kData + "TX_azonosito.inputTX").setText("HU-348-0981-22-2016-ÁB");
    // Long runs of a wide letter with no space offer no place to break a line, so they press
    // hardest against the sides of the box; the digits below do the same for the microchip and
    // year fields.
    text(kData + "TX_tenyeszto.inputTX").setText(std::string(10000, 'M'));
    text(kData + "TX_csiko_neve.inputTX").setText(std::string(3000, 'W'));
    text(kData + "TX_mikrochip.inputTX").setText(std::string(10000, '9'));
    text(kData + "TX_szuletesi_datum.TX_EV_IN.TX_EV").setText(std::string(300, '2'));
    text(kData + "TX_fajta.inputTX").setText("Magyar sportló (MSL), Holsteini vérvonal");
    text(kData + "TX_apa.inputTX").setText("Cornet Obolensky");
    text(kData + "TX_anya_anya_apa.inputTX").setText("Quidam de Revel");
    text(kData + "TX_tulajdonos.inputTX").setText("BRENMOOR KFT. – Nagyszentmiklósi Lovasközpont és Tenyészet");
    text(kData + "TX_megjegyzes.LANG_HU.inputTX").setText(kDescription);
    text(kData + "TX_rovid_leiras.LANG_HU.inputTX").setText(kDescription);
    text(kData + "TX_hosszu_leiras.LANG_HU.inputTX").setText(kDescription + " " + kDescription + " " + kDescription);
    auto& page = h.app().horseRegister().dataPage();
    // The page's handlers are called directly to put some of its choices into their selected
    // state, so the frames show those as well as the texts.
    page.UJ_LO_NEME_KANCA();
    page.UJ_LO_BT_SZIN(15);
    page.UJ_LO_BT_KESZSEG(3);
    page.UJ_LO_ELADASALATT();
    page.UJ_LO_SIZE_L();
    page.UJ_LO_HOSSZU_TX_LANG_HU();
    for (double y : {0.0, 1100.0, 2200.0, 3300.0, 4400.0, 5300.0}) {
        const std::string name = named("data_page_" + std::to_string(static_cast<int>(y)));
        expectClearMargins(frameAt(y, name), name);
    }
}

// A multi-line text being typed shows its lines as they will stand: after
// Enter the typing goes on on a line of its own, inside the box.
TEST_P(RenderedPages, AMultiLineTextShowsItsBreakWhileTyped) {
    const std::string notes = kData + "TX_megjegyzes.LANG_HU.inputTX";
    // A tap goes to a position on the screen, so the field has to be scrolled into view before it
    // can be hit.
    bringIntoView(h, notes);
    h.tap(notes);
    h.key("Első sor");
    // Enter goes in as an editing key between two pieces of typed text. The field must keep the
    // focus after it, or the second line would have nowhere to go.
    h.scene().keyEdit(ui::Scene::EditKey::Enter);
    h.key("Második sor");
    const ui::TextNode& field = text(notes);
    ASSERT_EQ(h.scene().focus(), &field);
    ui::Node& page = h.node("UJ_LO_MC").raw();
    // Stops any movement of the page: the frame and the box corners worked out below must belong
    // to the same scroll position, or the bands would be looked for in the wrong rows.
    h.tweener().killAll(page);
    const QImage img = testkit::render::frame(h, named("multiline_typing"));
    // Bright text in each band of one line's height down the box.
    const ui::Point from = field.toStage({field.box().x, field.box().y});
    const ui::Point to = field.toStage({field.box().right(), field.box().bottom()});
    // Height of one line in stage pixels: the box's height on the stage divided by its own height
    // gives the scale, and a line takes 1.2 times the font size. With size 30 in a box 200 high
    // that is shown 300 high, the scale is 1.5 and a line is 54 pixels.
    const double lineH = (to.y - from.y) * field.style().size * 1.2 / field.box().h;
    // Counts the nearly white pixels in one band across the box. With lines of 54 pixels, band 1
    // covers rows 54 to 107 below the top, so text left on the first line would leave it empty.
    auto brightBand = [&](int band) {
        int bright = 0;
        for (int y = static_cast<int>(from.y + band * lineH); y < static_cast<int>(from.y + (band + 1) * lineH); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
                const QRgb p = img.pixel(x, y);
                bright += qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180;
            }
        return bright;
    };
    EXPECT_GT(brightBand(0), 0) << "the first line";
    EXPECT_GT(brightBand(1), 0) << "the line after the break";
    EXPECT_EQ(brightInMargins(img), 0);
}

TEST_P(RenderedPages, ThePedigreePage) {
    text(kData + "TX_lo_nev.inputTX").setText(kLongName);
    text(kData + "TX_apa.inputTX").setText("Cornet Obolensky");
    // Saving the data page leads on to the pedigree page, whose fields are filled only after the
    // wait.
    h.tap(kSave);
    h.advance(1.0);
    text(kPedigree + "TX_apa_apa.inputTX_IN.inputTX").setText("Clinton");
    // A field deep in the chart gets the overlong text, since the rows step further in with each
    // generation.
    text(kPedigree + "TX_apa_anya_anya_anya.inputTX_IN.inputTX").setText(std::string(2000, 'W'));
    text(kPedigree + "TX_hippomundo.inputTX").setText("https://www.hippomundo.com/horses/" + std::string(400, 'x'));
    text(kPedigree + "TX_PEDIGREE_MC.P_HU.TX_hosszu").setText(kDescription + " " + kDescription);
    for (double y : {0.0, 1100.0, 2200.0, 2800.0}) {
        const std::string name = named("pedigree_page_" + std::to_string(static_cast<int>(y)));
        expectClearMargins(frameAt(y, name), name);
    }
}

// The chart as a reader takes it: an ancestor's sire stands right under it,
// one step in, and its dam one step in below the sire's whole line, with
// nothing but the sire's line between them; each is joined to its parent by a
// stroke down from under the parent and one across to the row.
void expectTheTreeOfThePaths(Harness& h, const std::string& page) {
    using hb::app::horse_register::ancestors;
    // Sorted by top edge further down, so neighbours in this list are neighbours on the page.
    std::vector<std::pair<double, std::string>> rows;  // top, path
    auto box = [&](const std::string& path) { return h.node(page + "TX_" + path + ".inputTX_IN").stageBounds(); };
    for (const auto& a : ancestors()) {
        rows.emplace_back(box(a.path).y, a.path);
        // Each field must already hold its own path, put there by the caller; this ties the text
        // shown to the place being measured.
        EXPECT_EQ(h.node(page + "TX_" + a.path + ".inputTX_IN.inputTX").text(), a.path);
    }
    std::sort(rows.begin(), rows.end());
    // Gives the path of the next row down, or an empty text for the last row or an unknown path,
    // which then fails the comparison with the sire.
    auto below = [&](const std::string& path) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i].second == path) return rows[i + 1].second;
        return std::string();
    };
    // True for the line's own ancestor and for those behind it. The added underscore makes it
    // compare whole steps: apa_anya_apa is within apa_anya.
    auto within = [](const std::string& path, const std::string& line) {
        return path == line || path.rfind(line + "_", 0) == 0;
    };
    for (const auto& a : ancestors()) {
        const std::string self = a.path;
        // The fourth generation is the last one drawn, so nothing hangs below it.
        if (a.generation() == 4) continue;
        const std::string sire = self + "_apa", dam = self + "_anya";
        SCOPED_TRACE(self);
        EXPECT_EQ(below(self), sire) << "the sire stands right under its child";
        // Goes down the rows from the sire to the dam. For apa, every row from apa_apa until
        // apa_anya is met must start with apa_apa; rows above the sire or below the dam are not
        // looked at.
        bool inSireLine = false;
        for (const auto& [top, path] : rows) {
            if (path == sire) inSireLine = true;
            if (path == dam) break;
            if (inSireLine) {
                EXPECT_TRUE(within(path, sire)) << path << " stands between " << sire << " and " << dam;
            }
        }
        const ui::Rect parent = box(self);
        for (const std::string& child : {sire, dam}) {
            const ui::Rect c = box(child);
            EXPECT_GT(c.x, parent.x) << child << " one step in";
            EXPECT_GT(c.y, parent.y);
            // The strokes are named after the child they lead to. The one down must run between
            // the left edges of parent and child and end at the middle of the child's row: for a
            // row at y 200 that is 40 high, at 220, give or take 3.
            const ui::Rect down = h.node(page + "TREE." + child + ".DOWN").stageBounds();
            const ui::Rect across = h.node(page + "TREE." + child + ".ACROSS").stageBounds();
            EXPECT_NEAR(down.y, parent.bottom(), 2) << child << "'s stroke starts under its parent";
            EXPECT_GT(down.x, parent.x);
            EXPECT_LT(down.right(), c.x);
            EXPECT_NEAR(down.bottom(), c.y + c.h / 2, 3) << child << "'s stroke reaches its row";
            EXPECT_NEAR(across.right(), c.x, 2) << child << "'s stroke across meets its row";
        }
    }
}

TEST_P(RenderedPages, TheAncestorsStandWhereTheirPathsSay) {
    h.tap(kSave);
    h.advance(1.0);
    for (const auto& a : hb::app::horse_register::ancestors())
        text(kPedigree + "TX_" + a.path + ".inputTX_IN.inputTX").setText(a.path);
    expectTheTreeOfThePaths(h, kPedigree);
    // These frames are painted only to be looked at; the positions have already been checked on
    // the nodes.
    for (double y : {0.0, 1100.0, 2200.0}) frameAt(y, named("pedigree_paths_" + std::to_string(static_cast<int>(y))));
}

TEST_P(RenderedPages, TheStaffPedigreeDrawsTheSameTree) {
    nlohmann::json stored{{"idn", 1}, {"nev", "Villám"}};
    // Here the paths go in through a stored pedigree and not through the fields, so the check also
    // covers the way from each stored key to its place on the staff page.
    for (const auto& a : hb::app::horse_register::ancestors()) stored[a.path] = a.path;
    h.seed("lovak/adatlap/1", {{"idn", 1}, {"nev", "Villám"}});
    h.seed("lovak/szarmazas/1", stored);
    testkit::openSheetOn(h, 1);
    h.advance(1.0);
    testkit::openStaffPedigree(h);
    h.advance(1.0);
    expectTheTreeOfThePaths(h, "A_L_LO_SZARMAZAS_MC.LO_SZARMAZAS.");
    for (double y : {0.0, 1100.0, 2200.0})
        testkit::reg::frameAt(h, renderer, "A_L_LO_SZARMAZAS_MC", y,
                              named("staff_pedigree_paths_" + std::to_string(static_cast<int>(y))));
}

// The second size is also taller for its width, about 2.17 to 1 against 1.78 to 1, so the layout
// is tested at another shape and not only at another scale.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, RenderedPages, ::testing::Values(Size{720, 1280}, Size{1080, 2340}));

}  // namespace
