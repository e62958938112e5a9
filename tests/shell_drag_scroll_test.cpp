#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/shell/drag_scroll.hpp"
#include "platform/tween/tweener.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/harness.hpp"

using namespace hb;
using app::shell::DragAxis;
using app::shell::DragScroll;
using app::shell::DragScrollRow;
using app::shell::dragScrollTable;

namespace {

const DragScrollRow& row(const std::string& state) {
    for (const auto& r : dragScrollTable())
        if (state == r.state) return r;
    throw std::out_of_range("no drag scroll " + state);
}

constexpr double kSlideEnds = 0.6;  // a slide lasts 0.5 s

// The rule on its own: a bare drawing area, loop, manual clock and tweener,
// with content nodes made by each test.
struct DragScrollFixture : ::testing::Test {
    loop::ManualClock clock;
    loop::Loop loop{clock};
    ui::Scene scene{720, 1280};
    tween::Tweener tweener{loop};
    std::vector<std::unique_ptr<DragScroll>> drags;  // go before the nodes and the tweener

    void advance(double s) { loop.advance(clock, s); }

    // A container whose extent is one backing of the given size.
    static ui::Node& content(ui::Node& parent, const std::string& name, double width, double height) {
        auto& n = parent.addContainer(name);
        n.add(std::make_unique<ui::ShapeNode>("BACK", ui::Rect{0, 0, width, height}, ui::Color::rgb(0x303030)));
        return n;
    }
    DragScroll& attach(const std::string& state, ui::Node& c) {
        drags.push_back(std::make_unique<DragScroll>(row(state), c, scene, tweener));
        return *drags.back();
    }
    // A finger drag, a move every 1/60 s, released at its end; then the slides end.
    void drag(ui::Point from, ui::Point to, int steps) {
        scene.press(from);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            scene.move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
        scene.release(to);
        advance(kSlideEnds);
    }
};

}  // namespace

// --- The table of instances.

TEST(DragScrollTable, HasTheTwentySixInstancesWithTheirAxesAndLimits) {
    const auto& t = dragScrollTable();
    ASSERT_EQ(t.size(), 26u);
    std::set<std::string> instances, states, contents;
    int verticalAtH = 0;
    for (const auto& r : t) {
        instances.insert(r.instance);
        states.insert(r.state);
        contents.insert(r.content);
        EXPECT_NE(std::string(r.instance), r.state) << "the two suffixes are different words";
        EXPECT_GE(r.owner, 3) << r.instance;
        EXPECT_LE(r.owner, 8) << r.instance;
        if (r.axis == DragAxis::Vertical && r.limit == 0) ++verticalAtH;
    }
    EXPECT_EQ(instances.size(), 26u);
    EXPECT_EQ(states.size(), 26u);
    EXPECT_EQ(contents.size(), 26u) << "no two instances share a content element";
    EXPECT_EQ(verticalAtH, 22);

    struct Special {
        const char* state;
        const char* instance;
        const char* content;
        DragAxis axis;
        double limit;
        int owner;
    };
    for (const Special& s : {
             Special{"a_prit", "A_PRT", "A_PRINT_MC", DragAxis::Vertical, 200, 4},
             Special{"alokenag", "AKEPNA", "A_KEP_NAGYITAS_MC", DragAxis::Vertical, 300, 5},
             Special{"lo_a_kepek", "AL_KEPEK", "U_LO_ELADO_ADATLAP.E_L_KEPEK_MC.E_L_KEPEK_LIST",
                     DragAxis::Horizontal, 200, 6},
             Special{"lo_a_videok", "AL_VIDEOK", "U_LO_ELADO_ADATLAP.E_L_VIDEOK_MC.E_L_VIDEOK_LIST",
                     DragAxis::Horizontal, 200, 6},
             Special{"alo_lis", "ALLIS", "LOVAK_LISTA_MC.LO_LISTA", DragAxis::Vertical, 0, 4},
             Special{"lo_lista", "EL", "U_LO_ELADO_LISTA", DragAxis::Vertical, 0, 6},
             Special{"a_u_adls", "AULSDAT", "A_UGYFEL_ADATLAP_MC.A_UGY_A_DATA", DragAxis::Vertical, 0, 8},
         }) {
        const auto& r = row(s.state);
        EXPECT_STREQ(r.instance, s.instance);
        EXPECT_STREQ(r.content, s.content);
        EXPECT_EQ(r.axis, s.axis) << s.state;
        EXPECT_EQ(r.limit, s.limit) << s.state;
        EXPECT_EQ(r.owner, s.owner) << s.state;
    }
}

// --- The vertical rule at its edges.

TEST_F(DragScrollFixture, VerticalRuleAtItsEdges) {
    struct Case {
        const char* what;
        const char* state;  // picks L: a_ujloas H = 1280, a_prit 200, alokenag 300
        double height;      // extent
        ui::Point start;    // where the content stands before the drag
        double fromY, toY;
        int steps;
        ui::Point expected;
        double target;
    };
    const Case cases[] = {
        {"down at the top stays at 0", "a_ujloas", 3000, {0, 0}, 300, 800, 5, {0, 0}, 500},
        {"down from a scrolled place stops at the top", "a_ujloas", 3000, {30, -200}, 300, 800, 5, {0, 0}, 300},
        {"follows the finger upwards", "a_ujloas", 3000, {0, 0}, 1000, 400, 3, {0, -600}, -600},
        {"past the lower limit keeps the last accepted target", "a_ujloas", 1800, {0, 0}, 1000, 400, 3,
         {0, -400}, -600},
        {"the exact lower limit is accepted", "a_ujloas", 1800, {0, 0}, 1000, 480, 1, {0, -520}, -520},
        {"short content cannot move up", "a_ujloas", 1000, {0, 0}, 500, 100, 4, {0, 0}, -400},
        {"short content dragged down slides back to 0", "a_ujloas", 1000, {20, -50}, 500, 600, 1, {0, 0}, 50},
        // Unlike a strip's, the vertical slide-back test excludes 0.
        {"a target of exactly 0 on short content starts no slide", "a_ujloas", 1000, {20, -50}, 500, 550, 1,
         {20, -50}, 0},
        {"print page rises to 200 from the top", "a_prit", 800, {0, 0}, 700, 100, 3, {0, -600}, -600},
        {"print page past its limit", "a_prit", 800, {0, 0}, 700, 50, 2, {0, -325}, -650},
        {"viewer past its limit of 300", "alokenag", 800, {0, 0}, 700, 100, 3, {0, -400}, -600},
        {"viewer at its exact limit of 300", "alokenag", 800, {0, 0}, 700, 200, 1, {0, -500}, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& page = content(scene.root(), std::string("PAGE_") + c.state + std::to_string(drags.size()), 720,
                             c.height);
        page.setPos(c.start.x, c.start.y);
        auto& d = attach(c.state, page);
        drag({360, c.fromY}, {360, c.toY}, c.steps);
        EXPECT_DOUBLE_EQ(page.x(), c.expected.x);
        EXPECT_DOUBLE_EQ(page.y(), c.expected.y);
        EXPECT_DOUBLE_EQ(d.mouse_DifPos, c.target);
        EXPECT_FALSE(d.mouse_down);
        // Out of the way of the next case.
        drags.pop_back();
        page.setVisible(false);
    }
}

// --- The strips: horizontal, rest y 40, slide back when the target is 0 too.

TEST_F(DragScrollFixture, StripRuleAtItsEdges) {
    struct Case {
        const char* what;
        double width;
        ui::Point start;
        double fromX, toX;
        int steps;
        ui::Point expected;
    };
    const Case cases[] = {
        {"right at the left edge stays at 0 on the rest line", 1000, {0, 0}, 300, 500, 2, {0, 40}},
        {"follows the finger to the left", 1000, {0, 0}, 600, 200, 2, {-400, 40}},
        {"past the limit of 200 keeps the last accepted target", 700, {0, 0}, 650, 50, 3, {-400, 40}},
        // A vertical instance would refuse a target of 0 on short content.
        {"a target of exactly 0 slides back even on a short strip", 150, {-50, 0}, 40, 90, 1, {0, 40}},
        {"a short strip cannot move left", 150, {0, 0}, 100, 50, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& holder = scene.root().addContainer("HOLDER" + std::to_string(drags.size()));
        holder.setPos(0, 500);
        auto& strip = content(holder, "STRIP", c.width, 200);
        strip.setPos(c.start.x, c.start.y);
        auto& d = attach("lo_a_kepek", strip);
        drag({c.fromX, 600}, {c.toX, 600}, c.steps);
        EXPECT_DOUBLE_EQ(strip.x(), c.expected.x);
        EXPECT_DOUBLE_EQ(strip.y(), c.expected.y);
        EXPECT_DOUBLE_EQ(d.mouse_DifPos, c.start.x + c.toX - c.fromX);
        drags.pop_back();
        holder.setVisible(false);
    }
}

// --- Presses, taps, releases.

TEST_F(DragScrollFixture, ATapMovesNothingAndKeepsTheTarget) {
    auto& page = content(scene.root(), "PAGE", 720, 3000);
    auto& d = attach("a_ujloas", page);
    drag({360, 900}, {360, 600}, 3);
    ASSERT_DOUBLE_EQ(page.y(), -300);

    scene.press({360, 500});
    scene.release({360, 500});
    EXPECT_FALSE(tweener.active(page, tween::Prop::Move));
    advance(kSlideEnds);
    EXPECT_DOUBLE_EQ(page.y(), -300);
    EXPECT_DOUBLE_EQ(d.mouse_DifPos, -300);
    EXPECT_DOUBLE_EQ(d.movie_LastPos, -300) << "the press itself is recorded";
}

TEST_F(DragScrollFixture, ADragStartedMidSlideContinuesFromWhereTheContentStands) {
    auto& page = content(scene.root(), "PAGE", 720, 5000);
    auto& d = attach("a_ujloas", page);
    scene.press({360, 1000});
    scene.move({360, 400});  // asks for -600
    scene.release({360, 400});
    advance(0.1);
    const double standing = page.y();
    ASSERT_LT(standing, -1);
    ASSERT_GT(standing, -599) << "the first slide is still under way";

    scene.press({360, 800});
    EXPECT_DOUBLE_EQ(d.movie_LastPos, standing);
    scene.move({360, 700});
    scene.release({360, 700});
    advance(kSlideEnds);
    EXPECT_DOUBLE_EQ(page.y(), standing - 100);
    EXPECT_DOUBLE_EQ(d.mouse_DifPos, standing - 100);
}

TEST_F(DragScrollFixture, ASecondDragOnThePrintPageContinuesFromWhereTheFirstLeftIt) {
    auto& page = content(scene.root(), "A_PRINT_MC", 720, 2250);
    attach("a_prit", page);
    drag({360, 1100}, {360, 300}, 4);
    ASSERT_DOUBLE_EQ(page.y(), -800);
    drag({360, 1100}, {360, 300}, 4);
    EXPECT_DOUBLE_EQ(page.y(), -1600);
    // 2250 - 200 leaves room for 2050 and no more.
    drag({360, 600}, {360, 100}, 5);
    EXPECT_DOUBLE_EQ(page.y(), -2000);
}

TEST_F(DragScrollFixture, AReleaseAnywhereEndsTheDrag) {
    struct Case {
        const char* what;
        ui::Point release;
    };
    for (const Case& c : {Case{"over another element", {600, 600}}, Case{"over nothing at all", {700, 1200}}}) {
        SCOPED_TRACE(c.what);
        auto& other = content(scene.root(), "OTHER", 720, 700);
        other.setPos(500, 0);  // covers the right edge of the page above y 700
        auto& page = scene.root().addContainer("PAGE");
        page.add(std::make_unique<ui::ShapeNode>("BACK", ui::Rect{0, 0, 400, 3000}, ui::Color::rgb(0x303030)));
        scene.root().moveToTop(other);
        auto& d = attach("a_ujloas", page);

        scene.press({200, 900});
        scene.move({200, 800});
        // A move that is not over the content is not its move.
        scene.move({650, 500});
        advance(kSlideEnds);
        ASSERT_DOUBLE_EQ(page.y(), -100);
        scene.release(c.release);
        EXPECT_FALSE(d.mouse_down);
        EXPECT_FALSE(page.hasListeners(ui::PointerKind::Move));

        // Later moves over the content without a press leave it where it is.
        scene.move({200, 500});
        scene.move({200, 300});
        advance(kSlideEnds);
        EXPECT_DOUBLE_EQ(page.y(), -100);
        EXPECT_DOUBLE_EQ(d.mouse_DifPos, -100);

        // The next press starts afresh from where the page stands.
        drag({200, 900}, {200, 850}, 1);
        EXPECT_DOUBLE_EQ(page.y(), -150);

        drags.pop_back();
        page.setVisible(false);
        other.setVisible(false);
    }
}

// --- Extent and limit are read at the moment of the test.

TEST_F(DragScrollFixture, ExtentFollowsRowsHiddenAndAddedAndTheLimitFollowsTheDrawingArea) {
    auto& list = scene.root().addContainer("LIST");
    auto addRow = [&](int i) {
        list.add(std::make_unique<ui::ShapeNode>("ROW" + std::to_string(i), ui::Rect{0, 200.0 * i, 720, 200},
                                                 ui::Color::rgb(0x404040)));
    };
    for (int i = 0; i < 10; ++i) addRow(i);  // 2000
    auto& d = attach("alo_lis", list);

    for (int i = 6; i < 10; ++i) list.children()[static_cast<std::size_t>(i)]->setVisible(false);  // 1200 < H
    drag({360, 1000}, {360, 700}, 3);
    EXPECT_DOUBLE_EQ(list.y(), 0) << "rows hidden: shorter than the drawing area";

    for (int i = 6; i < 10; ++i) list.children()[static_cast<std::size_t>(i)]->setVisible(true);
    for (int i = 10; i < 15; ++i) addRow(i);  // extent 3000
    drag({360, 1000}, {360, 700}, 3);
    EXPECT_DOUBLE_EQ(list.y(), -300) << "rows shown and added: room to move";

    // Extent 3000 against H 1280: room 1720; at -1700 a further 100 is refused...
    drag({360, 1100}, {360, 400}, 1);
    drag({360, 1100}, {360, 400}, 1);
    ASSERT_DOUBLE_EQ(list.y(), -1700);
    drag({360, 600}, {360, 500}, 1);
    EXPECT_DOUBLE_EQ(list.y(), -1700);
    // ...until the drawing area gets shorter.
    scene.setSize(720, 1000);
    drag({360, 600}, {360, 500}, 1);
    EXPECT_DOUBLE_EQ(list.y(), -1800);
    EXPECT_DOUBLE_EQ(d.mouse_DifPos, -1800);
}

// --- A list inside a scaled screen: its end reaches the drawing area's bottom.

TEST_F(DragScrollFixture, AListInsideAScaledScreenScrollsToItsLastRow) {
    struct Case {
        double W, H;
    };
    for (const Case& c : {Case{640, 1136}, Case{720, 1280}, Case{1080, 2340}}) {
        SCOPED_TRACE(c.W);
        scene.setSize(c.W, c.H);
        const double scale = c.W / 640;
        auto& screen = scene.root().addContainer("SCREEN" + std::to_string(drags.size()));
        screen.setScale(scale, scale);
        // Its rows start below the list's own top, under the screen's controls.
        auto& list = screen.addContainer("LO_LISTA");
        list.add(std::make_unique<ui::ShapeNode>("COLUMN", ui::Rect{0, 404, 640, 200 * 126}, ui::Color::rgb(0x303030)));
        auto& d = attach("alo_lis", list);
        // The deepest target the rule allows puts the column's end on the bottom edge.
        d.mouse_DifPos = -1e6;
        const double deepest = d.boundedTarget();
        EXPECT_NEAR(screen.toStage({0, deepest + 404 + 200 * 126}).y, c.H, 1e-6);

        // Strokes up to that depth are followed (the last one exactly to it); one a unit deeper is not.
        const double stroke = c.H / 2;
        while (list.y() - deepest > stroke) drag({320, c.H - 10}, {320, c.H - 10 - stroke}, 2);
        drag({320, c.H - 10}, {320, c.H - 10 - (list.y() - deepest)}, 1);
        EXPECT_DOUBLE_EQ(list.y(), deepest);
        drag({320, c.H - 10}, {320, c.H - 11}, 1);
        EXPECT_DOUBLE_EQ(list.y(), deepest);
        drags.pop_back();
        screen.setVisible(false);
    }
}

// --- Zeroing and the bounded target.

TEST_F(DragScrollFixture, ZeroingResetsTheStateAndMovesNothing) {
    auto& page = content(scene.root(), "PAGE", 720, 3000);
    auto& d = attach("a_ujloas", page);
    drag({360, 900}, {360, 600}, 3);
    ASSERT_DOUBLE_EQ(page.y(), -300);

    // The catalogue's and the sheet's zeroing keeps the two pointer numbers.
    scene.press({360, 900});
    scene.move({360, 800});
    d.zeroPressAndTarget();
    EXPECT_FALSE(d.mouse_down);
    EXPECT_DOUBLE_EQ(d.movie_LastPos, 0);
    EXPECT_DOUBLE_EQ(d.mouse_DifPos, 0);
    EXPECT_DOUBLE_EQ(d.mouse_LastPos, 900);
    EXPECT_DOUBLE_EQ(d.mouse_OriPos, 800);
    // With the flag cleared, the rest of the gesture moves nothing.
    advance(kSlideEnds);
    const double after = page.y();
    scene.move({360, 500});
    scene.release({360, 500});
    advance(kSlideEnds);
    EXPECT_DOUBLE_EQ(page.y(), after);

    d.zero();
    EXPECT_FALSE(d.mouse_down);
    EXPECT_DOUBLE_EQ(d.mouse_LastPos, 0);
    EXPECT_DOUBLE_EQ(d.movie_LastPos, 0);
    EXPECT_DOUBLE_EQ(d.mouse_OriPos, 0);
    EXPECT_DOUBLE_EQ(d.mouse_DifPos, 0);
    EXPECT_FALSE(tweener.active(page, tween::Prop::Move));
    EXPECT_DOUBLE_EQ(page.y(), after);
}

TEST_F(DragScrollFixture, BoundedTargetLiesWithinTheRuleBounds) {
    struct Case {
        const char* what;
        const char* state;
        double extent;
        double target;
        double bounded;
    };
    const Case cases[] = {
        {"past the top", "lo_lista", 5000, 250, 0},
        {"within", "lo_lista", 5000, -1000, -1000},
        {"past the lower limit", "lo_lista", 5000, -4000, -3720},
        {"short content", "lo_lista", 1000, -100, 0},
        {"strip past its limit", "lo_a_kepek", 1000, -900, -800},
        {"strip within", "lo_a_kepek", 1000, -300, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool strip = row(c.state).axis == DragAxis::Horizontal;
        auto& n = content(scene.root(), "N" + std::to_string(drags.size()), strip ? c.extent : 720,
                          strip ? 200 : c.extent);
        auto& d = attach(c.state, n);
        d.mouse_DifPos = c.target;
        EXPECT_DOUBLE_EQ(d.boundedTarget(), c.bounded);
    }
}

// --- Nested instances: a strip inside the public horse sheet.

TEST_F(DragScrollFixture, ADiagonalDragOnTheStripMovesTheStripSidewaysAndTheSheetUpAtOnce) {
    auto& sheet = content(scene.root(), "U_LO_ELADO_ADATLAP", 720, 3000);
    auto& holder = sheet.addContainer("E_L_KEPEK_MC");
    holder.setPos(0, 500);
    auto& strip = content(holder, "E_L_KEPEK_LIST", 2000, 200);
    strip.setPos(0, 40);
    auto& sheetDrag = attach("lo_adatlap", sheet);
    auto& stripDrag = attach("lo_a_kepek", strip);

    // Pressed near the strip's lower edge: the strip lags the finger on its way up.
    drag({600, 735}, {300, 535}, 5);
    EXPECT_DOUBLE_EQ(strip.x(), -300);
    EXPECT_DOUBLE_EQ(strip.y(), 40);
    EXPECT_DOUBLE_EQ(sheet.x(), 0);
    EXPECT_DOUBLE_EQ(sheet.y(), -200);
    EXPECT_DOUBLE_EQ(stripDrag.mouse_DifPos, -300);
    EXPECT_DOUBLE_EQ(sheetDrag.mouse_DifPos, -200);

    // A drag on the sheet beside the strip moves the sheet alone.
    drag({360, 900}, {360, 800}, 2);
    EXPECT_DOUBLE_EQ(sheet.y(), -300);
    EXPECT_DOUBLE_EQ(strip.x(), -300);
}

// --- The attached instances of the running application.

namespace {

// Opens a screen the way an opener does, without waiting for its owner.
void putInView(ui::Node& screen) { screen.setPos(0, 0); }

// Gives an element that may still be an empty placeholder a drawn extent.
void fill(ui::Node& n, double width, double height) {
    n.add(std::make_unique<ui::ShapeNode>("TEST_FILL", ui::Rect{0, 0, width, height}, ui::Color::rgb(0x505050)));
}

}  // namespace

TEST(ShellDragScroll, EveryInstanceIsAttachedToItsElementAndZeroed) {
    testkit::Harness h;
    h.start();
    auto& shell = h.app().shell();
    for (const auto& r : dragScrollTable()) {
        SCOPED_TRACE(r.state);
        auto& d = shell.drag(r.state);
        EXPECT_EQ(&d.content(), &h.scene().at(r.content));
        EXPECT_STREQ(d.row().instance, r.instance);
        EXPECT_TRUE(d.content().hasListeners(ui::PointerKind::Press));
        EXPECT_FALSE(d.mouse_down);
        EXPECT_EQ(d.mouse_LastPos, 0);
        EXPECT_EQ(d.movie_LastPos, 0);
        EXPECT_EQ(d.mouse_OriPos, 0);
        EXPECT_EQ(d.mouse_DifPos, 0);
    }
    EXPECT_THROW(shell.drag("no_such_state"), std::out_of_range);
    EXPECT_THROW(shell.drag("EL"), std::out_of_range) << "looked up by state suffix, not instance suffix";
}

TEST(ShellDragScroll, TheCatalogueScrollsOnceItHasContent) {
    testkit::Harness h;
    h.start();
    auto& page = h.scene().at("U_LO_ELADO_LISTA");
    fill(page, 640, 3000);
    putInView(page);
    h.drag(360, 1000, 360, 400);
    h.advance(kSlideEnds);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").y(), -600);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").x(), 0);
    EXPECT_DOUBLE_EQ(h.app().shell().drag("lo_lista").mouse_DifPos, -600);
    h.drag(360, 400, 360, 1000);
    h.advance(kSlideEnds);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").y(), 0);
}

TEST(ShellDragScroll, TheSheetAndItsPictureStripMoveTogether) {
    testkit::Harness h;
    h.start();
    auto& sheet = h.scene().at("U_LO_ELADO_ADATLAP");
    fill(sheet, 640, 7000);
    auto& holder = h.scene().at("U_LO_ELADO_ADATLAP.E_L_KEPEK_MC");
    holder.setPos(0, 500);
    sheet.moveToTop(holder);  // above the fill, as the sheet's drawing will have it
    auto& strip = h.scene().at("U_LO_ELADO_ADATLAP.E_L_KEPEK_MC.E_L_KEPEK_LIST");
    fill(strip, 2000, 200);
    strip.setPos(0, 40);
    putInView(sheet);
    h.advance(kSlideEnds);

    const ui::Rect onStage = strip.stageBounds();
    const double x0 = 600, y0 = onStage.y + onStage.h - 5;
    h.drag(x0, y0, x0 - 300, y0 - 200);
    h.advance(kSlideEnds);
    // The pointer's travel is added unconverted, whatever the sheet's scale.
    EXPECT_DOUBLE_EQ(strip.x(), -300);
    EXPECT_DOUBLE_EQ(strip.y(), 40);
    EXPECT_DOUBLE_EQ(sheet.y(), -200);
    EXPECT_DOUBLE_EQ(sheet.x(), 0);
}
