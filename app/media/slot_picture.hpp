#pragma once
// One picture slot of a media screen (SlotImageLoader): a holder node and the
// picture loader placed in it for the whole run. A load fits the picture to
// the slot's height (the zoom viewer: to its width), keeping its proportions
// with the other side floored, shows the holder and fades it in over 0.5 s.
//
// The slot belongs to one opening at a time (the opening's ticket: its
// generation and the horse it shows). open() hands it to a new opening:
// hidden, faded to 0, the load under way dropped. A load asked with the
// ticket of another opening or horse is dropped, and a picture still on its
// way when the slot is opened again never shows, so a late answer of an
// earlier opening never fills a slot of a newer one.
//
// The picture is kept at the pixels it is shown at (its box on the drawing
// area, or `pixelsPerUnit` where the slot is drawn larger elsewhere, as the
// title card in its export), decoded reduced from a camera-sized file.
//
// A screen out of the drawing area and not moving is parked, and mostly only
// its opener brings it back, which opens its slots again and loads anew; so
// when a picture arrives, the slots of parked screens let theirs go (hidden,
// faded to 0) and memory holds about one screen's pictures, not every one
// shown since the start (and again once a screen sliding away is parked);
// the freed pages go back to the system then. A slot of a screen that is brought back as it was keeps its picture.
//
// A slot of a long dragged page (Distant::LetGo) lets its picture go while it
// stands more than kFarViews drawing-area heights above or below the area,
// and brings it back, decoded off the loop, once it is within kNearViews:
// the page's view follower asks it as the page moves. The picture that comes
// back is the one of the slot's last load of its opening, shown at once
// without a fade; a load for a slot that far away waits until it comes near.
//
// A picture that cannot be fetched or decoded leaves the slot as it is, and
// raises the banner or is only logged, by slot kind.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "platform/ui/node.hpp"
#include "platform/ui/picture_loader.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

enum class Anchor { Centred, TopLeft };
enum class OnFailure { Banner, LogOnly };
enum class FitSide { Height, Width };
enum class Parked { LetGo, Kept };
enum class Distant { Kept, LetGo };

struct SlotFit {
    double extent;  // the fixed side, in the holder's units
    Anchor anchor = Anchor::Centred;
    OnFailure failure = OnFailure::Banner;
    FitSide side = FitSide::Height;
    double pixelsPerUnit = 0;  // the least pixels kept per unit (0: as on the drawing area)
    // The slot's screen comes back as it was, without its opener loading
    // anew (the catalogue from the public sheet, the sheet from its X-ray and
    // report screens): its picture stays while the screen is parked.
    Parked parked = Parked::LetGo;
    Distant distant = Distant::Kept;
};

// Where a picture of naturalW x naturalH stands in its holder: the fixed side
// at the fit's extent, the other floored; none for a picture without size.
std::optional<ui::Rect> fitBox(const SlotFit& fit, int naturalW, int naturalH);
// The pixels kept of a picture shown in `box` at `pixelsPerUnit`: each side
// rounded up, at least 1.
image::Size keptPixels(const ui::Rect& box, double pixelsPerUnit);

using SlotOpening = AnswerGuard::Ticket;

class SlotPicture {
public:
    // In drawing-area heights between the area's edge and the slot's.
    static constexpr double kNearViews = 0.25, kFarViews = 0.75;

    // Draws the holder `name` (hidden, transparent) into `parent`.
    SlotPicture(App& app, ui::Node& parent, std::string name, SlotFit fit);
    SlotPicture(const SlotPicture&) = delete;
    SlotPicture& operator=(const SlotPicture&) = delete;
    ~SlotPicture();

    // The slot handed to `opening`, hidden and faded to 0 in `fadeSeconds`.
    void open(SlotOpening opening, double fadeSeconds = 0.1);
    // Hidden and faded to 0, the load under way dropped; the opening stays.
    void clear(double fadeSeconds = 0.1);
    // A load for the opening under way.
    void load(const std::string& url);
    // A load for `opening`: dropped unless it is the slot's opening.
    void load(const std::string& url, SlotOpening opening);
    // A Distant::LetGo slot's picture let go or brought back by where the
    // slot stands now (the view follower's step); true when it let one go.
    bool followView();
    // The picture let go while the slot is far away, to come back when near.
    bool away() const { return away_; }
    // Runs after each picture is fitted and shown (a slot's extra step).
    void onShown(std::function<void()> step) { shown_ = std::move(step); }
    // Runs after a picture of the slot's opening could not be fetched or decoded.
    void onFailed(std::function<void()> step) { failed_ = std::move(step); }

    ui::Node& holder() const { return holder_; }
    ui::BitmapNode& picture() { return loader_->node(); }
    const ui::PictureLoader& loader() const { return *loader_; }
    SlotOpening opening() const { return opening_; }

private:
    void arrived(int naturalWidth, int naturalHeight);
    double pixelsPerUnit() const;
    bool onParkedScreen() const;
    void releaseParkedSlots();
    bool letGo();
    void fetch(ui::PictureLoader::Decode where);
    // How far the slot stands above or below the drawing area, in its heights.
    double viewsAway() const;

    App& app_;
    ui::Node& holder_;
    SlotFit fit_;
    SlotOpening opening_;
    std::string url_;  // the last load of the opening, for a picture let go and brought back
    bool away_ = false, comingBack_ = false;
    std::unique_ptr<ui::PictureLoader> loader_;
    std::function<void()> shown_, failed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hb::app::media
