#pragma once
// A_LO_KEPEK_MC, the pictures screen: the two title cards, then the eight
// picture slots of the horse it was opened on (image_PROFIL the profile
// picture, image_HEAD the head photo, image_3 to image_8). Each slot shows its
// label kep_nameTX, its upload date kep_upload_dateTX, the horse's name
// lo_nevTX, its picture IMAGE in IMAGE_HOLDER_MC, its upload button
// BT_OPEN_GALLERY and the line UPLOAD_LINE_TX where an upload into it tells
// why it did not go through. The buttons of slots 1 and 2 start hidden; an
// administrator's opening shows them.
//
// LOAD_A_LO_PIX_PROFIL reads lovak/profilkep/<horse>/<n> from the counter up
// to 8, 0.2 s after each found slot, and ends at the first missing slot.
//
// An upload (the PROFIL member of SlotImageUpload) is a job taken at the tap:
// its picture, date and record go to the horse and slot of the tap. Its
// record (ProfileImageRecord) is written whatever the screen shows by then;
// its picture and date only while the screen is still in the opening of the
// tap, so a late upload never fills the slots of another opening.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"
#include "app/media/title_cards.hpp"
#include "app/media/upload_pipeline.hpp"

namespace hb::app::media {

class PicturesScreen : public Screen {
public:
    static constexpr int kSlots = 8;
    // The file name in storage of each slot.
    static const char* fileNameOf(int slot);

    PicturesScreen(App& app, double& load_profil_image_num);
    ~PicturesScreen() override;

    // A new opening on `horse`: the pictures hidden, and every upload and read
    // of an earlier opening stops showing here (each slot drops what is not
    // of its opening).
    void setHorse(std::optional<HorseNumber> horse);
    // Dates and lines emptied, each name label set to `name`.
    void clearSlots(const std::string& name);
    void showGalleryButtons();
    void LOAD_A_LO_PIX_PROFIL();
    // The profile and head pictures hidden and faded out (the sheet's opening).
    void hideProfileAndHead();
    TitleCards& titleCards() { return *cards_; }
    SlotImageUpload& upload() { return *upload_; }
    SlotPicture& slotPicture(int slot) { return *slots_.at(slot - 1).picture; }

    // A slot's upload button (BT_OPEN_GALLERY_PROFIL, _HEAD, _I_3 to _I_8).
    void BT_OPEN_GALLERY(int slot);
    // The URL of the last record read and of the last upload shown.
    const std::string& load_image_url_profil() const { return load_image_url_profil_; }
    const std::string& image_url_profil() const { return image_url_profil_; }

private:
    struct Slot {
        ui::Node* node = nullptr;
        ui::TextNode *date = nullptr, *name = nullptr, *line = nullptr;
        std::unique_ptr<SlotPicture> picture;
        build::Control gallery;
    };
    void build(ui::Node& backing) override;
    void getDownloadUrl_successHandler_PROFIL(const UploadJob& job, const std::string& url,
                                              const std::string& datum);
    void SAVE_A_LO_PIX_PROFIL(const UploadJob& job, const std::string& url, const std::string& datum);
    // A line on the job's slot, while the screen is in the job's opening.
    void tell(const UploadJob& job, const std::string& line);

    App& app_;
    std::optional<HorseNumber> horse_;
    std::string horseName_;  // as the opening gave it; every slot shows it
    AnswerGuard openings_;
    std::string load_image_url_profil_ = "null", image_url_profil_ = "null";
    std::array<Slot, kSlots> slots_;
    std::unique_ptr<TitleCards> cards_;
    std::unique_ptr<SlotImageUpload> upload_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
