// The picture zoom viewer: it comes in only when its picture has arrived,
// fitted to its width at the top, is dragged within its limits, closes with
// its button, and a zoom's record read that comes late is dropped.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;

const std::string kViewer = "A_KEP_NAGYITAS_MC";
// A child path of kViewer: the tests read y from the viewer itself, but visibility and alpha from
// this node and the fitted size from its PICTURE child.
const std::string kPicture = "A_KEP_NAGYITAS_MC.NAGY_IMAGE_MC.NAGYITVA_IMAGE";

// Each test, and each pass of a table loop, builds its own Viewer, so no scroll position, pending
// load or seeded record passes from one case to the next.
struct Viewer {
    Harness h;
    // An administrator on a horse's sheet, as the zoom buttons' screens are reached.
    Viewer() {
        testkit::reg::signInAsStaff(h);
        testkit::openSheetOn(h, 3);
        h.advance(1);
    }
    // Returns the app's own viewer by reference, so a direct call acts on the same object that the
    // buttons on the screen drive; it is valid as long as h lives.
    app::media::ImageZoomViewer& viewer() { return h.app().media().zoomViewer(); }
    // The size goes into the file name, so pictures of different sizes get different URLs:
    // photo(1500, 1125) is p1500x1125.jpg. The trailing underscore of h_ keeps it apart from the
    // harness h.
    std::string photo(int w, int h_) {
        return "file://" + h.makePhoto("p" + std::to_string(w) + "x" + std::to_string(h_) + ".jpg", w, h_).string();
    }
    // True just for the unscrolled viewer: one dragged up to -850 is still on the screen but does
    // not count, so ask this before a drag.
    bool open() { return h.node(kViewer).y() == 0 && h.node(kViewer).inView(); }
    // The resting place is three scene heights down, 3840 on a scene 1280 tall. The tests compare
    // it exactly, so a closing move that has not finished fails them.
    double parked() { return 3 * h.scene().height(); }
    // The cast is to a reference, so a node of another type throws and fails the test instead of
    // giving a wrong box.
    ui::Rect pictureBox() { return dynamic_cast<ui::BitmapNode&>(h.node(kPicture + ".PICTURE").raw()).box(); }
    bool banner() { return h.node("ERROR_MC").inView(); }
};

TEST(ZoomViewer, ComesInWhenThePictureHasArrivedFittedToItsWidth) {
    struct Case {
        int w, h;
        // Height at a width of 900, with the fraction cut: 1125 * 900 / 1500 = 675, and 1698 * 900
        // / 1200 = 1273.5, which shows as 1273.
        double shownH;
    };
    for (const Case& c : {Case{1500, 1125, 675}, Case{1200, 1698, 1273}}) {
        SCOPED_TRACE(c.h);
        Viewer v;
        v.viewer().show(v.photo(c.w, c.h));
        // Must stand before the advance: no time has run since show(), so the picture has had no
        // chance to arrive.
        EXPECT_EQ(v.h.node(kViewer).y(), v.parked()) << "nothing moves before the picture is in";
        v.h.advance(1);
        EXPECT_TRUE(v.open());
        EXPECT_TRUE(v.h.node(kPicture).visible());
        EXPECT_DOUBLE_EQ(v.h.node(kPicture).alpha(), 1);
        const ui::Rect box = v.pictureBox();
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.y, 0);
        EXPECT_EQ(box.w, 900);
        EXPECT_EQ(box.h, c.shownH);
        EXPECT_FALSE(v.banner());
    }
}

TEST(ZoomViewer, APictureThatCannotBeLoadedLeavesItParkedWithoutAMessage) {
    Viewer v;
    v.viewer().show("file:///nowhere/missing.jpg");
    // The wait gives the failed load time to report. Without it the viewer would be parked anyway,
    // as it is right after any show().
    v.h.advance(1);
    EXPECT_EQ(v.h.node(kViewer).y(), v.parked());
    EXPECT_FALSE(v.banner());
}

TEST(ZoomViewer, TheCloseButtonParksItAndAPictureStillLoadingBringsItBack) {
    Viewer v;
    v.viewer().show(v.photo(1500, 1125));
    v.h.advance(1);
    v.h.tap(kViewer + ".BT_X.BT");
    v.h.advance(0.6);
    EXPECT_EQ(v.h.node(kViewer).y(), v.parked());
    EXPECT_TRUE(v.h.node(kPicture).visible()) << "the picture stays in place";
    // Closed while the next picture is on its way: it comes in when that arrives.
    v.viewer().show(v.photo(1200, 1698));
    // Called directly because the parked viewer has no button on the screen to tap. No time has
    // passed since show(), so the close falls before the picture's arrival.
    v.viewer().BT_NAGYIT_RK_X();
    v.h.advance(1);
    EXPECT_TRUE(v.open());
    // 1273 belongs to the second picture; the first one, which stayed in place after the close,
    // would give 675.
    EXPECT_EQ(v.pictureBox().h, 1273);
}

TEST(ZoomViewer, DragStaysWithinItsLimits) {
    // At 720 x 1280 the page is 2250 tall, so it goes up to 1950 (2250 - 300);
    // a picture reaching below the page adds its own height. Each drag goes
    // in five moves, each move a target of its own.
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::pair<double, double>> drags;  // from y to y
        double endsAt;
    };
    // One up moves the page by 850 and one down by 600, so two ups reach -1700, still inside the
    // limit of 1950.
    const std::pair<double, double> up{1100, 250}, down{300, 900};
    // In the third case four moves lead from -1700 to -1924 and the fifth would be -1980, past
    // -1950, so it is refused. The top behaves differently: the last case comes down from -850 to
    // -250, then by 120 a move to -130 and -10, yet ends at 0 and not at -10. The tall picture is
    // 5400 high at a width of 900, which lets three ups reach -2550.
    const Case cases[] = {
        {"down from the top: back to the top", 1500, 1125, {down}, 0},
        {"up within the page", 1500, 1125, {up}, -850},
        // Pressed on the lower part still shown: from -1700 in steps of 56.
        {"up beyond: the last move within stays", 1500, 1125, {up, up, {500, 220}}, -1924},
        {"a tall picture lengthens the viewer", 1000, 6000, {up, up, up}, -2550},
        {"up, then down past the top", 1500, 1125, {up, down, down}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v;
        v.viewer().show(v.photo(c.w, c.h));
        v.h.advance(1);
        ASSERT_TRUE(v.open());
        for (auto [from, to] : c.drags) {
            // The count of five is part of the expected numbers: 280 in four moves of 70 would
            // stop at -1910 instead of -1924.
            v.h.drag(360, from, 360, to, 5, 0.02);
            v.h.advance(1);
        }
        EXPECT_DOUBLE_EQ(v.h.node(kViewer).y(), c.endsAt);
        EXPECT_DOUBLE_EQ(v.h.node(kViewer).x(), 0);
    }
}

TEST(ZoomViewer, ANewPictureAfterADragShowsTheTopWithTheDragStateZeroed) {
    Viewer v;
    v.viewer().show(v.photo(1500, 1125));
    v.h.advance(1);
    v.h.drag(360, 1000, 360, 300, 5, 0.02);
    v.h.advance(1);
    // Makes sure the viewer really left the top, or the y of 0 expected below would prove nothing.
    ASSERT_LT(v.h.node(kViewer).y(), 0);
    v.viewer().show(v.photo(1200, 1698));
    v.h.advance(1);
    EXPECT_EQ(v.h.node(kViewer).y(), 0);
    // Read after the second picture is in, so any value other than zero would be left over from
    // the drag of 700 before it.
    const auto& drag = v.h.app().shell().drag("alokenag");
    EXPECT_FALSE(drag.mouse_down);
    EXPECT_EQ(drag.mouse_DifPos, 0);
    EXPECT_EQ(drag.movie_LastPos, 0);
}

TEST(ZoomViewer, AZoomShowsItsRecordsPictureAndDropsTheAnswerOfAnEarlierZoom) {
    Viewer v;
    v.h.seed("lovak/riport/3/1", {{"kep_url", v.photo(1500, 1125)}, {"kep_id", 1}});
    v.h.seed("lovak/riport/3/2", {{"kep_url", v.photo(1200, 1698)}, {"kep_id", 2}});
    // Declared outside the lambda because the callback writes to it during the later advance,
    // after zoom() has returned.
    std::string kept;
    // The path lambda takes n by value: it may run after this call has ended, when a reference to
    // n would dangle. The picture callback holds a reference to kept, which outlives it.
    const auto zoom = [&](int n) {
        v.viewer().zoomRecord("LOAD_A_LO_IMG_RIPORT_NAGYITAS",
                              [n] { return backend::Path::parse("lovak/riport/3") / n; },
                              [&](const std::string& url) { kept = url; });
    };
    zoom(1);
    zoom(2);  // before the first answer
    v.h.advance(1);
    EXPECT_TRUE(v.open());
    // The two slots hold pictures of different shapes, so the height alone tells whose answer was
    // shown: 675 for slot 1, 1273 for slot 2.
    EXPECT_EQ(v.pictureBox().h, 1273);
    EXPECT_EQ(kept, v.h.db("lovak/riport/3/2/kep_url")->get<std::string>());
}

TEST(ZoomViewer, AnEmptyOrHostileRecordDoesNothing) {
    const nlohmann::json records[] = {
        nullptr,
        "not a record",
        {{"kep_url", 12}},
        {{"kep_url", {{"deep", {1, 2, 3}}}}},
        {{"kep_url", std::string(10000, 'x') + "🐎/.#$[]"}},
        {{"kep_url", ""}},
    };
    for (const auto& record : records) {
        // Cut to 60 bytes so that the record of 10 000 characters does not flood a failure
        // message.
        SCOPED_TRACE(record.dump().substr(0, 60));
        Viewer v;
        // The null case stores nothing, so it stands for a slot with no record at all.
        if (!record.is_null()) v.h.seed("lovak/szerzodes/3/4", record);
        v.viewer().zoomRecord("LOAD_A_LO_IMG_SZERZODES_NAGYITAS",
                              [] { return backend::Path::parse("lovak/szerzodes/3/4"); });
        v.h.advance(1);
        EXPECT_EQ(v.h.node(kViewer).y(), v.parked());
        // Bad data stays silent, unlike the read that cannot be issued in the next test, which
        // does raise the banner.
        EXPECT_FALSE(v.banner());
    }
}

TEST(ZoomViewer, AZoomWhoseReadCannotBeIssuedRaisesTheBannerAndLeavesItParked) {
    Viewer v;
    // Has to come before zoomRecord, since it is that call which leads to the read meant to fail.
    v.h.backend().failNextRead(backend::Path::parse("lovak/riport/3/1"));
    v.viewer().zoomRecord("LOAD_A_LO_IMG_RIPORT_NAGYITAS", [] { return backend::Path::parse("lovak/riport/3/1"); });
    v.h.advance(1);
    EXPECT_TRUE(v.banner());
    EXPECT_EQ(v.h.node(kViewer).y(), v.parked());
}

}  // namespace

namespace {

using Entry = void (hb::app::horse_register::PerHorseMenu::*)();
using P = hb::app::horse_register::PerHorseMenu;

// The zoom buttons of the report, contract and X-ray image screens, each
// reading its slot's record afresh for the horse (and folder) of the opening.
TEST(ZoomViewer, EachPageScreensZoomButtonOpensItsSlotsRecord) {
    struct Case {
        const char* name;
        // A pointer to a menu method, so the table itself picks the screen to open.
        Entry entry;
        std::string record;
        std::string button;
    };
    const Case cases[] = {
        {"report page 4", &P::A_LO_MENU_ORIPORT, "lovak/riport/3/4", "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_4.BT_PIXNAGYITO.BT"},
        {"contract page 12", &P::A_LO_MENU_SZERZODESEK, "lovak/szerzodes/3/12",
         "A_LO_SZERZODES_MC.A_SZERZODES_MC_12.BT_PIXNAGYITO.BT"},
        {"X-ray 2 of folder 1", &P::A_LO_MENU_RONTGEN, "lovak/rontgen_kep/3/1/2",
         "A_LO_RONTGEN_KEPEK_MC.RONTGEN_IMAGE_MC_2.BT_PIXNAGYITO.BT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v;
        v.h.seed(c.record, {{"kep_url", v.photo(1200, 1698)}, {"kep_id", 2}});
        // Stored in every case, though just the X-ray case opens a folder; the others leave it
        // unread by their taps.
        v.h.seed("lovak/rontgen_mappa/3/1", {{"idn", 1}, {"datum", "2021.4.1. - 9:5:7"}, {"publikus", true}});
        (v.h.app().horseRegister().perHorseMenu().*c.entry)();
        v.h.advance(1);
        // The part before the first dot is the screen: "A_LO_SZERZODES_MC" for the contract
        // button.
        const std::string screen = c.button.substr(0, c.button.find('.'));
        // The X-ray entry leads to the list of folders first. Opening folder 1 gives the 1 in
        // lovak/rontgen_kep/3/1/2, and the slot gives the 2.
        if (c.entry == &P::A_LO_MENU_RONTGEN) {
            v.h.tap("A_LO_RONTGEN_MAPPAK_MC.A_RONTGEN_M_MC_1.BT_OPEN.L_BT");
            v.h.advance(1);
        }
        // A tap needs its target on the screen, and a slot such as page 12 can lie further down.
        hb::testkit::reg::bringIntoView(v.h, c.button, screen);
        v.h.tap(c.button);
        v.h.advance(1);
        EXPECT_TRUE(v.open());
        EXPECT_EQ(v.pictureBox().h, 1273);
        v.h.tap(kViewer + ".BT_X.BT");
        v.h.advance(0.6);
        EXPECT_EQ(v.h.node(kViewer).y(), v.parked());
    }
}

}  // namespace
