/*
 * Draws a form's row from its plan and judges the text entered in it. drawRow chooses between a
 * tick, a pick, a single input and several inputs side by side, and returns pointers to nodes that
 * the tree owns. On the checking side, passes applies a row's check flags, but its caller must
 * first decide whether there is an entry at all.
 */
#include "app/common/form.hpp"

#include <algorithm>
#include <cmath>

#include "app/common/builder.hpp"

namespace hb::app::form {
namespace {

// An input inside `box`, its text `look.textSize` high (the builder's field
// is sized for the theme's input text).
ui::TextNode& inputIn(ui::Node& parent, const std::string& holder, const char* node, ui::Rect box,
                      const Tr& placeholder, bool password, const RowLook& look) {
    auto& t = build::input(parent, holder, node, box, std::string(placeholder.hu), password);
    t.style().size = look.textSize;
    // The top moves down and the height shrinks by the same amount, so the bottom edge stays: y
    // 23, height 34 and a drop of 4 give y 27, height 30.
    if (look.textDrop != 0) {
        const ui::Rect b = t.box();
        t.setBox({b.x, b.y + look.textDrop, b.w, b.h - look.textDrop});
    }
    if (look.clip) parent.at(holder).setClip(box);
    return t;
}

DrawnRow drawTick(ui::Node& parent, const RowPlan& plan) {
    const ui::Rect b = plan.box;
    // The group sits at the row's corner, so the shapes below count from 0. Picks and inputs keep
    // the parent's coordinates.
    auto& box = build::group(parent, plan.row, b.x, b.y);
    auto& area = build::panel(box, "BT", {0, 0, b.w, b.h}, theme::field, theme::radius);
    area.setStroke(theme::line, 2);
    auto& frame = build::panel(box, "BOX", {16, (b.h - 40) / 2, 40, 40}, theme::ground, 8);
    frame.setStroke(theme::gold, 3);
    frame.setHitEnabled(false);
    // Centred in the frame: 25 + 11 and 16 + 20 both give 36.
    auto& mark = build::panel(box, plan.nodes[0], {25, (b.h - 22) / 2, 22, 22}, theme::gold, 4);
    mark.setHitEnabled(false);
    auto& caption = build::label(box, "cb_nameTX", {76, (b.h - 34) / 2, b.w - 100, 34}, "", theme::strong(),
                                 ui::Fit::ShrinkThenEllipsis);
    return {&box, &area, {&mark}, &caption};
}

DrawnRow drawPick(ui::Node& parent, const RowPlan& plan, const RowLook& look) {
    auto& holder = parent.addContainer(plan.row);
    auto& area = build::panel(holder, "BT", plan.box, theme::field);
    area.setStroke(theme::line, 2);
    const ui::Rect b = plan.box;
    // The same place an input's text takes after its drop, so picks and inputs line up.
    const ui::Rect inner{b.x + 20, b.y + (b.h - 34) / 2 + look.textDrop, b.w - 40, 34 - look.textDrop};
    auto& t = build::label(holder, plan.nodes[0], inner, std::string(plan.placeholders[0].hu),
                           theme::sized(theme::inputText(), look.textSize), ui::Fit::ShrinkThenEllipsis);
    if (look.clip) holder.setClip(b);
    return {&holder, &area, {&t}};
}

// The parts' widths, in shares of the row: a date's year takes two.
std::array<double, kMaxParts> shares(const RowPlan& plan) {
    if (plan.kind == Kind::Date) return {2, 1, 1};
    return {1, 1, 1};
}

}  // namespace

DrawnRow drawRow(ui::Node& parent, const RowPlan& plan, const RowLook& look) {
    if (plan.kind == Kind::Tick) return drawTick(parent, plan);
    if (plan.kind == Kind::Pick) return drawPick(parent, plan, look);
    if (plan.count == 1) {
        auto& t = inputIn(parent, plan.row, plan.nodes[0], plan.box, plan.placeholders[0], plan.password, look);
        return {&parent.at(plan.row), &t, {&t}};
    }
    auto& row = parent.addContainer(plan.row);
    const auto share = shares(plan);
    double total = 0;
    for (std::size_t p = 0; p < plan.count; ++p) total += share[p];
    constexpr double gap = 12;
    // What the gaps leave is split by shares: a date row 584 wide keeps 560 after two gaps, so a
    // unit is 140 and the parts are 280, 140 and 140. The count must be at least 1.
    const double unit = (plan.box.w - gap * static_cast<double>(plan.count - 1)) / total;
    DrawnRow drawn{&row, nullptr, {}};
    double x = plan.box.x;
    for (std::size_t p = 0; p < plan.count; ++p) {
        const ui::Rect box{x, plan.box.y, unit * share[p], plan.box.h};
        // The suffix keeps the holder's name apart from that of the text field inside it.
        drawn.parts[p] = &inputIn(row, std::string(plan.nodes[p]) + "_IN", plan.nodes[p], box, plan.placeholders[p],
                                  plan.password, look);
        x += box.w + gap;
    }
    drawn.tap = drawn.parts[0];
    return drawn;
}

// All three languages are compared, so a text set before a language change is still recognised.
// The match is exact.
bool readsAsOneOf(std::string_view text, const Tr& placeholder, const Tr& error) {
    for (const Tr* t : {&placeholder, &error})
        if (text == t->hu || text == t->en || text == t->de) return true;
    return false;
}

bool looksLikeEmail(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return false;
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = text.substr(at + 1);
    const auto dot = domain.find('.');
    // For "a@" the domain is empty and the first test already fails, so back() is not reached.
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

bool passes(unsigned checks, std::string_view entry, bool noEntry) {
    // Without an entry only Required matters: an optional number or e-mail may stay empty, and
    // `entry` is not looked at.
    if (noEntry) return (checks & Required) == 0;
    if ((checks & Number) && !isDecimalNumber(entry)) return false;
    if ((checks & Email) && !looksLikeEmail(entry)) return false;
    return true;
}

}  // namespace hb::app::form
