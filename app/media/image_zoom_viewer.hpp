#pragma once
// A_KEP_NAGYITAS_MC, the picture zoom viewer (ImageZoomViewer): one stored
// picture shown enlarged, 900 units wide in its picture area
// NAGY_IMAGE_MC.NAGYITVA_IMAGE (the area scaled so that its 900 units span
// the page's picture width), with the close button BT_X.
//
// The viewer knows only picture URLs. It comes in when a picture has arrived,
// whoever asked for it: the picture fitted to width, top-left at the area's
// origin, the drag state zeroed, the area faded in and the viewer slid to
// the top. A picture that cannot be loaded leaves it where it is, without a
// message. The close button parks it and leaves the picture in place. The
// shell's drag instance of the screen (bound 300) lets it be dragged.
//
// zoomRecord() is what every zoom button's opener does: one read of a slot
// image record, its kep_url kept by the caller and shown. A later zoom
// drops the answer of an earlier one still on its way.
#include <functional>
#include <memory>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::media {

class ImageZoomViewer : public Screen {
public:
    // The picture area's units across the picture.
    static constexpr double kPictureWidth = 900;

    explicit ImageZoomViewer(App& app);
    ~ImageZoomViewer() override;

    // Starts loading `url` into the viewer's one loader; a load under way is replaced.
    void show(const std::string& url);
    // Reads the record `makePath` builds once: a record with a text kep_url
    // gives it to `keepUrl` and shows it; no record, or none usable, does
    // nothing; a read that cannot be issued raises the banner under `who`.
    void zoomRecord(const char* who, const std::function<backend::Path()>& makePath,
                    std::function<void(const std::string& url)> keepUrl = {});
    // The close button: the viewer parked.
    void BT_NAGYIT_RK_X();
    SlotPicture& picture() { return *picture_; }

private:
    void build(ui::Node& backing) override;
    void completeHandler_NA();

    App& app_;
    std::unique_ptr<SlotPicture> picture_;
    AnswerGuard answers_;
    std::int64_t zooms_ = 0;
};

}  // namespace hb::app::media
