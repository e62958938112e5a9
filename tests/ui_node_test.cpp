/*
 * Builds small trees of nodes and drives them through lookup by path, geometry, hit tests, pointer
 * gestures and typing. A node's position, scale and clip decide what a hit test finds; the node
 * found is the target of a press, and events climb from it to its parents. A press and a release
 * that belong together make a tap, and a press also moves the focus, which decides where typed
 * keys go. Each test makes its own scene or field, so they share no state.
 */
#include <gtest/gtest.h>

#include "platform/ui/scene.hpp"

using namespace hb::ui;

namespace {

ShapeNode& rect(Node& parent, std::string name, Rect r) {
    return parent.add(std::make_unique<ShapeNode>(std::move(name), r, Color::rgb(0x808080)));
}

}  // namespace

TEST(NodeLookup, DottedPathsAreScopedSoRepeatedNamesFindTheirOwnNode) {
    Scene scene(720, 1280);
    auto& header = scene.root().addContainer("HEADER_MC");
    auto& login = scene.root().addContainer("LOGIN_MC");
    auto& headerBack = header.addContainer("BACK_BT");
    auto& loginBack = login.addContainer("BACK_BT");
    auto& loginText = loginBack.addContainer("TX");

    EXPECT_EQ(&scene.at("HEADER_MC.BACK_BT"), &headerBack);
    EXPECT_EQ(&scene.at("LOGIN_MC.BACK_BT"), &loginBack);
    // Paths are relative to the node asked, and path() leaves out the root's own name.
    EXPECT_EQ(&login.at("BACK_BT.TX"), &loginText);
    EXPECT_EQ(loginText.path(), "LOGIN_MC.BACK_BT.TX");
    // A TX exists under the other BACK_BT, and the lookup must not wander there. find() answers
    // nullptr where at() throws.
    EXPECT_EQ(scene.find("HEADER_MC.BACK_BT.TX"), nullptr);
    try {
        scene.at("HEADER_MC.NOPE");
        FAIL() << "a missing node must fail loudly";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("HEADER_MC.NOPE"), std::string::npos);
    }
}

TEST(NodeGeometry, SettingWidthAndHeightScalesADrawingMadeAtItsDesignSize) {
    Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    rect(page, "PAPER", {0, 0, 640, 2000});
    auto& row = rect(page, "ROW", {20, 100, 600, 80});
    // The width asked for is divided by the unscaled extent of the content, so 720 / 640 gives a
    // scale of 1.125. The same factor for the height turns 2000 into 2250, and ROW, inside PAPER,
    // moves and grows with it: x 20 becomes 22.5.
    page.setWidth(720);
    page.setHeight(720 * 2000 / 640.0);
    EXPECT_DOUBLE_EQ(page.scaleX(), 720 / 640.0);
    EXPECT_DOUBLE_EQ(page.height(), 2250);
    const Rect r = row.stageBounds();
    EXPECT_DOUBLE_EQ(r.x, 20 * 1.125);
    EXPECT_DOUBLE_EQ(r.y, 100 * 1.125);
    EXPECT_DOUBLE_EQ(r.w, 600 * 1.125);
}

TEST(NodeGeometry, AContainersExtentFollowsItsVisibleChildrenAndItsClip) {
    Scene scene(720, 1280);
    auto& list = scene.root().addContainer("LIST");
    rect(list, "ROW_1", {0, 0, 640, 100});
    auto& row2 = rect(list, "ROW_2", {0, 100, 640, 100});
    auto& row3 = rect(list, "ROW_3", {0, 200, 640, 100});
    EXPECT_DOUBLE_EQ(list.height(), 300);
    row3.setVisible(false);
    EXPECT_DOUBLE_EQ(list.height(), 200);
    // The position adds to the rectangle's own offset: 500 + 100 + the height of 100 makes 700.
    row2.setY(500);
    EXPECT_DOUBLE_EQ(list.height(), 700);
    list.setClip(Rect{0, 0, 640, 150});
    EXPECT_DOUBLE_EQ(list.height(), 150);
    // Nothing to scale: an empty container keeps its scale.
    auto& empty = scene.root().addContainer("EMPTY");
    // The extent is 0, so a scale worked out from it would divide by zero.
    empty.setWidth(500);
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
}

TEST(NodeGeometry, ReferencePointsCentreAndStageConversionRoundTrips) {
    Scene scene(1000, 1000);
    auto& dialog = scene.root().addContainer("DIALOG");
    // The face lies evenly around the dialog's origin, so setPos() places the centre: a width of
    // 833.3 at 500 reaches from 83.3 to 916.7.
    rect(dialog, "FACE", {-320, -320, 640, 640});
    dialog.setSize(1000 / 1.2, 1000 / 1.2);
    dialog.setPos(500, 500);
    const Rect b = dialog.stageBounds();
    EXPECT_NEAR(b.x + b.w / 2, 500, 1e-9);
    EXPECT_NEAR(b.w, 1000 / 1.2, 1e-9);
    const Point p = dialog.fromStage({600, 450});
    const Point back = dialog.toStage(p);
    EXPECT_NEAR(back.x, 600, 1e-9);
    EXPECT_NEAR(back.y, 450, 1e-9);
}

TEST(HitTest, FindsTheTopmostVisibleNodeThroughScaleAndClip) {
    Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    auto& under = rect(page, "UNDER", {0, 0, 400, 400});
    auto& over = rect(page, "OVER", {100, 100, 100, 100});
    // On the stage UNDER now spans 10 to 810 and OVER 210 to 410 in both directions. The points
    // 809 and 811 fall at 399.5 and 400.5 in the page, one on each side of UNDER's edge.
    page.setScale(2, 2);
    page.setPos(10, 10);

    struct Case {
        Point p;
        Node* expected;
    };
    for (Case c : {Case{{15, 15}, &under}, Case{{300, 300}, &over}, Case{{809, 809}, &under},
                   Case{{811, 811}, nullptr}, Case{{5, 5}, nullptr}})
        EXPECT_EQ(scene.hitTest(c.p), c.expected) << c.p.x << "," << c.p.y;

    over.setVisible(false);
    EXPECT_EQ(scene.hitTest({300, 300}), &under) << "hidden nodes take no pointer";
    over.setVisible(true);
    over.setHitEnabled(false);
    EXPECT_EQ(scene.hitTest({300, 300}), &under) << "a node that lets the pointer through";
    // The clip is in the page's coordinates and scales with it, so only the stage from 10 to 110
    // stays open.
    page.setClip(Rect{0, 0, 50, 50});
    EXPECT_EQ(scene.hitTest({300, 300}), nullptr) << "clipped away";
    EXPECT_EQ(scene.hitTest({50, 50}), &under);
}

TEST(PointerEvents, PressMoveAndReleaseBubbleFromTheInnerNodeOutwards) {
    Scene scene(720, 1280);
    auto& screen = scene.root().addContainer("SCREEN");
    auto& button = screen.addContainer("BT");
    rect(button, "FACE", {0, 0, 200, 80});
    std::vector<std::string> heard;
    for (Node* n : {&screen, &button, &button.at("FACE")})
        for (PointerKind k : {PointerKind::Press, PointerKind::Move, PointerKind::Release, PointerKind::Tap})
            n->on(k, [&heard, n, k](const PointerEvent& e) {
                // The order of the names has to match the values of PointerKind, which index the
                // array.
                const char* kinds[] = {"press", "move", "release", "tap"};
                heard.push_back(std::string(kinds[static_cast<int>(k)]) + ":" + n->name() + ":" +
                                e.target->name() + "@" + std::to_string(static_cast<int>(e.stage.x)));
            });
    // Two pixels of travel stay within the slop, so the release also makes a tap. It follows only
    // when the release has climbed to SCREEN, and the target stays FACE at each step.
    scene.press({50, 40});
    scene.move({52, 40});
    scene.release({52, 40});
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "press:FACE:FACE@50", "press:BT:FACE@50", "press:SCREEN:FACE@50",
                         "move:FACE:FACE@52", "move:BT:FACE@52", "move:SCREEN:FACE@52",
                         "release:FACE:FACE@52", "release:BT:FACE@52", "release:SCREEN:FACE@52",
                         "tap:FACE:FACE@52", "tap:BT:FACE@52", "tap:SCREEN:FACE@52"}));
}

TEST(PointerEvents, ATapNeedsPressAndReleaseOnTheSameNodeWithoutADrag) {
    Scene scene(720, 1280);
    auto& a = scene.root().addContainer("A");
    rect(a, "A1", {0, 0, 100, 100});
    rect(a, "A2", {100, 0, 100, 100});
    auto& b = rect(scene.root(), "B", {300, 0, 100, 100});
    int tapsA = 0, tapsA1 = 0, tapsB = 0;
    a.onTap([&] { ++tapsA; });
    a.at("A1").onTap([&] { ++tapsA1; });
    b.onTap([&] { ++tapsB; });

    auto gesture = [&](Point from, Point to) {
        scene.press(from);
        scene.move(to);
        scene.release(to);
    };
    gesture({50, 50}, {55, 50});  // small travel: a tap
    EXPECT_EQ(tapsA1, 1);
    EXPECT_EQ(tapsA, 1);
    gesture({50, 50}, {150, 50});  // A1 to A2: a drag, no tap anywhere
    EXPECT_EQ(tapsA, 1);
    scene.press({50, 50});
    scene.release({350, 50});  // pressed in A, released on B: no tap
    EXPECT_EQ(tapsA + tapsB, 1);
    scene.setTapSlop(1000);
    // A1 and A2 have A as their nearest common parent; A1 by itself saw only the press.
    gesture({50, 50}, {150, 50});  // within slop: the tap goes to the node holding both
    EXPECT_EQ(tapsA, 2);
    EXPECT_EQ(tapsA1, 1);
    b.setVisible(false);
    gesture({350, 50}, {350, 50});
    EXPECT_EQ(tapsB, 0) << "a hidden node takes no tap";
}

TEST(PointerEvents, ListenersAddedOnPressAndRemovedOnReleaseAnywhere) {
    // The shape of drag scrolling: the pressed content listens to moves over it,
    // and a release anywhere ends the drag.
    Scene scene(720, 1280);
    auto& content = scene.root().addContainer("CONTENT");
    rect(content, "PAPER", {0, 0, 640, 3000});
    // Ends the content at 1000, so a move at 1100 misses it though PAPER reaches 3000.
    content.setClip(Rect{0, 0, 640, 1000});
    std::vector<double> moves;
    ListenerId moveId = 0, releaseId = 0;
    int releases = 0;
    content.on(PointerKind::Press, [&](const PointerEvent&) {
        moveId = content.on(PointerKind::Move, [&](const PointerEvent& e) { moves.push_back(e.stage.y); });
        // The ids are captured by reference, since releaseId gets its value only after onStage()
        // returns. The handler removes itself while it runs, which the dispatch has to allow.
        releaseId = scene.onStage(PointerKind::Release, [&](const PointerEvent&) {
            ++releases;
            content.off(moveId);
            scene.offStage(releaseId);
        });
    });
    scene.move({10, 10});
    scene.press({10, 500});
    scene.move({10, 400});
    scene.move({10, 1100});  // outside the content: not heard by it
    scene.release({10, 1100});
    scene.move({10, 300});
    scene.release({10, 300});
    EXPECT_EQ(moves, (std::vector<double>{400}));
    EXPECT_EQ(releases, 1);
}

TEST(TextFields, PasswordMaskingCoversOnlyTheUsersOwnEntry) {
    TextNode field("PASS_TX", {0, 0, 400, 60}, {});
    field.setInput(true);
    field.setPassword(true);
    field.setText("Jelszó");  // placeholder put there by code
    EXPECT_EQ(field.displayText(), "Jelszó");
    field.setText("");
    // Typing marks the text as the user's and turns the bullets on; setText() turns them off
    // again. One bullet stands for one character, four here for five bytes, and backspace takes
    // whole characters too.
    field.typeText("tűz1");
    EXPECT_EQ(field.text(), "tűz1");
    EXPECT_EQ(field.displayText(), "\u2022\u2022\u2022\u2022");
    field.backspace();
    field.backspace();
    EXPECT_EQ(field.text(), "tű");
    field.setText("Hibás jelszó!");  // an error text shown in the field
    EXPECT_EQ(field.displayText(), "Hibás jelszó!");
    field.setPassword(false);
    field.typeText("x");
    EXPECT_EQ(field.displayText(), "Hibás jelszó!x");
}

TEST(TextFields, APressFocusesAnInputFieldAndKeysGoToIt) {
    Scene scene(720, 1280);
    auto& form = scene.root().addContainer("FORM");
    auto& mail = form.add(std::make_unique<TextNode>("mailTX", Rect{0, 0, 400, 60}, TextStyle{}));
    mail.setInput(true);
    mail.setMaxChars(5);
    auto& label = form.add(std::make_unique<TextNode>("LABEL", Rect{0, 100, 400, 60}, TextStyle{}, "Címke"));
    scene.press({10, 10});
    scene.release({10, 10});
    EXPECT_EQ(scene.focus(), &mail);
    // The limit counts characters, not bytes: the five that fit take six bytes.
    scene.keyText("ábcdef");
    EXPECT_EQ(mail.text(), "ábcde");
    // The press alone clears the focus; keys typed after it go nowhere.
    scene.press({10, 110});
    EXPECT_EQ(scene.focus(), nullptr) << "a static text takes no focus";
    scene.keyText("z");
    EXPECT_EQ(label.text(), "Címke");
}

TEST(Scene, SizeChangesReachTheirListenersOnlyWhenTheSizeChanged) {
    Scene scene(720, 1280);
    int calls = 0;
    scene.onResize([&] { ++calls; });
    // The scene already has this size, so only the next call may reach the listener.
    scene.setSize(720, 1280);
    scene.setSize(1080, 1920);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(scene.width(), 1080);
}
