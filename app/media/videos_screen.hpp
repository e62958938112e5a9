#pragma once
// A_LO_VIDEOK_MC, the videos screen: six slots BORITO_H_MC_1 to _6 of the
// horse it was opened on. Each slot shows its cover picture IMG_MC in
// BORITO_MC with the link button PLAY_ICON over it, the date of its last
// cover upload kep_upload_dateTX, the title and link inputs TX_video_cim and
// TX_video_link (caption inputnameTX, text FIELD.inputTX), the save and
// upload buttons BT_MENTES and BT_OPEN_GALLERY (both hidden until an
// administrator's opening), and the line SLOT_LINE_TX where a tap that
// cannot go on says why.
//
// LOAD_A_LO_VID_BORITO reads lovak/borito/<horse>/<n> from the counter up to
// 6, 0.5 s after each found slot, and ends at the first missing slot: the
// slots after it are neither read nor shown. Once that slot is written, the
// walk goes on from the next one.
//
// Each slot holds the record it was read with as its model. A slot is
// written (saved, or a cover uploaded into it) only once its read answered
// in this opening, so a slot the walk did not reach is never overwritten
// from an empty screen; a save keeps the cover and date the slot was read
// with, and takes the title and link as typed. A cover upload (the BORITO
// member of SlotImageUpload) is a job taken at the tap: its file, cover and
// record go to the horse and slot of the tap; its cover and date show only
// while the screen is still in that opening.
//
// A link opens only as an absolute http: or https: address.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"
#include "app/media/upload_pipeline.hpp"
#include "app/media/video_cover_record.hpp"

namespace hb::app::media {

class VideosScreen : public Screen {
public:
    static constexpr int kSlots = 6;
    static constexpr const char* kNoCover = VideoCoverRecord::kNoCover;

    VideosScreen(App& app, double& load_video_b_image_num);
    ~VideosScreen() override;

    // A new opening on `horse`, whose sheet shows `horseName`: every read and
    // upload of an earlier opening stops showing here.
    void setHorse(std::optional<HorseNumber> horse, std::string horseName);
    // Covers hidden; date, title, link and line emptied; each slot's model
    // a slot without a cover.
    void clearSlots();
    void showAdminControls();
    void LOAD_A_LO_VID_BORITO();

    // The taps of slot n, 1 to 6.
    void BT_OPEN_VIDEO_LINK(int slot);
    void BT_OPEN_VIDEO_GAL(int slot);
    void BT_MENTES_VIDEO(int slot);

    // Slot n's cover address, n from 1.
    const std::string& image_url_vborito(int n) const { return slots_.at(n - 1).stored.kep_url; }
    SlotImageUpload& upload() { return *upload_; }
    SlotPicture& cover(int slot) { return *slots_.at(slot - 1).cover; }

private:
    struct Slot {
        ui::TextNode *date = nullptr, *title = nullptr, *link = nullptr, *line = nullptr;
        std::unique_ptr<SlotPicture> cover;
        build::Control play, save, gallery;
        VideoCoverRecord stored;  // as read in this opening, or as the last upload left it
        bool read = false;        // its read answered in this opening
    };
    // The title and link a slot showed at an upload's tap, for an upload that
    // ends after its opening.
    struct TypedAtTap {
        AnswerGuard::Ticket opening;
        int slot = 0;
        std::string title, link;
    };
    void build(ui::Node& backing) override;
    // The walk from the counter on, for this opening.
    void readOn();
    // Slot n was written for the horse on the screen.
    void written(int slot);
    // Why slot n cannot be written now; none when it can.
    std::optional<std::string> whyNotWritable(int slot) const;
    void getDownloadUrl_successHandler_BORITO(const UploadJob& job, const std::string& url, const std::string& datum);
    // False (told) when the write cannot start.
    bool SAVE_A_LO_VID_BORITO(HorseNumber horse, int slot, const VideoCoverRecord& record);
    bool saveTexts(HorseNumber horse, int slot, const VideoCoverRecord& record);
    // A line on the job's slot, while the screen is in the job's opening.
    void tell(const UploadJob& job, const std::string& line);

    App& app_;
    double& counter_;
    std::optional<HorseNumber> horse_;
    std::string horseName_;
    AnswerGuard openings_;
    std::array<Slot, kSlots> slots_;
    std::optional<int> gapAt_;  // where this opening's walk stopped
    std::optional<TypedAtTap> typedAtTap_;
    std::unique_ptr<SlotImageUpload> upload_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
