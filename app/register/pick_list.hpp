#pragma once
// A side panel with a fixed set of rows, opened from a field of a form. It
// hangs from its right edge: parked at (2W, 0), shown at (W, 0), the drawing
// area's height tall. A single-choice list closes on a pick; a check list
// toggles the row's tick and stays open. It does not scroll and shows no
// current choice except a check list's ticks.
//
// Nodes: <panel>.BACK_BT.BT, and rows <panel>.LIST.<prefix><k> (k from 1): a
// single-choice row is a button (TX, BT), a check-list row a check box
// (cb_nameTX, CB_COLOR, BT).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

class PickList : public Screen {
public:
    enum class Kind { SingleChoice, CheckList };

    // A 320 x 1000 panel of the screen table with one row per caption.
    PickList(App& app, Kind kind, std::string rowPrefix, std::vector<std::string> captions);

    std::size_t rows() const { return captions_.size(); }
    void open();
    void close();
    // Row k (from 1): its text, its tick (check lists).
    void setRowText(std::size_t k, std::string_view text);
    void setTick(std::size_t k, bool on);
    bool tickShown(std::size_t k) const;

    // Row k (from 1) was tapped; the back button was tapped.
    std::function<void(std::size_t k)> onRow;
    // Whether a row tap counts now (unset: always). A form that turns
    // read-only may leave the panel open, and then takes no pick from it.
    std::function<bool()> takesPicks;
    std::function<void()> onBack;

private:
    void build(ui::Node& backing) override;

    App& app_;
    Kind kind_;
    std::string rowPrefix_;
    std::vector<std::string> captions_;
    struct Row {
        ui::TextNode* caption = nullptr;
        ui::Node* tick = nullptr;  // a check list's
    };
    std::vector<Row> rows_;
};

}  // namespace hb::app::horse_register
