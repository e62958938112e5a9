/*
 * Draws the screens' common pieces by adding named containers, shapes and text fields to a node
 * tree. Shapes and texts are handed over as unique_ptr, so the tree owns them and the returned
 * references are only handles. Small pieces feed larger ones: a button is a panel with a label
 * over it, an icon button a panel with an icon over it, and the screen makers differ in the
 * extent, fill and corner radius they give one helper. Tap areas are added before what lies over
 * them, and the covering pieces must let taps through.
 */
#include "app/common/builder.hpp"

#include <algorithm>
#include <cmath>

namespace hb::app::build {
namespace {

// The backing of a screen: its design extent, so sizing it scales the drawing.
ui::Node& screen(ui::Node& parent, std::string name, ui::Rect extent, ui::Color fill, double radius) {
    auto& s = parent.addContainer(std::move(name));
    // face() finds this shape again by the name FACE, so the two must change together.
    s.add(std::make_unique<ui::ShapeNode>("FACE", extent, fill, radius));
    return s;
}

}  // namespace

// The one maker here that positions its container, so children count from (x, y). The others put
// the offset into their shapes' boxes instead.
ui::Node& group(ui::Node& parent, std::string name, double x, double y) {
    auto& g = parent.addContainer(std::move(name));
    g.setPos(x, y);
    return g;
}

ui::ShapeNode& panel(ui::Node& parent, std::string name, ui::Rect box, ui::Color fill, double radius) {
    return parent.add(std::make_unique<ui::ShapeNode>(std::move(name), box, fill, radius));
}

ui::TextNode& label(ui::Node& parent, std::string name, ui::Rect box, std::string text, ui::TextStyle style,
                    ui::Fit fit) {
    auto& t = parent.add(std::make_unique<ui::TextNode>(std::move(name), box, style, std::move(text)));
    // A caption lies over its button's tap area and would otherwise take the tap itself.
    t.setHitEnabled(false);
    t.setFit(fit);
    return t;
}

ui::TextNode& input(ui::Node& parent, std::string name, std::string field, ui::Rect box, std::string placeholder,
                    bool password) {
    auto& holder = parent.addContainer(std::move(name));
    auto& backing = panel(holder, "FIELD_BG", box, theme::field);
    backing.setStroke(theme::line, 2);
    const ui::Rect inner{box.x + 20, box.y + (box.h - 34) / 2, box.w - 40, 34};
    auto& t = holder.add(std::make_unique<ui::TextNode>(std::move(field), inner, theme::inputText(), std::move(placeholder)));
    t.setInput(true);
    t.setPassword(password);
    t.setFit(ui::Fit::ShrinkThenEllipsis);
    // The text sits inside the backing, but a tap anywhere on the backing is for the field.
    t.setTapArea(box);
    return t;
}

ui::Node& button(ui::Node& parent, std::string name, ui::Rect box, std::string caption, ButtonLook look,
                 std::string tap) {
    auto& b = parent.addContainer(std::move(name));
    const ui::Color fill = look == ButtonLook::Gold ? theme::gold : theme::groundLift;
    // The shape carries the caller's `tap` name, by which captionedButton() finds it again. Half
    // the height as radius gives the Icon look round ends.
    auto& area = panel(b, std::move(tap), box, fill, look == ButtonLook::Icon ? box.h / 2 : theme::radius);
    if (look != ButtonLook::Gold) area.setStroke(theme::goldDeep, 2);
    // Only an Icon look with an empty caption goes without TX. The other looks get the field even
    // when it is empty, so it can be filled later.
    if (!caption.empty() || look != ButtonLook::Icon) {
        ui::TextStyle style = theme::caption();
        if (look != ButtonLook::Gold) style.color = theme::gold;
        label(b, "TX", {box.x + 8, box.y + (box.h - style.size * 1.3) / 2, box.w - 16, style.size * 1.3},
              std::move(caption), style);
    }
    return b;
}

void stroke(ui::Node& parent, ui::Point from, ui::Point to, double width, ui::Color color) {
    // Overlapping round dots: the shape kinds have no lines or rotation.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Dots sit at most a quarter of the width apart: length 100 at width 8 gives 50 steps and 51
    // dots. The minimum of 1 keeps the division below valid when both points are the same. The
    // width divides here, so it must be above zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (width / 4))));
    // Both ends get a dot centred on them, so the stroke reaches half a width beyond each point.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double cx = from.x + (to.x - from.x) * t, cy = from.y + (to.y - from.y) * t;
        parent.add(std::make_unique<ui::ShapeNode>("DOT", ui::Rect{cx - width / 2, cy - width / 2, width, width}, color,
                                                   0, ui::ShapeNode::Form::Ellipse));
    }
}

ui::Node& icon(ui::Node& parent, std::string name, ui::Rect box, Icon kind, ui::Color color) {
    auto& g = parent.addContainer(std::move(name));
    g.setHitEnabled(false);
    // The icon takes the largest square that fits, centred: a box 100 x 60 gives a side of 60,
    // starting 20 in from the left.
    const double s = std::min(box.w, box.h);
    const double ox = box.x + (box.w - s) / 2, oy = box.y + (box.h - s) / 2;
    // Points and lengths in fractions of the icon's side.
    auto at = [&](double fx, double fy) { return ui::Point{ox + fx * s, oy + fy * s}; };
    // A bar is placed by its top-left corner, while a dot below is placed by its centre.
    auto bar = [&](double fx, double fy, double fw, double fh) {
        panel(g, "BAR", {ox + fx * s, oy + fy * s, fw * s, fh * s}, color, fh * s / 2);
    };
    auto dot = [&](double fx, double fy, double fd) {
        g.add(std::make_unique<ui::ShapeNode>("DOT", ui::Rect{ox + (fx - fd / 2) * s, oy + (fy - fd / 2) * s, fd * s, fd * s},
                                              color, 0, ui::ShapeNode::Form::Ellipse));
    };
    // A fraction of the side, like the numbers given to bar and dot. stroke() works in design
    // units, so its calls multiply by s.
    const double line = 0.08;
    switch (kind) {
    case Icon::Menu:
        for (double fy : {0.30, 0.46, 0.62}) bar(0.26, fy, 0.48, line);
        break;
    case Icon::List:
        for (double fy : {0.30, 0.46, 0.62}) {
            // Half the bar's thickness brings the dot's centre level with the bar's middle: 0.30
            // becomes 0.34.
            dot(0.29, fy + line / 2, 0.09);
            bar(0.40, fy, 0.34, line);
        }
        break;
    case Icon::Person: {
        dot(0.5, 0.36, 0.22);
        // Shoulders: the top of an ellipse, cut by the clip.
        auto& body = g.addContainer("BODY");
        // The ellipse runs from 0.52 to 0.96 of the side with its middle at 0.74, so the cut at
        // 0.76 keeps little more than the upper half.
        body.setClip(ui::Rect{ox, oy, s, 0.76 * s});
        body.add(std::make_unique<ui::ShapeNode>("DOT", ui::Rect{ox + 0.26 * s, oy + 0.52 * s, 0.48 * s, 0.44 * s}, color, 0,
                                                 ui::ShapeNode::Form::Ellipse));
        break;
    }
    case Icon::More:
        for (double fy : {0.32, 0.5, 0.68}) dot(0.5, fy, 0.1);
        break;
    case Icon::Previous:
        stroke(g, at(0.56, 0.30), at(0.40, 0.5), line * s, color);
        stroke(g, at(0.40, 0.5), at(0.56, 0.70), line * s, color);
        break;
    case Icon::Next:
        stroke(g, at(0.44, 0.30), at(0.60, 0.5), line * s, color);
        stroke(g, at(0.60, 0.5), at(0.44, 0.70), line * s, color);
        break;
    case Icon::First:
        // The chevron against a stop: back to the start.
        bar(0.26, 0.30, line, 0.40);
        stroke(g, at(0.64, 0.30), at(0.48, 0.5), line * s, color);
        stroke(g, at(0.48, 0.5), at(0.64, 0.70), line * s, color);
        break;
    case Icon::Close:
        stroke(g, at(0.34, 0.34), at(0.66, 0.66), line * s, color);
        stroke(g, at(0.66, 0.34), at(0.34, 0.66), line * s, color);
        break;
    case Icon::Signal: {
        // A dot with three rings above it, cut at the dot's height.
        const double cx = 0.5, cy = 0.68;
        dot(cx, cy, 0.11);
        // A container of its own, so that the clip cuts the rings and leaves the dot whole.
        auto& rings = g.addContainer("RINGS");
        rings.setClip(ui::Rect{ox, oy, s, (cy - 0.04) * s});
        for (double r : {0.16, 0.28, 0.40}) {
            auto& ring = rings.add(std::make_unique<ui::ShapeNode>(
                "RING", ui::Rect{ox + (cx - r) * s, oy + (cy - r) * s, 2 * r * s, 2 * r * s}, ui::Color::rgb(0, 0), 0,
                ui::ShapeNode::Form::Ellipse));
            // The radii are 0.12 apart and the stroke is 0.064 wide, which leaves a gap of 0.056
            // between rings. A thicker stroke closes it.
            ring.setStroke(color, line * s * 0.8);
        }
        break;
    }
    case Icon::Alert:
        // The left edge 0.455 plus half of 0.09 puts the bar's middle at 0.5, in line with the
        // dot.
        bar(0.455, 0.24, 0.09, 0.36);
        dot(0.5, 0.72, 0.10);
        break;
    }
    return g;
}

ui::Node& iconButton(ui::Node& parent, std::string name, ui::Rect box, Icon kind, std::string tap) {
    auto& b = parent.addContainer(std::move(name));
    // Half the shorter side as radius makes a circle of a square box and round ends on a longer
    // one.
    auto& area = panel(b, std::move(tap), box, theme::groundLift, std::min(box.w, box.h) / 2);
    area.setStroke(theme::goldDeep, 2);
    icon(b, "ICON", box, kind);
    return b;
}

ui::Node& page(ui::Node& parent, std::string name, double height) {
    return screen(parent, std::move(name), {0, 0, 640, height}, theme::ground, 0);
}

// The face is laid around the origin: 600 x 400 runs from (-300, -200) to (300, 200). Content in
// the left or upper half therefore needs negative coordinates.
ui::Node& centredPanel(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {-width / 2, -height / 2, width, height}, theme::groundLift, 24);
}

ui::Node& rightPanel(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {-width, 0, width, height}, theme::groundLift, 0);
}

ui::Node& rightMiddlePanel(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {-width, -height / 2, width, height}, theme::groundLift, 0);
}

ui::Node& leftPanel(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {0, 0, width, height}, theme::groundLift, 0);
}

ui::Node& topBar(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {-width / 2, 0, width, height}, theme::groundLift, 0);
}

// The bar lies above its reference point: a height of 120 covers y from -120 to 0, so its content
// has negative y.
ui::Node& bottomBar(ui::Node& parent, std::string name, double width, double height) {
    return screen(parent, std::move(name), {-width / 2, -height, width, height}, theme::groundLift, 0);
}

// For "A.B" the first round finds or adds A, the second finds or adds B inside it and stops, as no
// dot follows. A repeated call returns the same node. An empty path still takes one step, with an
// empty name.
ui::Node& ensurePath(ui::Node& parent, const std::string& dottedPath) {
    ui::Node* n = &parent;
    std::size_t start = 0;
    while (start <= dottedPath.size()) {
        const auto dot = dottedPath.find('.', start);
        const std::string step = dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        ui::Node* next = n->child(step);
        n = next ? next : &n->addContainer(step);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *n;
}

ui::TextNode& rowLabel(ui::Node& parent, std::string name, ui::Rect row, std::string text, ui::TextStyle style,
                       ui::Fit fit) {
    // The line is 1.3 times the text size: size 30 in a row 60 high gives a box 39 high, 10.5
    // below the row's top.
    const double h = style.size * 1.3;
    return label(parent, std::move(name), {row.x, row.y + (row.h - h) / 2, row.w, h}, std::move(text), style, fit);
}

Control captionedButton(ui::Node& parent, std::string name, ui::Rect box, std::string caption, ButtonLook look,
                        std::string tap) {
    // `tap` is copied, not moved, because the lookup in the next line still needs the name.
    auto& b = button(parent, std::move(name), box, std::move(caption), look, tap);
    // Without a TX child the cast gets a null pointer and gives null back, so an Icon look with no
    // caption has a null caption here.
    return {&b, b.child(tap), dynamic_cast<ui::TextNode*>(b.child("TX"))};
}

Control roundIconButton(ui::Node& parent, std::string name, ui::Rect box, Icon kind, std::string tap) {
    auto& b = iconButton(parent, std::move(name), box, kind, tap);
    return {&b, b.child(tap), nullptr};
}

ui::ShapeNode& face(ui::Node& screen) { return screen.as<ui::ShapeNode>("FACE"); }

}  // namespace hb::app::build
