#pragma once
// Timed moves, fades, width changes and colour tints with a quadratic ease-out.
//
// Each node has one slot per property (move, alpha, width, height, tint). A new
// tween of a node and property takes the place of the one under way, and also of
// one still waiting out its start delay: a newer move always wins, so a delayed
// withdrawal can never undo a newer report. A move always sets both x and y.
//
// Start values are read when the tween starts (after its delay); end values
// when it is created. While a tween runs it writes its property on every frame,
// so a running move ends at its target even if code set the position directly
// in between. Frames run on the loop at `frameRate` per second; the last frame
// falls exactly on the end time, then onComplete runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/loop/loop.hpp"
#include "platform/ui/node.hpp"

namespace hb::tween {

enum class Prop { Move, Alpha, Width, Height, Tint };

struct Options {
    double delay = 0;
    std::function<void()> onComplete;
};

inline double easeOut(double u) {
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    return u * (2 - u);
}

class Tweener {
public:
    explicit Tweener(loop::Loop& loop, double frameRate = 60);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void moveTo(ui::Node& node, double x, double y, double seconds, Options options = {});
    void fadeTo(ui::Node& node, double alpha, double seconds, Options options = {});
    void widthTo(ui::Node& node, double width, double seconds, Options options = {});
    void heightTo(ui::Node& node, double height, double seconds, Options options = {});
    void tintTo(ui::Node& node, ui::Tint tint, double seconds, Options options = {});

    // Drops the tween of that slot (running or waiting) without completing it.
    void kill(ui::Node& node, Prop prop);
    void killAll(ui::Node& node);
    // Running or waiting out its delay.
    bool active(const ui::Node& node, Prop prop) const;
    std::size_t activeCount() const { return tweens_.size(); }

    // Runs after every frame, so a front end can repaint.
    void onFrame(std::function<void()> f) { onFrame_ = std::move(f); }

private:
    struct Tween;
    using Slot = std::pair<const ui::Node*, Prop>;
    void start(ui::Node& node, Prop prop, double a, double b, double seconds, Options options,
               ui::Color tintColor = {});
    void begin(std::uint64_t id);
    void frame();
    void ensureTicking();
    void apply(Tween& t, double u);
    void finish(Slot slot, std::uint64_t id);

    loop::Loop& loop_;
    double frameInterval_;
    std::map<Slot, std::unique_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
    loop::TimerId tickTimer_ = 0;
    std::function<void()> onFrame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hb::tween
