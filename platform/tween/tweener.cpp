/*
 * Eases node properties from their current values to their targets, driven by timers on the loop.
 * A start call claims the slot of its node and property, then begins at once or after its delay;
 * beginning reads the start values and sets a timer for the end time. One shared frame timer moves
 * the running tweens in between and stops once none is running. A tween with a duration gets its
 * last value and its completion from its own end timer, not from a frame.
 */
#include "platform/tween/tweener.hpp"

#include <cmath>

namespace hb::tween {

struct Tweener::Tween {
    std::uint64_t id;
    // Not owned: the node has to outlive its tween, or the tween be killed first.
    ui::Node* node;
    Prop prop;
    bool started = false;
    double startTime = 0, duration = 0;
    // Start (read when the tween starts) and end values; x/y for moves, one value otherwise.
    double fromA = 0, fromB = 0, toA = 0, toB = 0;
    ui::Color fromColor{}, toColor{};
    // Holds the delay timer first and the end timer later; 0 means neither is pending.
    loop::TimerId timer = 0;
    std::function<void()> onComplete;
};

Tweener::Tweener(loop::Loop& loop, double frameRate) : loop_(loop), frameInterval_(1.0 / frameRate) {}

Tweener::~Tweener() {
    // The timer callbacks capture `this`, so none may stay on the loop. Completion callbacks are
    // dropped unrun.
    for (auto& [slot, t] : tweens_)
        if (t->timer) loop_.cancel(t->timer);
    if (tickTimer_) loop_.cancel(tickTimer_);
}

void Tweener::moveTo(ui::Node& node, double x, double y, double seconds, Options options) {
    start(node, Prop::Move, x, y, seconds, std::move(options));
}
void Tweener::fadeTo(ui::Node& node, double alpha, double seconds, Options options) {
    start(node, Prop::Alpha, alpha, 0, seconds, std::move(options));
}
void Tweener::widthTo(ui::Node& node, double width, double seconds, Options options) {
    start(node, Prop::Width, width, 0, seconds, std::move(options));
}
void Tweener::heightTo(ui::Node& node, double height, double seconds, Options options) {
    start(node, Prop::Height, height, 0, seconds, std::move(options));
}
void Tweener::tintTo(ui::Node& node, ui::Tint tint, double seconds, Options options) {
    start(node, Prop::Tint, tint.amount, 0, seconds, std::move(options), tint.color);
}

void Tweener::start(ui::Node& node, Prop prop, double a, double b, double seconds, Options options,
                    ui::Color tintColor) {
    // Cancels the old tween's timer as well, so it cannot fire for the slot's new owner.
    kill(node, prop);
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->node = &node;
    t->prop = prop;
    t->duration = std::max(0.0, seconds);
    t->toA = a;
    t->toB = b;
    t->toColor = tintColor;
    t->onComplete = std::move(options.onComplete);
    const std::uint64_t id = t->id;
    tweens_[{&node, prop}] = std::move(t);
    if (options.delay > 0) {
        tweens_[{&node, prop}]->timer = loop_.after(options.delay, [this, id] { begin(id); });
    } else {
        // With a duration of zero too, the completion callback runs before this call returns.
        begin(id);
    }
}

void Tweener::begin(std::uint64_t id) {
    for (auto& [slot, t] : tweens_) {
        if (t->id != id) continue;
        ui::Node& n = *t->node;
        t->timer = 0;
        t->started = true;
        t->startTime = loop_.now();
        switch (t->prop) {
            case Prop::Move: t->fromA = n.x(); t->fromB = n.y(); break;
            case Prop::Alpha: t->fromA = n.alpha(); break;
            case Prop::Width: t->fromA = n.width(); break;
            case Prop::Height: t->fromA = n.height(); break;
            case Prop::Tint:
                t->fromA = n.tint().amount;
                // From no tint, only the amount moves; the colour is the target's.
                t->fromColor = n.tint().amount > 0 ? n.tint().color : t->toColor;
                break;
        }
        // A copy, because finish erases the map entry that `slot` refers to; for the same reason
        // the loop must not go on after it.
        const Slot key = slot;
        // Handled here so that frame never divides by a zero duration.
        if (t->duration <= 0) {
            apply(*t, 1);
            finish(key, id);
            return;
        }
        t->timer = loop_.after(t->duration, [this, key, id] {
            auto it = tweens_.find(key);
            if (it == tweens_.end() || it->second->id != id) return;
            it->second->timer = 0;
            apply(*it->second, 1);
            finish(key, id);
        });
        ensureTicking();
        return;
    }
}

// Takes u as the share of time gone and eases it: halfway, e is 0.5 * 1.5 = 0.75, so a move from 0
// to 100 stands at 75.
void Tweener::apply(Tween& t, double u) {
    const double e = easeOut(u);
    const double a = t.fromA + (t.toA - t.fromA) * e;
    ui::Node& n = *t.node;
    switch (t.prop) {
        case Prop::Move: n.setPos(a, t.fromB + (t.toB - t.fromB) * e); break;
        case Prop::Alpha: n.setAlpha(a); break;
        case Prop::Width: n.setWidth(a); break;
        case Prop::Height: n.setHeight(a); break;
        case Prop::Tint: {
            auto mix = [e](std::uint8_t f, std::uint8_t to) {
                // Worked out as a double, so a channel can fall as well as rise: 200 to 100 at e =
                // 0.75 gives 125.
                return static_cast<std::uint8_t>(std::lround(f + (to - f) * e));
            };
            const ui::Color c{mix(t.fromColor.r, t.toColor.r), mix(t.fromColor.g, t.toColor.g),
                              mix(t.fromColor.b, t.toColor.b), mix(t.fromColor.a, t.toColor.a)};
            n.setTint({c, a});
            break;
        }
    }
}

void Tweener::finish(Slot slot, std::uint64_t id) {
    auto it = tweens_.find(slot);
    if (it == tweens_.end() || it->second->id != id) return;
    // Taken out and the slot freed before the call, so the callback can start a new tween on the
    // same slot without it being erased here.
    auto done = std::move(it->second->onComplete);
    tweens_.erase(it);
    if (onFrame_) onFrame_();
    if (done) done();
}

void Tweener::ensureTicking() {
    if (ticking_) return;
    ticking_ = true;
    tickTimer_ = loop_.after(frameInterval_, [this] { frame(); });
}

void Tweener::frame() {
    ticking_ = false;
    tickTimer_ = 0;
    const double now = loop_.now();
    bool anyRunning = false;
    for (auto& [slot, t] : tweens_) {
        if (!t->started) continue;
        const double u = (now - t->startTime) / t->duration;
        // From u = 1 on, the end timer does the rest. Tweens still in their delay do not keep the
        // frames going either.
        if (u < 1) {
            apply(*t, u);
            anyRunning = true;
        }
    }
    if (onFrame_) onFrame_();
    if (anyRunning) ensureTicking();
}

void Tweener::kill(ui::Node& node, Prop prop) {
    auto it = tweens_.find({&node, prop});
    if (it == tweens_.end()) return;
    if (it->second->timer) loop_.cancel(it->second->timer);
    tweens_.erase(it);
}

void Tweener::killAll(ui::Node& node) {
    for (Prop p : {Prop::Move, Prop::Alpha, Prop::Width, Prop::Height, Prop::Tint}) kill(node, p);
}

bool Tweener::active(const ui::Node& node, Prop prop) const { return tweens_.count({&node, prop}) > 0; }

}  // namespace hb::tween
