// What the display list records for the next frame: cached bounds that follow
// every change below them, the old and new extent of each changed node, and
// nothing for changes nobody can see.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/scene.hpp"

using namespace hb::ui;

namespace {

// The parent owns the new shape, so the returned reference is good only as long as the node stays
// in the tree.
ShapeNode& rect(Node& parent, std::string name, Rect r) {
    return parent.add(std::make_unique<ShapeNode>(std::move(name), r, Color::rgb(0x808080)));
}

// united() has to treat the default Rect this starts from as nothing: taken as a point at the
// origin, it would pull the union's x from 100 to 0.
Rect unionOf(const Scene::Damage& d) {
    Rect all;
    for (const Rect& r : d.rects) all = all.united(r);
    return all;
}

// Each rectangle of `want` lies inside one of the damage's rectangles.
::testing::AssertionResult covers(const Scene::Damage& d, const Rect& want) {
    // One rectangle has to hold all of want; two that cover it only together do not count.
    for (const Rect& r : d.rects)
        if (r.x <= want.x && r.y <= want.y && r.right() >= want.right() && r.bottom() >= want.bottom())
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no damage holds {" << want.x << ", " << want.y << ", " << want.w << ", "
                                         << want.h << "}";
}

// PAGE stands at (100, 100) and ROW at its origin, so BOX shows at {100, 100, 50, 20} on the stage
// and OTHER at {400, 400, 10, 10}. The scene owns the nodes; the pointers only look at them.
class Damage : public ::testing::Test {
protected:
    void SetUp() override {
        page = &scene.root().addContainer("PAGE");
        page->setPos(100, 100);
        row = &page->addContainer("ROW");
        box = &rect(*row, "BOX", {0, 0, 50, 20});
        other = &rect(*page, "OTHER", {300, 300, 10, 10});
        scene.takeDamage();  // the first frame: everything
    }

    Scene scene{720, 1280};
    Node* page = nullptr;
    Node* row = nullptr;
    ShapeNode* box = nullptr;
    ShapeNode* other = nullptr;
};

}  // namespace

// The checks between the changes are part of the test: reading the bounds fills the caches again,
// so a change that failed to reach its parents would show up as the value of the step before.
TEST(BoundsCache, BoundsFollowEveryChangeBelowEvenThroughAHiddenSubtree) {
    Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    auto& list = page.addContainer("LIST");
    auto& row = list.addContainer("ROW");
    auto& cell = rect(row, "CELL", {0, 0, 100, 40});
    EXPECT_DOUBLE_EQ(page.height(), 40);  // caches filled

    cell.setBox({0, 0, 100, 90});
    EXPECT_DOUBLE_EQ(page.height(), 90) << "a deep content change reaches the top";
    row.setY(10);
    EXPECT_DOUBLE_EQ(page.localBounds().bottom(), 100) << "a move reaches the parents";
    // The scale applies to all that lies in LIST, the offset of ROW included: (10 + 90) * 2 = 200.
    list.setScale(1, 2);
    EXPECT_DOUBLE_EQ(page.localBounds().bottom(), 200);

    // Below a hidden node the caches may stay empty; showing it again must
    // bring back the extent it has now, not the one before it was hidden.
    list.setVisible(false);
    EXPECT_TRUE(page.localBounds().empty());
    cell.setBox({0, 0, 100, 20});
    row.setY(0);
    EXPECT_TRUE(page.localBounds().empty());
    // Both changes made while hidden must count now: CELL is 20 high, ROW is back at 0 and LIST
    // still scales by 2, which gives 40.
    list.setVisible(true);
    EXPECT_DOUBLE_EQ(page.localBounds().bottom(), 40);

    auto& added = row.add(std::make_unique<ShapeNode>("NEW", Rect{0, 0, 300, 5}, Color::rgb(0)));
    EXPECT_DOUBLE_EQ(page.width(), 300) << "a new child counts";
    // The clip is in LIST's own coordinates and cuts the extent from 300 to 150. It does not set
    // it: once NEW is hidden, CELL's 100 is narrower than the clip and counts.
    list.setClip(Rect{0, 0, 150, 10});
    EXPECT_DOUBLE_EQ(page.width(), 150);
    added.setVisible(false);
    EXPECT_DOUBLE_EQ(page.width(), 100);
}

TEST_F(Damage, AMoveRecordsTheOldAndTheNewExtentAndNothingElse) {
    row->setPos(10, 0);
    row->setPos(20, 5);  // the second change of a frame adds nothing new
    const Scene::Damage d = scene.takeDamage();
    EXPECT_FALSE(d.full);
    EXPECT_TRUE(covers(d, {100, 100, 50, 20}));
    EXPECT_TRUE(covers(d, {120, 105, 50, 20}));
    // The union runs from BOX's old left edge at 100 to its new right edge at 120 + 50 = 170 and
    // bottom at 105 + 20 = 125. OTHER, at 400, must stay out.
    const Rect all = unionOf(d);
    EXPECT_DOUBLE_EQ(all.x, 100);
    EXPECT_DOUBLE_EQ(all.right(), 170);
    EXPECT_DOUBLE_EQ(all.bottom(), 125);
    EXPECT_TRUE(scene.takeDamage().empty()) << "a record is handed over once";
}

TEST_F(Damage, EachKindOfChangeIsRecordedWhereItShows) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Rect mustCover;
    };
    // The cases share one scene and build on each other, so their order matters: NEW, added at
    // stage y 500, is why ROW is 80 by 410 when it goes to the top. The 520 of the last two is a
    // lower bound, since PAGE doubled is 620 wide.
    const Case cases[] = {
        {"fade", [&] { row->setAlpha(0.5); }, {100, 100, 50, 20}},
        {"tint", [&] { box->setTint({Color::rgb(0xff0000), 0.3}); }, {100, 100, 50, 20}},
        {"fill", [&] { box->setFill(Color::rgb(0x00ff00)); }, {100, 100, 50, 20}},
        {"hidden", [&] { row->setVisible(false); }, {100, 100, 50, 20}},
        {"shown again", [&] { row->setVisible(true); }, {100, 100, 50, 20}},
        {"grown", [&] { box->setBox({0, 0, 80, 40}); }, {100, 100, 80, 40}},
        {"a new child", [&] { rect(*row, "NEW", {0, 400, 10, 10}); }, {100, 500, 10, 10}},
        {"brought to the top", [&] { page->moveToTop(*row); }, {100, 100, 80, 410}},
        {"scaled", [&] { page->setScale(2, 2); }, {100, 100, 520, 520}},
        {"clipped", [&] { page->setClip(Rect{0, 0, 20, 20}); }, {100, 100, 520, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const Scene::Damage d = scene.takeDamage();
        ASSERT_FALSE(d.full);
        // The union is what the frame repaints.
        const Rect all = unionOf(d);
        EXPECT_TRUE(covers({false, {all}}, c.mustCover));
    }
}

TEST_F(Damage, NothingIsRecordedForWhatNobodyCanSee) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    auto& parked = scene.root().addContainer("PARKED");
    parked.setPos(5000, 0);
    auto& far = rect(parked, "FAR", {0, 0, 100, 100});
    auto& hidden = scene.root().addContainer("HIDDEN");
    auto& inside = rect(hidden, "INSIDE", {0, 0, 100, 100});
    hidden.setVisible(false);
    // Takes away whatever building these nodes recorded, so the first case starts empty.
    scene.takeDamage();
    const Case cases[] = {
        {"the same position again", [&] { row->setPos(0, 0); }},
        {"the same alpha again", [&] { row->setAlpha(1); }},
        {"the same fill again", [&] { box->setFill(box->fill()); }},
        {"a change outside the drawing area", [&] { far.setFill(Color::rgb(0xff0000)); }},
        {"a move outside the drawing area", [&] { parked.setPos(6000, 0); }},
        {"a change inside a hidden node", [&] { inside.setBox({0, 0, 300, 300}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(scene.takeDamage().empty());
    }
}

TEST_F(Damage, ASizeChangeOrAFullRequestAsksForAWholeFrame) {
    scene.setSize(1080, 1920);
    EXPECT_TRUE(scene.takeDamage().full);
    // A small change after the request must not narrow it back to a rectangle, and taking the
    // record must reset the request.
    scene.markDirty();
    row->setX(40);
    const Scene::Damage d = scene.takeDamage();
    EXPECT_TRUE(d.full);
    EXPECT_TRUE(scene.takeDamage().empty());
}

TEST_F(Damage, AClipOfAnAncestorCutsTheRecordedExtent) {
    page->setClip(Rect{0, 0, 20, 20});
    // Setting the clip is a change of its own that covers the page's former extent; taken here, it
    // cannot widen the 20 by 20 left of BOX.
    scene.takeDamage();
    box->setFill(Color::rgb(0x00ff00));
    const Rect all = unionOf(scene.takeDamage());
    EXPECT_DOUBLE_EQ(all.w, 20);
    EXPECT_DOUBLE_EQ(all.h, 20);
}

TEST_F(Damage, TextIsRecordedAsFarAsTheMeasureSaysItReaches) {
    auto& label = page->add(std::make_unique<TextNode>("TX", Rect{0, 200, 100, 30}, TextStyle{}, "short"));
    // Ten pixels for each byte, whatever the box is: the 30 ASCII characters of the long text
    // measure 300, and the short one measures 50, inside the box of 100.
    scene.setTextMeasure([](const TextNode& t) { return Rect{t.box().x, t.box().y, 10.0 * t.text().size(), 30}; });
    scene.takeDamage();
    label.setText("a line far longer than its box");
    const Rect all = unionOf(scene.takeDamage());
    EXPECT_DOUBLE_EQ(all.x, 100);
    EXPECT_DOUBLE_EQ(all.right(), 100 + 300) << "the new text runs past the box";
    label.setText("short");
    EXPECT_DOUBLE_EQ(unionOf(scene.takeDamage()).right(), 400) << "the old text is cleared away";
}

TEST_F(Damage, TheFocusMovesTheCaretOfBothFields) {
    auto& a = page->add(std::make_unique<TextNode>("A", Rect{0, 200, 100, 30}, TextStyle{}));
    auto& b = page->add(std::make_unique<TextNode>("B", Rect{0, 400, 100, 30}, TextStyle{}));
    a.setInput(true);
    b.setInput(true);
    scene.setFocus(&a);
    // Drops the record of the first focus, so A can only be in the next one for losing it.
    scene.takeDamage();
    scene.setFocus(&b);
    const Scene::Damage d = scene.takeDamage();
    EXPECT_TRUE(covers(d, {100, 300, 100, 30}));
    EXPECT_TRUE(covers(d, {100, 500, 100, 30}));
}

TEST(CachedLayer, ItsVersionMovesOnChangesInsideButNotOnHowItIsDrawn) {
    Scene scene(720, 1280);
    auto& outer = scene.root().addContainer("OUTER");
    auto& layer = outer.addContainer("LAYER");
    layer.setCachedLayer(true);
    auto& inner = layer.addContainer("INNER");
    auto& shape = rect(inner, "SHAPE", {0, 0, 10, 10});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool repaint;
    };
    // The cases run in order on the same nodes, so SHAPE is still hidden when its fill changes,
    // and that counts all the same. A clip of the layer counts as content, while its position,
    // scale, alpha, tint and visibility do not.
    const Case cases[] = {
        {"the layer moves", [&] { layer.setPos(30, 40); }, false},
        {"the layer is scaled", [&] { layer.setScale(2, 2); }, false},
        {"the layer fades", [&] { layer.setAlpha(0.3); }, false},
        {"the layer is tinted", [&] { layer.setTint({Color::rgb(0xff0000), 0.5}); }, false},
        {"the layer is hidden and shown", [&] { layer.setVisible(false), layer.setVisible(true); }, false},
        {"an ancestor moves", [&] { outer.setPos(5, 5); }, false},
        {"an ancestor fades", [&] { outer.setAlpha(0.5); }, false},
        {"a node inside moves", [&] { inner.setPos(1, 1); }, true},
        {"a node inside fades", [&] { shape.setAlpha(0.5); }, true},
        {"a node inside is tinted", [&] { shape.setTint({Color::rgb(0x00ff00), 1}); }, true},
        {"a node inside is hidden", [&] { shape.setVisible(false); }, true},
        {"a fill changes inside", [&] { shape.setFill(Color::rgb(0x123456)); }, true},
        {"a child is added", [&] { rect(inner, "MORE", {0, 0, 5, 5}); }, true},
        {"the layer's clip changes", [&] { layer.setClip(Rect{0, 0, 4, 4}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case; only a difference is asked for, not a direction or a step of
        // one.
        const auto before = layer.drawingVersion();
        c.change();
        EXPECT_EQ(layer.drawingVersion() != before, c.repaint);
    }
}
