#pragma once
// A_LO_KEPEK_MC, the pictures screen: the two title cards, then eight
// picture slots (image_PROFIL the profile picture, image_HEAD the head
// photo, image_3 to image_8), each with its upload date kep_upload_dateTX,
// the horse's name lo_nevTX, the picture IMAGE in IMAGE_HOLDER_MC and the
// gallery button BT_OPEN_GALLERY. The gallery buttons of slots 1 and 2 start
// hidden; the others are always shown.
//
// LOAD_A_LO_PIX_PROFIL reads lovak/profilkep/<horse>/<n> from the counter up
// to 8, 0.2 s after each found slot, and ends at the first missing slot.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"
#include "app/media/title_cards.hpp"

namespace hb::app::media {

class PicturesScreen : public Screen {
public:
    static constexpr int kSlots = 8;

    PicturesScreen(App& app, double& load_profil_image_num);
    ~PicturesScreen() override;

    // Dates emptied, each name label set to `name`, pictures hidden.
    void clearSlots(const std::string& name);
    void showGalleryButtons();
    // The horse whose pictures the screen shows, as its opening was given it.
    void setHorse(std::optional<HorseNumber> horse) { horse_ = horse; }
    void LOAD_A_LO_PIX_PROFIL();
    // The profile and head pictures hidden and faded out (the sheet's opening).
    void hideProfileAndHead();
    TitleCards& titleCards() { return *cards_; }

private:
    struct Slot {
        ui::Node* node = nullptr;
        ui::TextNode *date = nullptr, *name = nullptr;
        std::unique_ptr<SlotPicture> picture;
        build::Control gallery;
    };
    void build(ui::Node& backing) override;

    App& app_;
    std::optional<HorseNumber> horse_;
    std::array<Slot, kSlots> slots_;
    std::unique_ptr<TitleCards> cards_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
