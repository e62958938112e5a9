#pragma once
// The media screens of numbered page slots, one class for two screens: the
// veterinary report (9 slots A_O_RIPORT_<n>: 1 to 3 the Hungarian pages, 4 to
// 6 the English, 7 to 9 the German) and the contracts and invoices (12 slots
// A_SZERZODES_MC_<n>). They differ only in their names, their slot count and
// whether the upload buttons start hidden, so one kind row each describes
// them. Each slot has its number text idTX in ID_MC, its picture IMAGE in the
// screen's holder and an upload button BT_UPLOAD.
//
// Each slot's zoom button BT_PIXNAGYITO opens its record's picture in the
// zoom viewer (the record read afresh, the slot's own picture not reused).
//
// The report and the contracts read their records with load(): from the
// counter up to the last slot, 0.2 s after a found slot and 0.1 s after a
// missing one, which is passed over.
//
// Their uploads (the RIPORT and SZERZODES members of SlotImageUpload) are jobs
// taken at the tap: file <folder>/<horse>/<slot>.JPG and record
// lovak/<folder>/<horse>/<slot> go to the horse and slot of the tap, written
// whatever the screen shows by then; the slot's number and picture only while
// the screen is still in the tap's opening. A tap while a job runs, and a
// photo that cannot be stored, leave a line UPLOAD_LINE_TX in the slot.
// Everything an opening reads or shows carries its ticket, so answers of an
// earlier opening or another horse never fill this one. Slots far above or
// below the drawing area let their pictures go until the page is dragged near.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/image_records.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"
#include "app/media/upload_pipeline.hpp"
#include "app/media/view_follower.hpp"

namespace hb::app::media {

// What a page screen's upload stores, and the names it goes by.
struct PageUploadKind {
    UploadMember member;
    SlotImageFamily family;
    const char* folder;      // the file store's folder word: "riport"
    const char* tapWho;      // the upload buttons' handler, slot appended: "BT_OPEN_GALLERY_OR_"
    const char* saveWho;     // the record writers, slot appended: "SAVE_A_LO_PIX_RIPORT_"
};

struct PageSlotsKind {
    const char* slotPrefix;  // slot n is <slotPrefix><n>
    int count;
    const char* holder;      // the picture's holder in each slot
    double pictureHeight;
    bool uploadHiddenAtStart;
    std::optional<SlotWalkRules> walk;  // none: nothing read here
    const char* zoomOpener;  // the zoom buttons' opener of the zoom viewer
    std::optional<PageUploadKind> upload = std::nullopt;  // none: the upload buttons only ask browse()
};
const PageSlotsKind& reportKind();
const PageSlotsKind& contractsKind();

class PageSlotsScreen : public Screen {
public:
    // `counter` is the walk counter of a kind that reads its records.
    PageSlotsScreen(App& app, const PageSlotsKind& kind, double* counter = nullptr);
    ~PageSlotsScreen() override;

    // Number texts and lines emptied, pictures hidden.
    void clearSlots();
    void showUploadButtons();
    // A new opening on `horse`, whose sheet names it `name`: the pictures
    // hidden, and every read and upload of an earlier opening stops showing here.
    void setHorse(std::optional<HorseNumber> horse, std::string name = {});
    void load();
    // A zoom button's tap: the zoom number set to `slot`, the record read once.
    void zoom(int slot);
    const std::string& zoomedUrl() const { return zoomUrl_; }

    // A slot's upload button (BT_OPEN_GALLERY_OR_<n>, BT_OPEN_GALLERY_SZE_<n>).
    void BT_OPEN_GALLERY(int slot);
    // The page upload's pipeline; none for a kind without one.
    SlotImageUpload* upload() { return upload_.get(); }
    // The download URL of the last upload shown in `slot` since the start.
    const std::string& image_url(int slot) const { return image_url_.at(static_cast<std::size_t>(slot - 1)); }

private:
    struct Slot {
        ui::TextNode* id = nullptr;
        ui::TextNode* line = nullptr;
        std::unique_ptr<SlotPicture> picture;
        build::Control upload, zoom;
    };
    void build(ui::Node& backing) override;
    bool isSlot(int slot) const { return slot >= 1 && slot <= kind_.count; }
    void zoomPage();
    void getDownloadUrl_successHandler(const UploadJob& job, const std::string& url, const std::string& datum);
    void SAVE_A_LO_PIX(const UploadJob& job, const std::string& url, const std::string& datum);
    // A line on the job's slot, while the screen is in the job's opening.
    void tell(const UploadJob& job, const std::string& line);

    App& app_;
    std::optional<HorseNumber> horse_;
    std::string horseName_;
    AnswerGuard openings_;
    const PageSlotsKind& kind_;
    std::vector<Slot> slots_;
    std::unique_ptr<ViewFollower> follower_;
    std::unique_ptr<SlotWalk> walk_;
    std::unique_ptr<SlotImageUpload> upload_;
    std::vector<std::string> image_url_;
    std::string storage_url_;
    // The opener's zoom number and the URL it last loaded; a later zoom drops
    // the answer of an earlier one.
    int zoomNumber_ = 1;
    std::string zoomUrl_;
    AnswerGuard zooms_;
    std::int64_t zoomCount_ = 0;
};

}  // namespace hb::app::media
