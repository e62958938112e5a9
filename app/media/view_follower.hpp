#pragma once
// Keeps the Distant::LetGo slots of a long page in step with where the page
// stands: a slot far away from the drawing area lets its picture go, one that
// comes near brings it back (see SlotPicture). The slots are asked on each
// press and move of a finger over the page, and on every frame from then
// until the page's glide (or its slide into place) has ended; then the
// memory of the pictures let go on the way goes back to the system.
#include <vector>

#include "platform/loop/loop.hpp"
#include "platform/tween/tweener.hpp"
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

class SlotPicture;

class ViewFollower {
public:
    // Lower::Hold: a page that its drag keeps at or above its rest, and that
    // stands lower only while it is parked or slides away or back as a whole
    // (one that comes back as it was, not opened anew): its slots are left as
    // they are there, so that it comes back with its pictures.
    enum class Lower { Follow, Hold };

    ViewFollower(App& app, ui::Node& page, Lower lower = Lower::Follow);
    ViewFollower(const ViewFollower&) = delete;
    ViewFollower& operator=(const ViewFollower&) = delete;
    ~ViewFollower();

    void add(SlotPicture& slot) { slots_.push_back(&slot); }
    // Asks the slots now and on every frame until the page rests (its
    // opener's call, as the page slides in).
    void follow();

private:
    void step();
    void check();

    App& app_;
    ui::Node& page_;
    Lower lower_;
    std::vector<SlotPicture*> slots_;
    ui::ListenerId press_ = 0, move_ = 0, resize_ = 0;
    loop::TimerId frame_ = 0;
    double until_ = 0;
    bool letGo_ = false;  // pictures let go since the page last rested
};

}  // namespace hb::app::media
