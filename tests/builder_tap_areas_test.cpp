// The tap areas of fields and buttons cover exactly what is drawn of them:
// a tap just inside each corner of the drawn box reaches the field (focusing
// it) or the button, and one just outside does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/builder.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/harness.hpp"

using namespace hb;
namespace build = hb::app::build;

namespace {

// Points half a pixel inside (or outside) each corner of a box on the drawing area.
std::vector<ui::Point> corners(const ui::Rect& r, double in) {
    return {{r.x + in, r.y + in}, {r.right() - in, r.y + in}, {r.x + in, r.bottom() - in}, {r.right() - in, r.bottom() - in}};
}

bool within(const ui::Node* hit, const ui::Node& n) {
    for (; hit; hit = hit->parent())
        if (hit == &n) return true;
    return false;
}

// A tap at the point: what took it, and which field has the focus after it.
struct TapResult {
    ui::Node* hit;
    ui::TextNode* focus;
};

TapResult tapAt(ui::Scene& scene, ui::Point p) {
    scene.setFocus(nullptr);
    ui::Node* hit = scene.hitTest(p);
    scene.press(p);
    scene.release(p);
    return {hit, scene.focus()};
}

TEST(TapAreas, BuiltFieldsAndButtonsTakeTapsOverTheirWholeDrawnBoxes) {
    for (const double width : {405.0, 720.0, 1080.0}) {
        SCOPED_TRACE(width);
        ui::Scene scene(width, width * 16 / 9);
        auto& page = build::page(scene.root(), "PAGE", 1000);
        page.setScale(width / 640, width / 640);
        ui::TextNode& field = build::input(page, "INPUT", "fieldTX", {40, 100, 560, 72}, "hint");
        std::vector<ui::Node*> buttons = {
            &build::button(page, "GOLD", {40, 220, 360, 72}, "OK"),
            &build::button(page, "QUIET", {40, 320, 360, 72}, "Back", build::ButtonLook::Quiet),
            &build::button(page, "ROUND", {40, 420, 72, 72}, "EN", build::ButtonLook::Icon),
            &build::iconButton(page, "CLOSE", {140, 420, 72, 72}, build::Icon::Close),
        };
        int taps = 0;
        for (ui::Node* b : buttons) b->at("BT").onTap([&] { ++taps; });

        const ui::Rect drawnField = page.at("INPUT.FIELD_BG").stageBounds();
        for (const ui::Point p : corners(drawnField, 0.5)) {
            const TapResult r = tapAt(scene, p);
            EXPECT_TRUE(within(r.hit, field)) << "field corner " << p.x << "," << p.y;
            EXPECT_EQ(r.focus, &field) << "field corner " << p.x << "," << p.y;
        }
        for (const ui::Point p : corners(drawnField, -0.5)) EXPECT_NE(tapAt(scene, p).focus, &field);

        for (ui::Node* b : buttons) {
            const ui::Rect drawn = b->at("BT").stageBounds();
            const int before = taps;
            for (const ui::Point p : corners(drawn, 0.5)) EXPECT_TRUE(within(tapAt(scene, p).hit, *b)) << b->name();
            EXPECT_EQ(taps, before + 4) << b->name();
            for (const ui::Point p : corners(drawn, -0.5)) EXPECT_FALSE(within(tapAt(scene, p).hit, *b)) << b->name();
        }
    }
}

// The door's fields as a user meets them: a tap in a corner of a field's
// backing focuses the field and runs its own tap (which empties it).
TEST(TapAreas, TheDoorsFieldsTakeTapsInTheCornersOfTheirBackings) {
    testkit::Harness h;
    h.start();
    h.advance(3.1);  // the registration side is in view
    const std::string side = "LOGIN_SIGNUP_MC.BELEP_REG.";
    for (const char* row : {"LOGIN_TEXT_INPUT_USER.nameTX", "LOGIN_TEXT_INPUT_MAIL.mailTX",
                            "LOGIN_TEXT_INPUT_PHONE.phoneTX", "LOGIN_TEXT_INPUT_PASWD.passwdTX"}) {
        auto& field = dynamic_cast<ui::TextNode&>(h.node(side + row).raw());
        const ui::Rect backing = field.parent()->at("FIELD_BG").stageBounds();
        for (const ui::Point p : corners(backing, 0.5)) {
            field.setText("placeholder");
            const TapResult r = tapAt(h.scene(), p);
            EXPECT_EQ(r.focus, &field) << row << " at " << p.x << "," << p.y;
            EXPECT_EQ(field.text(), "") << row << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
