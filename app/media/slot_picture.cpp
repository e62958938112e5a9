/*
 * Loads one picture into a holder node, sized to its slot, and gives its pixels back while it is
 * out of sight. open() sets the ticket, load() accepts only an address with that ticket, fetch()
 * requests a decode at the drawn size and arrived() places and shows the result. Pixels are
 * released in two ways: followView() lets a distant picture go and later fetches it again from
 * url_, and each arrival releases pictures on screens parked outside the drawing area, found
 * through the shared liveSlots().
 */
#include "app/media/slot_picture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app.hpp"

namespace hb::app::media {
namespace {

// Every slot alive, of every application in the process (one thread).
std::vector<SlotPicture*>& liveSlots() {
    // These pointers own nothing. The constructor adds a slot and the destructor removes it, so a
    // slot must keep its address for as long as it lives.
    static std::vector<SlotPicture*> slots;
    return slots;
}

// A screen's slide to its parked place (0.5 s), and a little more.
constexpr double kParkSeconds = 0.6;

}  // namespace

// The extent fixes one side and the other follows the picture's shape, rounded down: extent 450 by
// height with 1500 x 1125 gives 600 x 450, placed at (-300, -225) when centred. The test !(extent
// > 0) also turns down a NaN.
std::optional<ui::Rect> fitBox(const SlotFit& fit, int naturalWidth, int naturalHeight) {
    if (naturalWidth <= 0 || naturalHeight <= 0 || !(fit.extent > 0)) return std::nullopt;
    double w = fit.extent, h = fit.extent;
    if (fit.side == FitSide::Height)
        w = std::floor(fit.extent * naturalWidth / naturalHeight);
    else
        h = std::floor(fit.extent * naturalHeight / naturalWidth);
    const bool centred = fit.anchor == Anchor::Centred;
    return ui::Rect{centred ? -w / 2 : 0, centred ? -h / 2 : 0, w, h};
}

image::Size keptPixels(const ui::Rect& box, double pixelsPerUnit) {
    const auto side = [&](double units) {
        // The tiny subtraction keeps rounding noise from adding a pixel: 100 units at 1.1 compute
        // to slightly over 110 and would otherwise round up to 111. Clamping comes before the
        // cast, as a double too large for int must not be converted.
        const double px = std::ceil(units * pixelsPerUnit - 1e-9);
        return std::isfinite(px) ? static_cast<int>(std::clamp(px, 1.0, 65500.0)) : 1;
    };
    return {side(box.w), side(box.h)};
}

SlotPicture::SlotPicture(App& app, ui::Node& parent, std::string name, SlotFit fit)
    : app_(app), holder_(parent.addContainer(std::move(name))), fit_(fit) {
    auto& p = app_.platform();
    loader_ = std::make_unique<ui::PictureLoader>("PICTURE", p.pictures, p.codec, &p.loop);
    loader_->placeInto(holder_);
    holder_.setVisible(false);
    holder_.setAlpha(0);
    loader_->onComplete([this](ui::PictureLoader::Tag, int w, int h) { arrived(w, h); });
    liveSlots().push_back(this);
    loader_->onIoError([this](ui::PictureLoader::Tag, const std::string&) {
        const std::string who = "picture " + holder_.path();
        if (fit_.failure == OnFailure::Banner)
            app_.trouble().report(who, "could not be loaded");
        else
            app_.trouble().log().trace(who, "could not be loaded");
        if (failed_) failed_();
    });
}

SlotPicture::~SlotPicture() { std::erase(liveSlots(), this); }

void SlotPicture::open(SlotOpening opening, double fadeSeconds) {
    opening_ = opening;
    clear(fadeSeconds);
}

// Emptying url_ keeps followView() from fetching the picture again. The ticket is untouched, so
// the same opening can load anew.
void SlotPicture::clear(double fadeSeconds) {
    url_.clear();
    away_ = comingBack_ = false;
    loader_->unload();
    holder_.setVisible(false);
    app_.platform().tweener.fadeTo(holder_, 0, fadeSeconds);
}

void SlotPicture::load(const std::string& url) { load(url, opening_); }

void SlotPicture::load(const std::string& url, SlotOpening opening) {
    // Both parts of the ticket must match.
    if (opening.opening != opening_.opening || opening.record != opening_.record) {
        app_.trouble().log().trace("picture " + holder_.path(), "a load of an earlier opening dropped");
        return;
    }
    // Kept even when the slot is too far away to load now, because followView() fetches from it
    // once the slot comes near.
    url_ = url;
    comingBack_ = false;
    if (fit_.distant == Distant::LetGo && viewsAway() > kNearViews) {
        letGo();
        return;
    }
    away_ = false;
    fetch(ui::PictureLoader::Decode::OnLoop);
}

void SlotPicture::fetch(ui::PictureLoader::Decode where) {
    // The target size can be worked out only once the natural size is known, hence the callback.
    // If no box fits, the natural size is kept.
    loader_->load(
        url_,
        [this](image::Size natural) {
            const auto box = fitBox(fit_, natural.width, natural.height);
            return box ? keptPixels(*box, pixelsPerUnit()) : natural;
        },
        where);
}

// Returns true only when a picture or a running load was given up, and false when one is fetched
// back. Letting go and coming back use separate limits.
bool SlotPicture::followView() {
    if (fit_.distant != Distant::LetGo || url_.empty()) return false;
    const double views = viewsAway();
    if (!away_ && views > kFarViews) return letGo();
    if (away_ && views <= kNearViews) {
        away_ = false;
        comingBack_ = true;
        // Inside a drag: the frame must not wait for the decode.
        fetch(ui::PictureLoader::Decode::OffLoop);
    }
    return false;
}

bool SlotPicture::letGo() {
    // Read before unload(), which would otherwise hide whether there was anything to release.
    const bool held = loader_->keptSize().width > 0 || loader_->loading();
    away_ = true;
    comingBack_ = false;
    loader_->unload();
    holder_.setVisible(false);
    app_.platform().tweener.fadeTo(holder_, 0, 0);
    holder_.setAlpha(0);
    return held;
}

// Distance in heights of the drawing area, 0 while the slot touches it: with an area of 1000
// units, a slot whose top is at 2500 is 1.5 views away. Only the vertical position counts. An area
// without height gives 0, so nothing is let go.
double SlotPicture::viewsAway() const {
    const double area = app_.platform().scene.height();
    if (!(area > 0)) return 0;
    const double top = fit_.anchor == Anchor::Centred ? -fit_.extent / 2 : 0;
    const double a = holder_.toStage({0, top}).y, b = holder_.toStage({0, top + fit_.extent}).y;
    const double above = -std::max(a, b), below = std::min(a, b) - area;
    const double views = std::max({0.0, above, below}) / area;
    return std::isfinite(views) ? views : 0;
}

double SlotPicture::pixelsPerUnit() const {
    // The holder's units on the drawing area, whichever axis is drawn larger.
    const ui::Point o = holder_.toStage({0, 0}), x = holder_.toStage({1, 0}), y = holder_.toStage({0, 1});
    // Subtracting the origin leaves only the length of one unit on each axis, which holds for a
    // rotated holder too. The slot's own pixelsPerUnit is the lower limit, so a holder drawn small
    // or at zero scale still gets that resolution.
    const double onStage = std::max(std::hypot(x.x - o.x, x.y - o.y), std::hypot(y.x - o.x, y.y - o.y));
    return std::max(std::isfinite(onStage) ? onStage : 0.0, fit_.pixelsPerUnit);
}

// The box is set before the holder becomes visible, so the picture does not appear at an earlier
// size.
void SlotPicture::arrived(int naturalWidth, int naturalHeight) {
    const auto box = fitBox(fit_, naturalWidth, naturalHeight);
    if (!box) return;
    loader_->node().setBox(*box);
    holder_.setVisible(true);
    if (comingBack_) {
        // It was shown before it went away.
        app_.platform().tweener.fadeTo(holder_, 1, 0);
        holder_.setAlpha(1);
        comingBack_ = false;
    } else {
        app_.platform().tweener.fadeTo(holder_, 1, 0.5);
    }
    if (shown_) shown_();
    releaseParkedSlots();
    // A screen still sliding away as the picture came: once it is parked.
    app_.platform().loop.after(kParkSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) releaseParkedSlots();
    });
}

// Climbs from the holder to the ancestor directly below the root, which is taken as the screen.
// Merely touching an edge counts as outside, but a screen still moving is not parked, as it may be
// on its way in.
bool SlotPicture::onParkedScreen() const {
    const ui::Node* screen = &holder_;
    while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
    if (!screen->parent()) return false;
    const auto& scene = app_.platform().scene;
    const ui::Rect b = screen->stageBounds();
    const bool outside = b.x >= scene.width() || b.y >= scene.height() || b.x + b.w <= 0 || b.y + b.h <= 0;
    return outside && !app_.platform().tweener.active(*screen, tween::Prop::Move);
}

void SlotPicture::releaseParkedSlots() {
    bool released = false;
    for (SlotPicture* other : liveSlots()) {
        // Passes over this slot, slots of another application and those holding no pixels, so
        // released turns true only if something was really given up.
        if (other == this || &other->app_ != &app_ || other->loader_->keptSize().width == 0) continue;
        if (other->fit_.parked == Parked::Kept) continue;
        if (!other->onParkedScreen()) continue;
        other->loader_->unload();
        other->holder_.setVisible(false);
        other->app_.platform().tweener.fadeTo(other->holder_, 0, 0);
        other->holder_.setAlpha(0);
        released = true;
    }
    // The parked screen is at rest, out of the drawing area.
    if (released) ui::returnFreedPictureMemory();
}

}  // namespace hb::app::media
