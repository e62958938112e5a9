#pragma once
// What the public sheet's two strips draw alike: the block with its title,
// the list that drags sideways, and its frames, each an art panel with a
// holder at its centre drawn at half size, the slot picture in it clipped to
// the frame. A found slot's frame slides from the list's origin to its place;
// an opening brings the list home and every frame back, hidden, to the origin.
// Each strip adds its frames' buttons and decides when a frame shows.
#include <memory>
#include <string>
#include <vector>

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

class SheetStripFrames {
public:
    // Draws the block at (20, top) of the sheet, every frame hidden.
    SheetStripFrames(App& app, ui::Node& sheet, double top, StripLook look);

    // The list and its frames back at rest for `opening`, the title `title`.
    void reset(media::SlotOpening opening, const std::string& title);
    // Frame `slot` slides to its place on the list.
    void slideIn(int slot);

    ui::Node& block() const { return *block_; }
    // Frame n, n = 1 to the look's count.
    ui::Node& frame(int n) const { return *frames_.at(static_cast<std::size_t>(n - 1)).node; }
    media::SlotPicture& picture(int n) const { return *frames_.at(static_cast<std::size_t>(n - 1)).picture; }

private:
    App& app_;
    StripLook look_;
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
