#pragma once
// The media screens of numbered page slots, one class for two screens: the
// veterinary report (9 slots A_O_RIPORT_<n>) and the contracts and invoices
// (12 slots A_SZERZODES_MC_<n>). Each slot has its number text idTX in ID_MC,
// its picture IMAGE in the screen's holder and an upload button BT_UPLOAD.
//
// Each slot's zoom button BT_PIXNAGYITO opens its record's picture in the
// zoom viewer (the record read afresh, the slot's own picture not reused).
//
// The report and the contracts read their records with load(): from the
// counter up to the last slot, 0.2 s after a found slot and 0.1 s after a
// missing one, which is passed over.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/slot_walk.hpp"

namespace hb::app::media {

struct PageSlotsKind {
    const char* slotPrefix;  // slot n is <slotPrefix><n>
    int count;
    const char* holder;      // the picture's holder in each slot
    double pictureHeight;
    bool uploadHiddenAtStart;
    bool hasDownload;
    std::optional<SlotWalkRules> walk;  // none: nothing read here
    const char* zoomOpener;  // the zoom buttons' opener of the zoom viewer
};
const PageSlotsKind& reportKind();
const PageSlotsKind& contractsKind();

class PageSlotsScreen : public Screen {
public:
    // `counter` is the walk counter of a kind that reads its records.
    PageSlotsScreen(App& app, const PageSlotsKind& kind, double* counter = nullptr);
    ~PageSlotsScreen() override;

    // Number texts emptied, download buttons hidden, pictures hidden.
    void clearSlots();
    void showUploadButtons();
    // The horse whose pages the screen shows, as its opening was given it.
    void setHorse(std::optional<HorseNumber> horse) { horse_ = horse; }
    void load();
    // A zoom button's tap: the zoom number set to `slot`, the record read once.
    void zoom(int slot);
    const std::string& zoomedUrl() const { return zoomUrl_; }

private:
    struct Slot {
        ui::TextNode* id = nullptr;
        std::unique_ptr<SlotPicture> picture;
        build::Control upload, download, zoom;
    };
    void build(ui::Node& backing) override;

    App& app_;
    std::optional<HorseNumber> horse_;
    const PageSlotsKind& kind_;
    std::vector<Slot> slots_;
    std::unique_ptr<SlotWalk> walk_;
    // The opener's zoom number and the URL it last loaded.
    int zoomNumber_ = 1;
    std::string zoomUrl_;
};

}  // namespace hb::app::media
