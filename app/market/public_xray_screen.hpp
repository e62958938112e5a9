#pragma once
// U_LO_ELADO_RONTGEN, the buyer's X-ray screen of the horse whose public sheet
// is open: the images of one folder, the lowest-numbered public one, in 24
// slots RONTGEN_IMAGE_MC_<n> (slot n shows image n), or the line noTX when
// the horse has none to show. Each slot is drawn as on the staff screen
// (picture IMAGE in IMAGE_HOLDER_MC, 450 units high, centred; number ID_MC,
// buttons BT_UPLOAD and BT_DOWNLOAD, all never shown here) with its zoom
// button BT_PIXNAGYITO.
//
// An opening searches the folders upward from 1, one read at a time: the
// first public folder is shown; a missing folder number before it ends the
// search with the line in the buyer's language then; 24 folders none of
// them public leave the screen empty. A folder beyond a gap is never read.
// The shown folder's images are then read upward from 1, each read only once
// the picture before it has arrived; the walk ends at the first missing
// image, at a picture that does not load, or after image 24.
//
// Each opening drops what an earlier one still has on its way (answers,
// pictures), for the same horse or another. Parking the screen stops
// nothing: a walk runs on to its end in the parked screen.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/xray_folder_record.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

// The picture address of a stored image or page record: its kep_url when that
// is a text that is not empty. A number or a list there is a damaged record.
std::optional<std::string> storedPictureAddress(const backend::Json& stored);

class PublicXrayScreen : public Screen {
public:
    static constexpr int kSlots = media::kXraySlots;

    explicit PublicXrayScreen(App& app);
    ~PublicXrayScreen() override;

    // The opening on `horse` (none: the sheet shows no horse, nothing is read):
    // the drag at rest, the line emptied, every slot hidden, the search from folder 1.
    void CLEAR_ELADO_LO_RONTGEN(std::optional<HorseNumber> horse);
    // The zoom button of slot `n`: the image of the shown folder read afresh
    // and opened in the shared viewer.
    void BT_NAGYIT_U_E_L_RK(int n);

    double elado_lo_load_rontgen_mappa_num() const { return elado_lo_load_rontgen_mappa_num_; }
    double elado_lo_select_rontgen_mappa_ID() const { return elado_lo_select_rontgen_mappa_ID_; }
    double elado_lo_load_rontgen_image_num() const { return elado_lo_load_rontgen_image_num_; }
    double elado_lo_load_rontgen_image_nagyitas_num() const { return elado_lo_load_rontgen_image_nagyitas_num_; }
    media::SlotPicture& slotPicture(int n) { return *slots_.at(static_cast<std::size_t>(n - 1)).picture; }

private:
    struct Slot {
        ui::Node* node = nullptr;
        ui::Node* id = nullptr;
        std::unique_ptr<media::SlotPicture> picture;
        build::Control upload, download, zoom;
    };
    void build(ui::Node& backing) override;
    void LOAD_U_LO_ELADO_RONTGEN_MAPPA_LISTA();
    void LOAD_U_LO_ELADO_IMG_RONTGEN();
    void completeHandler_U_E_L_RK(int n);
    void LOAD_U_LO_ELADO_IMG_RONTGEN_NAGYITAS();

    App& app_;
    std::optional<HorseNumber> horse_;
    std::optional<media::XrayFolderNumber> shownFolder_;
    AnswerGuard openings_, zooms_;
    std::int64_t zoomCount_ = 0;
    RecordWalk folders_, images_;
    ui::TextNode* noTX_ = nullptr;
    std::array<Slot, kSlots> slots_;
    double elado_lo_load_rontgen_mappa_num_ = 1, elado_lo_select_rontgen_mappa_ID_ = 1;
    double elado_lo_load_rontgen_image_num_ = 1, elado_lo_load_rontgen_image_nagyitas_num_ = 1;
};

}  // namespace hb::app::market
