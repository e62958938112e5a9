/*
 * Shows one stored picture enlarged on a screen that opens only after the picture has loaded. A
 * caller passes a URL to show(), or has zoomRecord() read a record and pass its URL on; both end
 * in the same SlotPicture, whose shown event opens the screen. build() must have run first,
 * because it creates that picture.
 */
#include "app/media/image_zoom_viewer.hpp"

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/values.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::media {
namespace {

// The picture stands below the header, as wide as the media slots' cards.
constexpr double kLeft = 20, kTop = 200, kWidth = 600;
constexpr double kCloseSize = 72;

}  // namespace

ImageZoomViewer::ImageZoomViewer(App& app) : app_(app) {}

ImageZoomViewer::~ImageZoomViewer() = default;

void ImageZoomViewer::build(ui::Node& backing) {
    auto& area = build::group(backing, "NAGY_IMAGE_MC", kLeft, kTop);
    // 600 / 900 shrinks the area to two thirds, so a picture fitted to 900 units spans 600 on the
    // page.
    const double scale = kWidth / kPictureWidth;
    area.setScale(scale, scale);
    picture_ = std::make_unique<SlotPicture>(
        app_, area, "NAGYITVA_IMAGE", SlotFit{kPictureWidth, Anchor::TopLeft, OnFailure::LogOnly, FitSide::Width});
    picture_->onShown([this] { completeHandler_NA(); });
    // Over the picture's top-right corner, drawn after it.
    const ui::Rect closeBox{640 - kLeft - kCloseSize - 12, kTop + 12, kCloseSize, kCloseSize};
    // The box runs from x 536 to 608, 12 units inside the picture's right edge at 620.
    build::roundIconButton(backing, "BT_X", closeBox, build::Icon::Close).tap->onTap([this] { BT_NAGYIT_RK_X(); });
}

void ImageZoomViewer::show(const std::string& url) { picture_->load(url); }

void ImageZoomViewer::zoomRecord(const char* who, const std::function<backend::Path()>& makePath,
                                 std::function<void(const std::string&)> keepUrl) {
    const auto place = app_.trouble().path(who, makePath);
    // Closing here also drops an earlier zoom's pending answer, so it cannot appear after this
    // failed tap.
    if (!place) return answers_.close();
    // The rising count gives each zoom its own ticket, even when the same slot is tapped twice.
    const auto ticket = answers_.open(++zooms_);
    const bool issued = app_.platform().backend.database().readOnce(
        *place, answers_.guard(ticket, [this, keepUrl = std::move(keepUrl)](std::optional<backend::Json> record) {
            if (!record || !record->is_object()) return;
            const auto url = textField(*record, "kep_url");
            if (!url || url->empty()) return;
            if (keepUrl) keepUrl(*url);
            show(*url);
        }));
    if (!issued) {
        answers_.close();
        app_.trouble().report(who, "read not issued");
    }
}

void ImageZoomViewer::BT_NAGYIT_RK_X() { app_.shell().parkScreen(node()); }

void ImageZoomViewer::completeHandler_NA() {
    app_.shell().drag("alokenag").zero();
    app_.shell().openScreen(node());
}

}  // namespace hb::app::media
