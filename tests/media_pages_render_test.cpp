// The report and contract screens as staff see them at 720 x 1280 and
// 1080 x 2340: scanned pages in their slots, a stored number far longer than
// its box, and the line of a refused upload beside it, painted with the real
// background. Nothing paints beside the cards, and the number, the line and
// the upload button keep apart. HB_RENDER_DIR=<folder> keeps the frames as
// PNG files, to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/media/media.hpp"
#include "app/media/page_slots_screen.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::reg;

using Entry = void (app::horse_register::PerHorseMenu::*)();
using P = app::horse_register::PerHorseMenu;

struct Screen {
    const char* name;
    Entry entry;
    app::media::PageSlotsScreen& (app::media::Media::*screen)();
    const char* folder;
    std::string path, slotPrefix;
};
const Screen kScreens[] = {
    {"report", &P::A_LO_MENU_ORIPORT, &app::media::Media::report, "riport", "A_LO_ORVOSI_RIPORT_MC",
     "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_"},
    {"contracts", &P::A_LO_MENU_SZERZODESEK, &app::media::Media::contracts, "szerzodes", "A_LO_SZERZODES_MC",
     "A_LO_SZERZODES_MC.A_SZERZODES_MC_"},
};

struct RenderedPages : ::testing::TestWithParam<PhoneSize> {
    testkit::Harness h{GetParam().options()};
    qt::QtRenderer renderer;
    void SetUp() override { testkit::ensureGuiSession(); }
};

TEST_P(RenderedPages, PagesNumbersAndALineStayInTheirBoxes) {
    app::horse_register::HorseRecord r;
    r.idn = 3;
    r.nev = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepi Kiadás";
    h.seed("lovak/adatlap/3", r.toJson());
    const std::string page = "file://" + h.makePhoto("page.jpg", 2480, 3508, 0xe4e0d4).string();
    const std::string landscape = "file://" + h.makePhoto("invoice.jpg", 3508, 2480, 0xd8dde4).string();
    for (const Screen& s : kScreens) {
        h.seed(std::string("lovak/") + s.folder + "/3/1", {{"idn", 3}, {"kep_id", 1}, {"kep_url", page}});
        h.seed(std::string("lovak/") + s.folder + "/3/2",
               {{"idn", 3},
                {"kep_id", "2 – adásvételi szerződés, aláírt példány, Őszi Villám 🐎 (mellékletekkel)"},
                {"kep_url", landscape}});
    }
    signInAsStaff(h);
    h.photoLibrary().setPermission(device::Permission::Authorised);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        testkit::openSheetOn(h, 3);
        h.advance(1.0);
        (h.app().horseRegister().perHorseMenu().*s.entry)();
        h.advance(3.0);
        // Slot 1's upload is on its way when slot 2's button is tapped.
        h.backend().holdAnswers(true);
        h.photoPicks().answer({h.makePhoto("scan.jpg", 1200, 1698)});
        auto& screen = (h.app().media().*s.screen)();
        screen.BT_OPEN_GALLERY(1);
        h.advance(1.0);
        screen.BT_OPEN_GALLERY(2);
        h.advance(1.0);
        const std::string slot2 = s.slotPrefix + "2";
        ASSERT_FALSE(h.node(slot2 + ".UPLOAD_LINE_TX").text().empty());

        const QImage first = frameAt(h, renderer, s.path, 0, std::string("media_pages_") + s.name + GetParam().suffix());
        EXPECT_EQ(brightBesideCards(first), 0);
        const QImage second =
            frameAt(h, renderer, s.path, 1300, std::string("media_pages_") + s.name + "_line" + GetParam().suffix());
        EXPECT_EQ(brightBesideCards(second), 0);
        const ui::Rect id = h.node(slot2 + ".ID_MC.idTX").stageBounds();
        const ui::Rect line = h.node(slot2 + ".UPLOAD_LINE_TX").stageBounds();
        const ui::Rect button = h.node(slot2 + ".BT_UPLOAD").stageBounds();
        const ui::Rect card = h.node(slot2 + ".CARD").stageBounds();
        EXPECT_TRUE(apart(id, line));
        EXPECT_TRUE(apart(line, button));
        EXPECT_TRUE(apart(id, button));
        for (const ui::Rect& box : {id, line, button}) {
            EXPECT_GE(box.x, card.x);
            EXPECT_LE(box.x + box.w, card.x + card.w + 0.5);
            EXPECT_LE(box.y + box.h, card.y + card.h + 0.5);
        }
        h.backend().holdAnswers(false);
        h.backend().releaseAll();
        h.advance(2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedPages, ::testing::Values(PhoneSize{720, 1280}, PhoneSize{1080, 2340}));

}  // namespace
