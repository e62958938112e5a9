#include "app/market/sheet_strip.hpp"

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

constexpr double kBlockX = 20, kHolderScale = 0.5;
constexpr double kStripX = 0, kStripY = 40;
// The page's width; the clip reaches far above and below, as it cuts only sideways.
constexpr double kPageW = 640, kUncut = 100000;
constexpr double kResetSeconds = 0.1, kSlideSeconds = 0.5;

}  // namespace

SheetStrip::SheetStrip(App& app, ui::Node& sheet, double top, StripLook look, StripWalkRules rules, double& counter)
    : app_(app), look_(std::move(look)), walk_(app, rules, counter) {
    block_ = &build::group(sheet, look_.block, kBlockX, top);
    // The strip reaches far past the page's right edge, where nothing of it
    // shows: inside the page's width the block, and the sheet's bands, are
    // pictures of what shows, not of the whole strip.
    block_->setClip(ui::Rect{-kBlockX, -kUncut / 2, kPageW, kUncut});
    title_ = &build::label(*block_, "focimTX", {0, 0, 600, 36}, "", theme::oneLine(theme::sized(theme::heading(), 26)),
                           ui::Fit::ShrinkThenEllipsis);
    list_ = &build::group(*block_, look_.list, kStripX, kStripY);
    frames_.resize(static_cast<std::size_t>(look_.frames));
    const double w = look_.frameW, h = look_.frameH;
    for (int n = 1; n <= look_.frames; ++n) {
        Frame& f = frames_[static_cast<std::size_t>(n - 1)];
        f.node = &build::group(*list_, look_.frame + std::to_string(n));
        build::panel(*f.node, "FRAME_ART", {0, 0, w, h}, theme::field).setStroke(theme::line, 2);
        // At half size at the centre, so that a picture of the frame's proportions fills it.
        auto& centre = build::group(*f.node, look_.holder, w / 2, h / 2);
        centre.setScale(kHolderScale, kHolderScale);
        f.picture = std::make_unique<media::SlotPicture>(
            app_, centre, look_.picture,
            media::SlotFit{look_.pictureHeight, media::Anchor::Centred, media::OnFailure::LogOnly,
                           media::FitSide::Height, 0, media::Parked::Kept});
        // A wider picture stays inside its frame.
        f.picture->holder().setClip(
            ui::Rect{-w / kHolderScale / 2, -h / kHolderScale / 2, w / kHolderScale, h / kHolderScale});
        f.picture->onFailed([this] { walk_.pictureFailed(); });
        f.node->setVisible(false);
    }
}

void SheetStrip::reset(media::SlotOpening opening, HorseNumber horse, const std::string& title) {
    opening_ = opening;
    horse_ = horse;
    walk_.stop();
    app_.shell().drag(look_.drag).zero();
    auto& tweener = app_.platform().tweener;
    tweener.moveTo(*list_, kStripX, kStripY, kResetSeconds);
    for (Frame& f : frames_) {
        f.node->setVisible(false);
        tweener.moveTo(*f.node, 0, 0, kResetSeconds);
        f.picture->open(opening, kResetSeconds);
    }
    title_->setText(title);
}

void SheetStrip::walk(SheetStripWalk::Found found) {
    if (horse_) walk_.start(*horse_, std::move(found));
}

void SheetStrip::slideIn(int slot) {
    app_.platform().tweener.moveTo(frame(slot), look_.step * (slot - 1), 0, kSlideSeconds);
}

void SheetStrip::load(int slot, const std::string& url) { picture(slot).load(url, opening_); }

}  // namespace hb::app::market
