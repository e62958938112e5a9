#pragma once
// A_LO_RONTGEN_KEPEK_MC, the X-ray images of one folder: 24 slots
// RONTGEN_IMAGE_MC_<n>, each with its picture IMAGE in IMAGE_HOLDER_MC
// (450 units high, centred), its number ID_MC.idTX, the zoom button
// BT_PIXNAGYITO, the upload button BT_UPLOAD (hidden until an administrator's
// X-ray entry shows all 24), the download button BT_DOWNLOAD (never shown
// here) and the line UPLOAD_LINE_TX over the picture's foot where an upload
// into the slot tells why it did not go through.
//
// The screen is opened on one folder of one horse (the folder list's taps):
// that opening is its model, with the folder's public flag, false until the
// folder's record answers. Slots far above or below the drawing area let
// their pictures go and bring them back as the page is dragged near them, so
// the page keeps a few screens' pictures, not 24. An opening of an existing folder reads its images
// from slot 1, 0.2 s after each found slot, and ends at the first missing
// one; a new folder reads nothing. Each opening drops what an earlier one
// still has on its way: reads, pictures, zooms.
//
// An upload (the RONTGEN member of SlotImageUpload) takes 1 to 24 photos at
// the tapped slot and fills that slot and the ones after it, up to slot 24,
// one photo after another. The job holds the horse, folder, slots and files
// of its tap: each stored photo gets its SlotImageRecord and a rewrite of the
// folder's record (its date the photo's, its public flag as stored then),
// whatever the screen shows by then; its picture shows only while the screen
// is still in the opening of the tap.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/upload_pipeline.hpp"
#include "app/media/view_follower.hpp"
#include "app/media/xray_folder_record.hpp"

namespace hb::app::media {

enum class XrayOpening { ExistingFolder, NewFolder };

class XrayImagesScreen : public Screen {
public:
    static constexpr int kSlots = kXraySlots;

    explicit XrayImagesScreen(App& app);
    ~XrayImagesScreen() override;

    // The per-horse menu's X-ray entry: every slot emptied (number, picture,
    // line), the download buttons hidden, and the opening under way ended;
    // `horseName` goes into the records of the uploads that follow.
    void clearSlots(const std::string& horseName);
    void showUploadButtons();

    // The folder list's taps: a new opening on `folder` of `horse`, its slots
    // handed to it, its public flag false until its record answers; an
    // existing folder's images read from slot 1 (START_A_LO_RONTGEN_MAPPA_OPEN,
    // START_A_LO_RONTGEN_MAPPA_NEW).
    void openFolder(HorseNumber horse, XrayFolderNumber folder, XrayOpening how);
    void LOAD_A_LO_IMG_RONTGEN();
    // The zoom button of `slot`: its record read afresh and shown in the viewer.
    void BT_NAGYIT_RK(int slot);
    // The upload button of `slot`.
    void BT_OPEN_GALLERY_RK(int slot);
    // The folder list's public box wrote `publikus` into a folder's record:
    // a folder save whose read was answered before that write keeps it.
    void publicBoxWritten(HorseNumber horse, XrayFolderNumber folder, bool publikus);

    SlotImageUpload& upload() { return *upload_; }
    SlotPicture& slotPicture(int slot) { return *slots_.at(static_cast<std::size_t>(slot - 1)).picture; }
    // The opened folder's public flag (select_rontgen_publikus).
    bool select_rontgen_publikus() const { return opened_ && opened_->publikus; }
    double load_rontgen_image_num() const { return load_rontgen_image_num_; }
    const std::string& image_url_rontgen(int slot) const { return image_url_rontgen_.at(static_cast<std::size_t>(slot - 1)); }
    const std::string& image_url_rontgen_N() const { return image_url_rontgen_N_; }
    const std::string& storage_url_rontgen() const { return storage_url_rontgen_; }
    // The pick under way: its photos and the one being stored.
    std::size_t len_RONTGEN() const { return upload_->photosPicked(); }
    std::size_t progress_i_RK() const { return upload_->photoUnderWay(); }

private:
    struct Slot {
        ui::TextNode *id = nullptr, *line = nullptr;
        ui::Node* lineBand = nullptr;
        std::unique_ptr<SlotPicture> picture;
        build::Control upload, download, zoom;
    };
    struct Opened {
        HorseNumber horse;
        XrayFolderNumber folder;
        bool publikus = false;
    };
    void build(ui::Node& backing) override;
    void LOAD_A_LO_RONTGEN_MAPPA_SELECT();
    void showRecord(int slot, const backend::Json& stored, SlotOpening opening);
    void getDownloadUrl_successHandler_RONTGEN(const UploadJob& job, const std::string& url, const std::string& datum);
    void SAVE_A_LO_PIX_RONTGEN(const UploadJob& job, const std::string& url, const std::string& datum);
    void SAVE_A_LO_RONTGEN_MAPPA(const UploadJob& job, const std::string& datum);
    void writeFolder(const UploadJob& job, const std::string& datum, bool publikus);
    void tell(int slot, SlotOpening opening, const std::string& line);

    App& app_;
    std::optional<Opened> opened_;
    std::string horseName_;
    AnswerGuard openings_;
    std::array<Slot, kSlots> slots_;
    std::unique_ptr<ViewFollower> follower_;
    std::array<std::string, kSlots> image_url_rontgen_;
    std::string image_url_rontgen_N_ = "null", storage_url_rontgen_ = "null";
    double load_rontgen_image_num_ = 1, load_rontgen_image_nagyitas_num_ = 1;
    RecordWalk walk_;
    std::unique_ptr<SlotImageUpload> upload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    struct BoxWrite {
        std::uint64_t number;
        bool publikus;
    };
    std::map<std::int64_t, BoxWrite> boxWrites_;  // by horse and folder
    std::uint64_t boxWriteCount_ = 0;
};

}  // namespace hb::app::media
