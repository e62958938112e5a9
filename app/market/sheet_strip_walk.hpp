#pragma once
// The walk of one of the public sheet's strips over a horse's numbered media
// slots (lovak/<family>/<horse>/<n>): one slot read at a time from the
// counter's value, and the next read only once the slot's picture has shown,
// at once and without a pause.
//
// Stop rules: the first missing slot, a record whose picture is not started
// (no address to load), a picture that never shows, a read that cannot be
// issued (the banner) and the last slot (the counter back at 1) each end the
// walk; the counter stays on the slot it ended at otherwise.
//
// start() and stop() end the walk under way: its answers still on their way
// are dropped and a picture of it that shows later steps nothing, so at most
// one walk runs per strip, for the horse now shown.
#include <functional>

#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

struct StripWalkRules {
    const char* who;     // the loader's name, for the log and the banner
    const char* family;  // the record family under lovak/
    int last;
};

class SheetStripWalk {
public:
    // The record of `slot`; true when its picture is on its way.
    using Found = std::function<bool(int slot, const backend::Json& record)>;

    SheetStripWalk(App& app, StripWalkRules rules, double& counter);

    // The walk for `horse`, from the counter's value.
    void start(HorseNumber horse, Found found);
    void stop();
    // The picture of the slot last found has shown: the next read, or the end.
    void pictureShown();
    // It could not be loaded: the walk ends there.
    void pictureFailed() { waiting_ = false; }
    // A read or a picture load is outstanding.
    bool running() const { return walk_.running() || waiting_; }

private:
    void readFrom(double slot);

    App& app_;
    StripWalkRules rules_;
    double& counter_;
    RecordWalk walk_;
    backend::Path base_;
    Found found_;
    bool waiting_ = false;
};

}  // namespace hb::app::market
