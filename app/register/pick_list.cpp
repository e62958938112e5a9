#include "app/register/pick_list.hpp"

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/register/form_controls.hpp"

namespace hb::app::horse_register {
namespace {

constexpr double kPanelW = 320, kPanelH = 1000;
constexpr double kTop = 104;  // below the back button

}  // namespace

PickList::PickList(App& app, ui::Node& root, const std::string& name, Kind kind, const std::string& rowPrefix,
                   std::size_t rows)
    : app_(app), panel_(build::rightPanel(root, name, kPanelW, kPanelH)), kind_(kind) {
    panel_.as<ui::ShapeNode>("FACE").setStroke(theme::goldDeep, 2);
    // The panel's units run from x -320 (left edge) to 0 (right edge).
    build::iconButton(panel_, "BACK_BT", {-kPanelW + 16, 16, 72, 72}, build::Icon::Close);
    panel_.at("BACK_BT.BT").onTap([this] {
        if (onBack) onBack();
    });
    auto& list = build::group(panel_, "LIST", -kPanelW + 12, kTop);
    const double pitch = (kPanelH - kTop - 12) / static_cast<double>(rows);
    const double h = pitch - 6;
    for (std::size_t k = 1; k <= rows; ++k) {
        const std::string rowName = rowPrefix + std::to_string(k);
        const ui::Rect box{0, (static_cast<double>(k) - 1) * pitch, kPanelW - 24, h};
        ui::Node* row = nullptr;
        if (kind == Kind::SingleChoice) {
            row = &build::button(list, rowName, box, "", build::ButtonLook::Quiet);
            auto& caption = row->as<ui::TextNode>("TX");
            caption.style().size = 22;
            caption.style().align = ui::Align::Left;
            row->setClip(box);
        } else {
            row = &controls::checkBox(list, rowName, box, "");
        }
        row->at("BT").onTap([this, k] {
            if (onRow) onRow(k);
        });
        rows_.push_back(row);
    }
}

void PickList::open() {
    const auto a = app_.shell.area();
    app_.shell.slide(panel_, a.W, 0);
}

void PickList::close() {
    const auto a = app_.shell.area();
    app_.shell.slide(panel_, 2 * a.W, 0);
}

void PickList::setRowText(std::size_t k, std::string_view text) {
    if (k < 1 || k > rows_.size()) return;
    const char* caption = kind_ == Kind::SingleChoice ? "TX" : "cb_nameTX";
    rows_[k - 1]->as<ui::TextNode>(caption).setText(std::string(text));
}

void PickList::setTick(std::size_t k, bool on) {
    if (k < 1 || k > rows_.size() || kind_ != Kind::CheckList) return;
    rows_[k - 1]->at("CB_COLOR").setVisible(on);
}

bool PickList::tickShown(std::size_t k) const {
    if (k < 1 || k > rows_.size() || kind_ != Kind::CheckList) return false;
    return rows_[k - 1]->at("CB_COLOR").visible();
}

}  // namespace hb::app::horse_register
