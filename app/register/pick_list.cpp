/*
 * Lays out a side panel of equally tall rows and reports taps by row number. build() makes a
 * button or a check box for each caption and keeps the nodes in rows_, where the text and tick
 * methods find them; before it has run, those methods do nothing. A tap itself neither closes the
 * panel nor changes a tick: that is left to the owner's onRow.
 */
#include "app/register/pick_list.hpp"

#include "app/app.hpp"
#include "app/common/form.hpp"
#include "app/register/form_controls.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horse_register {
namespace {

constexpr double kPanelW = 320, kPanelH = 1000;
constexpr double kTop = 104;  // below the back button

}  // namespace

PickList::PickList(App& app, Kind kind, std::string rowPrefix, std::vector<std::string> captions)
    : app_(app), kind_(kind), rowPrefix_(std::move(rowPrefix)), captions_(std::move(captions)) {}

void PickList::build(ui::Node& panel) {
    build::face(panel).setStroke(theme::goldDeep, 2);
    // The panel's units run from x -320 (left edge) to 0 (right edge).
    build::roundIconButton(panel, "BACK_BT", {-kPanelW + 16, 16, 72, 72}, build::Icon::Close).tap->onTap([this] {
        if (onBack) onBack();
    });
    auto& list = build::group(panel, "LIST", -kPanelW + 12, kTop);
    // The rows share 1000 - 104 - 12 = 884 units: 13 captions give a pitch of 68 and rows 62 tall.
    // With no captions the loop does not run and the pitch goes unused.
    const double pitch = (kPanelH - kTop - 12) / static_cast<double>(captions_.size());
    for (std::size_t k = 1; k <= captions_.size(); ++k) {
        const std::string rowName = rowPrefix_ + std::to_string(k);
        const ui::Rect box{0, (static_cast<double>(k) - 1) * pitch, kPanelW - 24, pitch - 6};
        const std::string& caption = captions_[k - 1];
        Row row;
        ui::Node* tap = nullptr;
        if (kind_ == Kind::SingleChoice) {
            const build::Control b = build::captionedButton(list, rowName, box, caption, build::ButtonLook::Quiet);
            b.caption->style().size = 22;
            b.caption->style().align = ui::Align::Left;
            b.node->setClip(box);
            row.caption = b.caption;
            tap = b.tap;
        } else {
            // Only this branch sets row.tick; it stays null for a single choice, which is how
            // setTick() and tickShown() know to ignore such rows.
            ui::Node& b = controls::checkBox(list, rowName, box, caption);
            row.caption = &b.as<ui::TextNode>("cb_nameTX");
            row.tick = &b.at("CB_COLOR");
            tap = &b.at("BT");
        }
        // takesPicks is asked at each tap, so a form can change its answer while the panel is
        // open.
        tap->onTap([this, k] {
            if (takesPicks && !takesPicks()) return;
            if (onRow) onRow(k);
        });
        rows_.push_back(row);
    }
}

// The node's origin is the panel's right edge: with W = 640 the open panel covers x 320 to 640.
void PickList::open() { app_.shell().slide(node(), app_.shell().area().W, 0); }

void PickList::close() { app_.shell().slide(node(), 2 * app_.shell().area().W, 0); }

// Rows count from 1, so 0 or a number past the last row is ignored.
void PickList::setRowText(std::size_t k, std::string_view text) {
    if (k >= 1 && k <= rows_.size()) form::showText(*rows_[k - 1].caption, std::string(text));
}

void PickList::setTick(std::size_t k, bool on) {
    if (k >= 1 && k <= rows_.size() && rows_[k - 1].tick) rows_[k - 1].tick->setVisible(on);
}

bool PickList::tickShown(std::size_t k) const {
    return k >= 1 && k <= rows_.size() && rows_[k - 1].tick && rows_[k - 1].tick->visible();
}

}  // namespace hb::app::horse_register
