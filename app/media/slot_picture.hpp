#pragma once
// One picture slot of a media screen: a holder node and the picture loader
// placed in it for the whole run. A load fits the picture to the slot's
// height (keeping its proportions, the width floored), shows the holder and
// fades it in over 0.5 s. Clearing hides the holder, fades it to 0 and drops
// the load under way, so a picture asked for by an earlier opening never
// shows in the slot of a newer one.
//
// A picture that cannot be fetched or decoded leaves the slot as it is, and
// raises the banner or is only logged, by slot kind.
#include <memory>
#include <string>

#include "platform/ui/node.hpp"
#include "platform/ui/picture_loader.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

enum class Anchor { Centred, TopLeft };
enum class OnFailure { Banner, LogOnly };

struct SlotFit {
    double height;
    Anchor anchor = Anchor::Centred;
    OnFailure failure = OnFailure::Banner;
};

class SlotPicture {
public:
    // Draws the holder `name` (hidden, transparent) into `parent`.
    SlotPicture(App& app, ui::Node& parent, std::string name, SlotFit fit);
    SlotPicture(const SlotPicture&) = delete;
    SlotPicture& operator=(const SlotPicture&) = delete;
    ~SlotPicture();

    void clear(double fadeSeconds = 0.1);
    void load(const std::string& url);
    ui::Node& holder() const { return holder_; }
    ui::BitmapNode& picture() { return loader_->node(); }

private:
    void arrived(int naturalWidth, int naturalHeight);

    App& app_;
    ui::Node& holder_;
    SlotFit fit_;
    std::unique_ptr<ui::PictureLoader> loader_;
};

}  // namespace hb::app::media
