/*
 * Builds the register's fields, check boxes and arrow button as small node trees whose children
 * have fixed names, by which the forms find them. textField and dateField both place their inputs
 * through inputBox, and checkBox draws its mark through tickMark. Children are added back to
 * front, so the order of the calls decides what covers what. The controls only draw and set hit
 * areas; no tap handler is attached here.
 */
#include "app/register/form_controls.hpp"

#include <memory>

namespace hb::app::horse_register::controls {

ui::TextStyle captionStyle() {
    ui::TextStyle s = theme::muted();
    s.size = 20;
    s.bold = true;
    s.wrap = false;
    return s;
}

ui::TextStyle errorStyle() {
    ui::TextStyle s = theme::muted();
    s.size = 20;
    s.color = ui::Color::rgb(0xe58a7f);  // the danger colour lifted to 4.5:1 on the ground
    s.wrap = true;
    return s;
}

// The node returned is the text input, not its backing. Both are children of parent, so box is in
// the parent's coordinates.
ui::TextNode& inputBox(ui::Node& parent, const std::string& field, ui::Rect box, bool multiLine) {
    auto& backing = build::panel(parent, field + "_BG", box, theme::field);
    backing.setStroke(theme::line, 2);
    ui::TextStyle style = theme::inputText();
    // A single line gets a 34 high strip centred in the box: with the usual height of 66 it starts
    // 16 below the top. Multi-line text fills the box less 12 above and below.
    const ui::Rect inner = multiLine ? ui::Rect{box.x + 16, box.y + 12, box.w - 32, box.h - 24}
                                     : ui::Rect{box.x + 16, box.y + (box.h - 34) / 2, box.w - 32, 34};
    style.wrap = multiLine;
    if (multiLine) style.size = 22;
    auto& t = parent.add(std::make_unique<ui::TextNode>(field, inner, style));
    t.setInput(true);
    // The text is inset, so the tap area is widened to the whole box; otherwise taps near the
    // border would miss the input.
    t.setTapArea(box);
    t.setFit(multiLine ? ui::Fit::WrapShrinkThenEllipsis : ui::Fit::ShrinkThenEllipsis);
    return t;
}

ui::Node& textField(ui::Node& parent, const std::string& name, double x, double y, double width,
                    const std::string& caption) {
    auto& f = build::group(parent, name, x, y);
    build::label(f, "inputnameTX", {0, 0, width, kCaptionH}, caption, captionStyle());
    inputBox(f, "inputTX", {0, kCaptionH, width, kInputH});
    f.setClip(ui::Rect{0, 0, width, kCaptionH + kInputH});
    return f;
}

ui::Node& dateField(ui::Node& parent, const std::string& name, double y, const std::string& yearCaption) {
    auto& f = build::group(parent, name, kMargin, y);
    struct Part {
        const char* input;
        const char* caption;
        double x, w;
    };
    // The parts span 0 to 248, 264 to 420 and 436 to 592. The last edge equals kWidth, so the clip
    // below cuts the overflow of the last part, which has no later part to cover it.
    const Part parts[] = {{"TX_EV", "inputnameTX_ev", 0, 248}, {"TX_HONAP", "inputnameTX_honap", 264, 156},
                          {"TX_NAP", "inputnameTX_nap", 436, 156}};
    // Each part's backing, and the ground between parts, is drawn over the
    // part before it, so a long entry stays inside its own box.
    double maskFrom = 0;
    for (const Part& p : parts) {
        // maskFrom is the right edge of the previous part. The first part starts at 0 and needs no
        // mask; the second gets one from 248 to 264, painted before its own box.
        if (p.x > maskFrom) build::panel(f, "GAP", {maskFrom, kCaptionH, p.x - maskFrom, kInputH}, theme::ground, 0);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses. Only the year part receives its caption here; the others start empty.
        build::label(f, p.caption, {p.x, 0, p.w, kCaptionH}, p.input == std::string("TX_EV") ? yearCaption : "",
                     captionStyle());
        inputBox(f, p.input, {p.x, kCaptionH, p.w, kInputH});
        maskFrom = p.x + p.w;
    }
    f.setClip(ui::Rect{0, 0, kWidth, kCaptionH + kInputH});
    return f;
}

// Points are fractions of the box, while the stroke width follows its shorter side: 5.6 for a 40
// by 40 square. The two strokes share the point (0.42, 0.72), which joins them.
ui::Node& tickMark(ui::Node& parent, const std::string& name, ui::Rect box, ui::Color color) {
    auto& g = parent.addContainer(name);
    g.setHitEnabled(false);
    const double s = std::min(box.w, box.h), w = s * 0.14;
    auto at = [&](double fx, double fy) { return ui::Point{box.x + fx * box.w, box.y + fy * box.h}; };
    build::stroke(g, at(0.22, 0.52), at(0.42, 0.72), w, color);
    build::stroke(g, at(0.42, 0.72), at(0.78, 0.30), w, color);
    return g;
}

// BT spans the whole box, and the frame and tick drawn over it take no hits, so a tap on them
// still reaches BT. Showing or hiding CB_COLOR switches fill and mark together.
ui::Node& checkBox(ui::Node& parent, const std::string& name, ui::Rect box, const std::string& caption) {
    auto& b = parent.addContainer(name);
    auto& area = build::panel(b, "BT", box, theme::groundLift, 10);
    area.setStroke(theme::line, 2);
    const ui::Rect square{box.x + 14, box.y + (box.h - 40) / 2, 40, 40};
    auto& frame = build::panel(b, "BOX", square, ui::Color::rgb(0, 0), 8);
    frame.setStroke(theme::gold, 3);
    frame.setHitEnabled(false);
    auto& tick = b.addContainer("CB_COLOR");
    tick.setHitEnabled(false);
    build::panel(tick, "FILL", square, theme::gold, 8).setHitEnabled(false);
    tickMark(tick, "MARK", square, theme::onGold);
    tick.setVisible(false);
    ui::TextStyle style = theme::body();
    style.size = 21;
    style.bold = true;
    style.wrap = false;
    build::label(b, "cb_nameTX", {box.x + 66, box.y + (box.h - 30) / 2, box.w - 74, 30}, caption, style);
    b.setClip(box);
    return b;
}

// Assumes a field kWidth wide: the square button starts at 592 - 66 = 526 and covers the right end
// of the input, level with it below the caption.
ui::Node& arrowButton(ui::Node& field) {
    const double size = kInputH;
    const ui::Rect box{kWidth - size, kCaptionH, size, size};
    return build::iconButton(field, "NYIL_BT", box, build::Icon::Next);
}

}  // namespace hb::app::horse_register::controls
