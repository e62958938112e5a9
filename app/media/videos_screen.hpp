#pragma once
// A_LO_VIDEOK_MC, the videos screen: six slots BORITO_H_MC_1 to _6, each
// with its cover picture IMG_MC in BORITO_MC, the upload date, the title and
// link inputs TX_video_cim and TX_video_link (text inputTX), and the save and
// gallery buttons BT_MENTES and BT_OPEN_GALLERY, both hidden at start.
//
// image_url_vborito_<n> holds slot n's cover address, "null" until a stored
// cover is read. LOAD_A_LO_VID_BORITO reads lovak/borito/<horse>/<n> from the
// counter up to 6, 0.5 s apart, and ends at the first missing slot.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"

namespace hb::app::media {

class VideosScreen : public Screen {
public:
    static constexpr int kSlots = 6;
    static constexpr const char* kNoCover = "null";

    VideosScreen(App& app, double& load_video_b_image_num);
    ~VideosScreen() override;

    // Covers hidden; date, title and link emptied; cover addresses "null".
    void clearSlots();
    void showAdminControls();
    // The horse whose videos the screen shows, as its opening was given it.
    void setHorse(std::optional<HorseNumber> horse) { horse_ = horse; }
    void LOAD_A_LO_VID_BORITO();
    // Slot n's cover address, n from 1.
    const std::string& image_url_vborito(int n) const { return slots_.at(n - 1).coverUrl; }

private:
    struct Slot {
        ui::TextNode *date = nullptr, *title = nullptr, *link = nullptr;
        std::unique_ptr<SlotPicture> cover;
        build::Control save, gallery;
        std::string coverUrl = kNoCover;
    };
    void build(ui::Node& backing) override;

    App& app_;
    std::optional<HorseNumber> horse_;
    std::array<Slot, kSlots> slots_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
