#include "app/media/page_slots_screen.hpp"

#include "app/app.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

constexpr double kTop = frames::kFirstTop, kBelowPicture = 80;

SlotWalkRules passingOver(const char* who, const char* family, std::int64_t last) {
    return {who, family, last, Gap::PassesOver, 0.2, 0.1};
}

}  // namespace

const PageSlotsKind& reportKind() {
    static const PageSlotsKind kind{"A_O_RIPORT_", 9, "A_ORVOSI_IMG_MC", 850, true, false,
                                    passingOver("LOAD_A_LO_PIX_RIPORT", paths::kReport, 9), "LOAD_A_LO_IMG_RIPORT_NAGYITAS"};
    return kind;
}

const PageSlotsKind& contractsKind() {
    static const PageSlotsKind kind{"A_SZERZODES_MC_", 12, "IMG_MC", 850, false, false,
                                    passingOver("LOAD_A_LO_PIX_SZERZODES", paths::kContracts, 12),
                                    "LOAD_A_LO_IMG_SZERZODES_NAGYITAS"};
    return kind;
}

PageSlotsScreen::PageSlotsScreen(App& app, const PageSlotsKind& kind, double* counter)
    : app_(app), kind_(kind), slots_(static_cast<std::size_t>(kind.count)) {
    if (kind.walk && counter) walk_ = std::make_unique<SlotWalk>(app, *kind.walk, *counter);
}

PageSlotsScreen::~PageSlotsScreen() = default;

void PageSlotsScreen::build(ui::Node& backing) {
    const double h = kind_.pictureHeight;
    for (int k = 0; k < kind_.count; ++k) {
        Slot& s = slots_[static_cast<std::size_t>(k)];
        auto& slot = build::group(backing, kind_.slotPrefix + std::to_string(k + 1), 0, kTop + (h + kBelowPicture) * k);
        frames::card(slot, h + kBelowPicture - 4);
        frames::pictureFrame(slot, h);
        auto& holder = build::group(slot, kind_.holder, 320, h / 2);
        holder.setClip(ui::Rect{-frames::kWidth / 2, -h / 2, frames::kWidth, h});
        s.picture = std::make_unique<SlotPicture>(app_, holder, "IMAGE", SlotFit{h, Anchor::Centred, OnFailure::LogOnly});
        // Over the picture's top-right corner, as the viewer's close button stands.
        s.zoom = build::captionedButton(slot, "BT_PIXNAGYITO", {420, 14, 186, 60}, texts::zoom);
        s.zoom.tap->onTap([this, n = k + 1] { zoom(n); });
        auto& id = build::group(slot, "ID_MC");
        s.id = &frames::line(id, "idTX", {40, h + 4, 120, 68}, theme::heading());
        s.upload = build::captionedButton(slot, "BT_UPLOAD", {330, h + 4, 270, 68}, texts::upload);
        s.upload.tap->onTap([this] { app_.media().browse(); });
        s.upload.node->setVisible(!kind_.uploadHiddenAtStart);
        if (kind_.hasDownload) {
            // The staff side has no download: the button is laid out and never shown.
            s.download = build::captionedButton(slot, "BT_DOWNLOAD", {160, h + 4, 160, 68}, texts::download,
                                                build::ButtonLook::Quiet);
            s.download.node->setVisible(false);
        }
    }
}

void PageSlotsScreen::clearSlots() {
    for (Slot& s : slots_) {
        s.id->setText("");
        if (s.download.node) s.download.node->setVisible(false);
        s.picture->clear();
    }
}

void PageSlotsScreen::showUploadButtons() {
    for (Slot& s : slots_) s.upload.node->setVisible(true);
}

void PageSlotsScreen::zoom(int slot) {
    zoomNumber_ = slot;
    if (!horse_) return;
    const double horse = horse_->value();
    app_.media().zoomViewer().zoomRecord(
        kind_.zoomOpener,
        [&] {
            return paths::slotsOf(kind_.walk->family, horse) / zoomNumber_;
        },
        [this](const std::string& url) { zoomUrl_ = url; });
}

void PageSlotsScreen::load() {
    if (!walk_) return;
    walk_->start(horse_, [this](int slot, const backend::Json& record) {
        Slot& s = slots_[static_cast<std::size_t>(slot - 1)];
        s.id->setText(textField(record, "kep_id").value_or(std::to_string(slot)));
        if (const auto url = textField(record, "kep_url")) s.picture->load(*url);
    });
}

}  // namespace hb::app::media
