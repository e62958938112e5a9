// The offer lists dragged as the window paints them: the buyer's own offers,
// the list of all offers and one horse's offers. Each list lies on a ground
// of its own, so that once its bands serve it is drawn from them alone rather
// than its cards painted again at every frame; every frame still shows what
// the whole window painted again shows, pixel for pixel. The ground reaches
// no lower than the last shown row, so the drag still ends where the rows do.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "app/offers/offers.hpp"
#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/offers_list_scene.hpp"
#include "tests/page_bands_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;
using namespace hb::testkit::offer_lists;

namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kMine = "U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA";
const std::string kAllList = "A_AJANLATOK_MC.A_AJANLAT_LISTA";
const std::string kHorseList = "A_AJANLATOK_LO_ID_MC.A_AJANLATOK_LISTA_LO_ID";

// The buyer's offers 1 to `count` (the counter at `count`), each with its horse's picture.
void seedMine(testkit::Harness& h, const std::string& uid, int count) {
    const std::string photo = "file://" + h.makePhoto("profil.jpg", 800, 600, 0x7a5230).string();
    h.seed("users/" + uid + "/ajanlatom_id", {{"idn", count}});
    for (int k = 1; k <= count; ++k) {
        h.seed("users/" + uid + "/ajanlataim/" + std::to_string(k), {{"idn", k}, {"idn_global", 100 + k}, {"lo_id", k}});
        h.seed("elado_ajanlat/" + std::to_string(100 + k),
               Offer{.n = 100 + k, .horse = k, .horseName = "Őszi Villám " + std::to_string(k), .accepted = k % 2 == 1}
                   .json());
        h.seed("lovak/profilkep/" + std::to_string(k) + "/1", {{"kep_url", photo}});
    }
}

void openMine(testkit::Harness& h) {
    const std::string uid = testkit::offers::signedInBuyer(h);
    seedMine(h, uid, 8);
    h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
    for (int i = 0; i < 600 && h.app().buyer().myOffers().walking(); ++i) h.advance(kFrame);
    h.advance(2.0);
}

// Staff signed in, with `count` offers of horse 7 and the list of all offers open.
void openAll(testkit::Harness& h, int count) {
    testkit::Person staff(kStaffEmail, kStaffPassword);
    testkit::makeAccount(h, staff);
    h.seed("admin_jog/1", testkit::staffGrant("Iroda", kStaffEmail, 1, true, false));
    for (int n = 1; n <= count; ++n) {
        h.seed("elado_ajanlat/" + std::to_string(n),
               Offer{.n = n, .accepted = n % 3 == 1, .rejected = n % 3 == 2, .isNew = n % 3 == 0}.json());
        h.seed("elado_ajanlat_lo_id/7/" + std::to_string(n), Json{{"idn", n}, {"idn_global", n}, {"lo_id", 7}});
    }
    h.seed("ids/ajanlat_id", Json{{"idn", count}});
    testkit::signInThroughThePanel(h, kStaffEmail, kStaffPassword);
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.0);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_5.BT");
    h.advance(4.0);
}

void openHorse(testkit::Harness& h, int count) {
    openAll(h, count);
    h.tap(allRow(1) + ".BT");
    h.advance(4.0);
}

// A height between `from` and `to` (parts of the drawing area's height) where
// a press at x lands on the list, so that it drags it.
double onTheList(testkit::Harness& h, const std::string& list, double x, double from, double to) {
    const ui::Node& holder = h.node(list).raw();
    const double H = h.scene().height();
    for (double y = from * H; y <= to * H; y += 4)
        for (const ui::Node* n = h.scene().hitTest({x, y}); n; n = n->parent())
            if (n == &holder) return y;
    ADD_FAILURE() << "no press between " << from << " and " << to << " lands on " << list;
    return from * H;
}

struct Screen {
    const char* what;
    std::function<void(testkit::Harness&)> open;
    const std::string& list;
};

const Screen kScreens[] = {
    {"the buyer's own offers", &openMine, kMine},
    {"all offers", [](testkit::Harness& h) { openAll(h, 40); }, kAllList},
    {"one horse's offers", [](testkit::Harness& h) { openHorse(h, 20); }, kHorseList},
};

}  // namespace

TEST(OfferListBands, EachFrameOfADraggedListShowsWhatTheWholeWindowPaintedAgainShowsFromItsBands) {
    testkit::ensureGuiSession();
    for (const auto& [w, H] : {std::pair{720.0, 1280.0}, std::pair{1080.0, 2340.0}})
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << screen.what << " at " << w << "x" << H);
            testkit::PageBandsSession s(w, H, screen.open, screen.list);
            const auto step = [&](const std::function<void(testkit::Harness&)>& finger) { s.checkedFrame(kFrame, finger); };
            const double x = w / 2;
            // Up from the lower part, then down from the middle, each 0.4 of the height.
            for (const auto& [lo, hi, by] : {std::tuple{0.6, 0.8, -0.4}, std::tuple{0.4, 0.55, 0.4}}) {
                const double before = s.harness.node(screen.list).y();
                const double from = onTheList(s.harness, screen.list, x, lo, hi), to = from + by * H;
                step([&](testkit::Harness& h) { h.press(x, from); });
                for (int i = 1; i <= 12; ++i) step([&](testkit::Harness& h) { h.move(x, from + (to - from) * i / 12); });
                step([&](testkit::Harness& h) { h.release(x, to); });
                for (int i = 0; i < 36; ++i) step({});
                EXPECT_NE(s.harness.node(screen.list).y(), before) << "the finger from " << from << " to " << to << " dragged nothing";
            }
            EXPECT_EQ(s.differing, 0) << "frames that differ, of " << s.frames;
            // Once the bands serve (the drawing held for a few frames), a dragged frame copies them.
            EXPECT_GE(s.framesFromBands, 10) << "frames drawn from the bands alone, of " << s.frames;
        }
}

// Dragged far up, each list stops where its last shown row's room under it
// meets the drawing area's bottom, also after reopening with fewer rows.
TEST(OfferListBands, TheDragEndsWithTheLastShownRow) {
    struct Case {
        const char* what;
        std::function<void(testkit::Harness&)> open, reopen;
        const std::string& list;
        std::string lastRoom;  // the last shown row's footer room after the reopening
    };
    const Case cases[] = {
        {"the buyer's own offers, 8 then 3", &openMine,
         [](testkit::Harness& h) {
             h.seed("users/" + h.app().accounts().user_id() + "/ajanlatom_id", {{"idn", 3}});
             h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
             h.advance(3.0);
         },
         kMine, kMine + ".USER_A_EL_L_MC_3.FOOTER_ROOM"},
        {"all offers, 40 then 10", [](testkit::Harness& h) { openAll(h, 40); },
         [](testkit::Harness& h) {
             h.seed("ids/ajanlat_id", Json{{"idn", 10}});
             h.app().offers().restartOfferList();
             h.advance(4.0);
         },
         kAllList, allRow(10) + ".FOOTER_ROOM"},
        {"one horse's offers, 20 then 5 of another horse",
         [](testkit::Harness& h) { openHorse(h, 20); },
         [](testkit::Harness& h) {
             for (int n = 1; n <= 5; ++n)
                 h.seed("elado_ajanlat_lo_id/9/" + std::to_string(n), Json{{"idn", n}, {"idn_global", n}, {"lo_id", 9}});
             h.app().offers().horseOffers().START_A_LOAD_LO_ID_AJANLATOK(*app::HorseNumber::fromStored(9.0));
             h.advance(4.0);
         },
         kHorseList, horseRow(5) + ".FOOTER_ROOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::Harness h({.width = 720, .height = 1280});
        c.open(h);
        c.reopen(h);
        testkit::dragUp(h, 30);
        // The drag keeps the last move that stayed within the bounds: its end is a move's step short at most.
        const double bottom = h.node(c.lastRoom).stageBounds().bottom(), H = h.scene().height();
        EXPECT_GE(bottom, H - 1e-6) << "dragged past the last row";
        EXPECT_LE(bottom, H + 0.5 * H / 60) << "stopped short of the last row";
        EXPECT_LT(h.node(c.list).y(), 0) << "the list was dragged";
    }
}
