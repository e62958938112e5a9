#include "app/market/public_report_screen.hpp"

#include "app/app.hpp"
#include "app/common/values.hpp"
#include "app/market/market.hpp"
#include "app/market/public_xray_screen.hpp"
#include "app/market/public_xray_texts.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/slot_frames.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

namespace frames = media::frames;
constexpr double kTop = 200, kPictureH = 850, kBelowPicture = 40, kLineH = 72;

// The frame a page of `lang` goes to; none for a page of another language.
std::optional<int> frameOf(int page, const std::string& lang) {
    const int first = lang == "hu" ? 1 : lang == "en" ? 4 : lang == "de" ? 7 : 0;
    if (first == 0 || page < first || page > first + 2) return std::nullopt;
    return page - first + 1;
}

// The page a record names for itself (kep_id), when it is one of the nine;
// otherwise the number it is stored under.
int pageNamed(const backend::Json& stored, int storedAt) {
    const auto* id = stored.is_object() && stored.contains("kep_id") ? &stored["kep_id"] : nullptr;
    if (!id || !id->is_number()) return storedAt;
    const double n = id->get<double>();
    return isWholeNumber(n) && n >= 1 && n <= PublicReportScreen::kPages ? static_cast<int>(n) : storedAt;
}

std::string inBuyerLanguage(App& app, const Tr& text) {
    return inLanguage(text, app.shell().select_LANG()).value_or(std::string(text.hu));
}

}  // namespace

PublicReportScreen::PublicReportScreen(App& app)
    : app_(app), walk_(app.platform().backend.database(), app.platform().loop), download_(app) {}

PublicReportScreen::~PublicReportScreen() = default;

void PublicReportScreen::build(ui::Node& backing) {
    for (int k = 0; k < kFrames; ++k) {
        Frame& fr = frames_[static_cast<std::size_t>(k)];
        const int f = k + 1;
        auto& node = build::group(backing, "A_O_RIPORT_" + std::to_string(f), 0, kTop + (kPictureH + kBelowPicture) * k);
        fr.node = &node;
        frames::card(node, kPictureH + kBelowPicture - 4);
        frames::pictureFrame(node, kPictureH);
        auto& holder = build::group(node, "A_ORVOSI_IMG_MC", 320, kPictureH / 2);
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kPictureH / 2, frames::kWidth, kPictureH});
        fr.picture = std::make_unique<media::SlotPicture>(
            app_, holder, "IMAGE", media::SlotFit{kPictureH, media::Anchor::Centred, media::OnFailure::LogOnly});
        fr.picture->onShown([this, f] { completeHandler_U_E_L_RI(f); });
        // Over the picture's foot, seen only while it holds a line.
        fr.lineBand = &build::group(node, "DOWNLOAD_LINE_MC");
        build::panel(*fr.lineBand, "BAND", {frames::kLeft, kPictureH - kLineH, frames::kWidth, kLineH}, theme::ground, 0);
        fr.line = &build::label(*fr.lineBand, "DOWNLOAD_LINE_TX", {40, kPictureH - kLineH + 4, 560, kLineH - 8}, "",
                                theme::wrapped(theme::refusal()), ui::Fit::WrapShrinkThenEllipsis);
        fr.lineBand->setVisible(false);
        auto& id = build::group(node, "ID_MC");
        fr.id = &frames::line(id, "idTX", {40, 14, 100, 60}, theme::heading());
        id.setVisible(false);
        // Over the picture's top corners, so that the first page's stand in view at the opening.
        fr.download = build::captionedButton(node, "BT_DOWNLOAD", {34, 14, 260, 60},
                                             std::string(document_texts::download.hu));
        fr.download.tap->onTap([this, f] { BT_DOWNLOAD_U_E_L_RI(f); });
        fr.zoom = build::captionedButton(node, "BT_PIXNAGYITO", {346, 14, 260, 60},
                                         std::string(document_texts::zoom.hu));
        fr.zoom.tap->onTap([this, f] { BT_NAGYIT_U_E_L_RI(f); });
        fr.upload = build::captionedButton(node, "BT_UPLOAD", {346, 14, 260, 60},
                                           std::string(document_texts::upload.hu), build::ButtonLook::Quiet);
        fr.upload.node->setVisible(false);
        node.setVisible(false);
    }
}

void PublicReportScreen::CLEAR_ELADO_LO_RIPORT(std::optional<HorseNumber> horse) {
    app_.shell().drag("aelorip").zero();
    elado_lo_load_riport_image_num_ = 1;
    walk_.stop();
    zooms_.close();
    horse_ = horse;
    const auto opening = horse ? openings_.open(horse->segment()) : (openings_.close(), openings_.ticket());
    const std::string zoom = inBuyerLanguage(app_, document_texts::zoom);
    const std::string download = inBuyerLanguage(app_, document_texts::download);
    for (Frame& fr : frames_) {
        fr.node->setVisible(false);
        fr.id->setText("");
        fr.line->setText("");
        fr.lineBand->setVisible(false);
        fr.upload.node->setVisible(false);
        fr.download.node->setVisible(true);
        fr.zoom.caption->setText(zoom);
        fr.download.caption->setText(download);
        fr.page.reset();
        fr.picture->open(opening);
    }
    if (horse) LOAD_U_LO_ELADO_RIPORT();
}

void PublicReportScreen::LOAD_U_LO_ELADO_RIPORT() {
    if (!horse_) return;
    const auto from = static_cast<std::int64_t>(elado_lo_load_riport_image_num_);
    if (from < 1 || from > kPages) return;
    const HorseNumber horse = *horse_;
    const auto opening = openings_.ticket();
    walk_.start({from, kPages, 1, Gap::PassesOver, 0.1, 0.1},
                {
                    .place = [horse](std::int64_t p) { return media::paths::slotsOf(media::paths::kReport, horse.value()) / p; },
                    .onRecord =
                        [this, opening](std::int64_t p, const std::optional<backend::Json>& stored) {
                            if (!openings_.current(opening)) return WalkStep::Stop;
                            elado_lo_load_riport_image_num_ = static_cast<double>(p);
                            const auto f = frameOf(static_cast<int>(p), app_.shell().select_LANG());
                            if (!stored || !f) return WalkStep::Next;
                            Frame& fr = frame(*f);
                            fr.id->setText(textField(*stored, "kep_id").value_or(std::to_string(p)));
                            fr.page = pageNamed(*stored, static_cast<int>(p));
                            // The walk waits for the picture; one that never comes ends it.
                            if (const auto url = storedPictureAddress(*stored)) fr.picture->load(*url, opening);
                            return WalkStep::Stop;
                        },
                    .onEnd =
                        [this, opening](WalkEnd why, std::int64_t) {
                            if (!openings_.current(opening)) return;
                            if (why == WalkEnd::BoundPassed) elado_lo_load_riport_image_num_ = 1;
                            if (why == WalkEnd::NotIssued) app_.trouble().report("LOAD_U_LO_ELADO_RIPORT", "read not issued");
                        },
                });
}

void PublicReportScreen::completeHandler_U_E_L_RI(int f) {
    // The frame shows only pictures of its own opening: this one is current.
    frame(f).node->setVisible(true);
    const auto waiting = frameOf(static_cast<int>(elado_lo_load_riport_image_num_), app_.shell().select_LANG());
    if (walk_.running() || waiting != f) return;
    // LOAD_U_LO_ELADO_RIPORT_LOOP: after page 9 the walk is over and starts at 1 next time.
    if (elado_lo_load_riport_image_num_ >= kPages) {
        elado_lo_load_riport_image_num_ = 1;
        return;
    }
    elado_lo_load_riport_image_num_ += 1;
    LOAD_U_LO_ELADO_RIPORT();
}

void PublicReportScreen::BT_NAGYIT_U_E_L_RI(int f) {
    if (!isFrame(f) || !frame(f).page) return;
    elado_lo_load_riport_image_nagyitas_num_ = *frame(f).page;
    LOAD_U_LO_ELADO_RIPORT_NAGYITAS();
}

void PublicReportScreen::LOAD_U_LO_ELADO_RIPORT_NAGYITAS() {
    if (!horse_) return;
    const auto place = media::paths::slotsOf(media::paths::kReport, horse_->value()) /
                       static_cast<std::int64_t>(elado_lo_load_riport_image_nagyitas_num_);
    const auto zoom = zooms_.open(++zoomCount_);
    const bool issued = app_.platform().backend.database().readOnce(
        place, openings_.guard(openings_.ticket(), zooms_.guard(zoom, [this](std::optional<backend::Json> stored) {
                                   const auto url = stored ? storedPictureAddress(*stored) : std::nullopt;
                                   if (url) app_.media().zoomViewer().show(*url);
                               })));
    if (!issued) {
        zooms_.close();
        app_.trouble().report("LOAD_U_LO_ELADO_RIPORT_NAGYITAS", "read not issued");
    }
}

void PublicReportScreen::BT_DOWNLOAD_U_E_L_RI(int f) {
    if (!horse_ || !isFrame(f) || !frame(f).page) return;
    const int page = *frame(f).page;
    elado_lo_load_riport_image_download_num_ = page;
    // The name as the sheet shows it: a horse off sale shows none.
    const auto& sheet = app_.market().publicSheet();
    filename_LO_NEV_ = sheet.u_load_elado_lo_lap_elado() ? sheet.stored().nev : std::string();
    tell(f, "");
    download_.ELADO_LO_DOWNLOAD_IMG_RIPORT(
        *horse_, page, filename_LO_NEV_, [this, f, opening = openings_.ticket()](ReportDownloadEnd end) {
            if (!openings_.current(opening)) return;
            switch (end) {
            case ReportDownloadEnd::Added: break;
            case ReportDownloadEnd::DownloadFailed: tell(f, inBuyerLanguage(app_, document_texts::downloadFailed)); break;
            case ReportDownloadEnd::NotAdded: tell(f, inBuyerLanguage(app_, document_texts::notAdded)); break;
            }
        });
}

void PublicReportScreen::tell(int f, const std::string& line) {
    Frame& fr = frame(f);
    fr.line->setText(line);
    fr.lineBand->setVisible(!line.empty());
}

}  // namespace hb::app::market
