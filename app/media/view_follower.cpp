/*
 * Polls the page's slots frame by frame while the page can still move: follow sets a deadline and
 * starts one timer chain, step renews it until deadline and slide are both past, and check asks
 * the slots and notes whether a picture was let go.
 */
#include "app/media/view_follower.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/media/slot_picture.hpp"
#include "platform/ui/picture_loader.hpp"

namespace hb::app::media {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A drag's glide after the finger's last move (0.5 s), and a screen's slide, and a little more.
constexpr double kRestSeconds = 0.6;

}  // namespace

ViewFollower::ViewFollower(App& app, ui::Node& page, Lower lower) : app_(app), page_(page), lower_(lower) {
    press_ = page_.on(ui::PointerKind::Press, [this](const ui::PointerEvent&) { follow(); });
    move_ = page_.on(ui::PointerKind::Move, [this](const ui::PointerEvent&) { follow(); });
    resize_ = app_.platform().scene.onResize([this] { follow(); });
}

ViewFollower::~ViewFollower() {
    page_.off(press_);
    page_.off(move_);
    app_.platform().scene.offResize(resize_);
    if (frame_) app_.platform().loop.cancel(frame_);
}

void ViewFollower::follow() {
    auto& loop = app_.platform().loop;
    // Repeated calls push the deadline on: a move at 10.0 s keeps the frames running to 10.6 s.
    until_ = std::max(until_, loop.now() + kRestSeconds);
    check();
    if (!frame_) frame_ = loop.after(kFrameSeconds, [this] { step(); });
}

void ViewFollower::step() {
    // The timer that called this has fired, so its id is cleared; follow starts a new chain when
    // frame_ is 0.
    frame_ = 0;
    check();
    auto& p = app_.platform();
    if (p.loop.now() < until_ || p.tweener.active(page_, tween::Prop::Move)) {
        frame_ = p.loop.after(kFrameSeconds, [this] { step(); });
        return;
    }
    if (letGo_) ui::returnFreedPictureMemory();
    letGo_ = false;
}

void ViewFollower::check() {
    if (lower_ == Lower::Hold && page_.y() > 0) return;
    for (SlotPicture* slot : slots_)
        if (slot->followView()) letGo_ = true;
}

}  // namespace hb::app::media
