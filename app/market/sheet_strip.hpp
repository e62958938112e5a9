#pragma once
// What the public sheet's two strips have alike: the block with its title,
// the list that drags sideways, and its frames, each an art panel with a
// holder at its centre drawn at half size, the slot picture in it clipped to
// the frame; the opening and horse the strip shows, and its walk over the
// horse's slots. A found slot's frame slides from the list's origin to its
// place; an opening stops the walk under way and brings the list home and
// every frame back, hidden, to the origin. A picture that does not load ends
// the walk. Each strip adds its frames' buttons and counters, and decides
// when a frame shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/record_number.hpp"
#include "app/market/sheet_strip_walk.hpp"
#include "app/media/slot_picture.hpp"
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

struct StripLook {
    std::string block, list, frame, holder, picture;  // node names; a frame's is `frame` and its number
    std::string drag;                                 // the list's drag scroll
    int frames;
    double frameW, frameH, step, pictureHeight;
};

class SheetStrip {
public:
    // Draws the block at (20, top) of the sheet, every frame hidden; the walk
    // follows `rules` from `counter`.
    SheetStrip(App& app, ui::Node& sheet, double top, StripLook look, StripWalkRules rules, double& counter);

    // The sheet's opening of `horse`: the walk stopped, the list and its
    // frames back at rest, the title `title`.
    void reset(media::SlotOpening opening, HorseNumber horse, const std::string& title);
    // The walk for the horse reset() was given; nothing before that.
    void walk(SheetStripWalk::Found found);
    // Frame `slot` slides to its place on the list.
    void slideIn(int slot);
    // Frame `slot`'s picture, for the opening reset() was given.
    void load(int slot, const std::string& url);
    // The picture of the slot last found has shown: the walk reads on.
    void pictureShown() { walk_.pictureShown(); }

    bool walking() const { return walk_.running(); }
    const std::optional<HorseNumber>& horse() const { return horse_; }
    ui::Node& block() const { return *block_; }
    // Frame n, n = 1 to the look's count.
    ui::Node& frame(int n) const { return *frames_.at(static_cast<std::size_t>(n - 1)).node; }
    media::SlotPicture& picture(int n) const { return *frames_.at(static_cast<std::size_t>(n - 1)).picture; }

private:
    App& app_;
    StripLook look_;
    media::SlotOpening opening_;
    std::optional<HorseNumber> horse_;
    SheetStripWalk walk_;
    ui::Node* block_ = nullptr;
    ui::Node* list_ = nullptr;
    ui::TextNode* title_ = nullptr;
    struct Frame {
        ui::Node* node = nullptr;
        std::unique_ptr<media::SlotPicture> picture;
    };
    std::vector<Frame> frames_;
};

}  // namespace hb::app::market
