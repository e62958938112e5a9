#pragma once
// U_LO_ELADO_RIPORT, the buyer's veterinary report of the horse whose public
// sheet is open: up to three pages in the buyer's language, one in each
// frame A_O_RIPORT_<f> (pages 1 to 3 Hungarian, 4 to 6 English, 7 to 9
// German; page p in frame p, p - 3 or p - 6). A frame holds its page picture
// IMAGE in A_ORVOSI_IMG_MC (850 units high, centred), the page's number
// ID_MC.idTX (never shown), the zoom button BT_PIXNAGYITO, the download
// button BT_DOWNLOAD, the staff layout's BT_UPLOAD (never shown) and, over
// the picture's foot, the line DOWNLOAD_LINE_TX where a download says it
// failed.
//
// An opening walks pages 1 to 9 one read at a time: a missing page and a
// page of another language (the language when its record arrives) are passed
// over 0.1 s later; a page of the buyer's language is read on only once its
// picture has arrived, and a picture that does not load ends the walk. Each
// opening drops what an earlier one still has on its way; parking the screen
// stops nothing.
//
// A frame keeps the page it shows as its model: the zoom reads that page's
// record afresh, the download fetches that page's stored file.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/market/report_download.hpp"
#include "app/media/slot_picture.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class PublicReportScreen : public Screen {
public:
    static constexpr int kFrames = 3, kPages = 9;

    explicit PublicReportScreen(App& app);
    ~PublicReportScreen() override;

    // The opening on `horse` (none: nothing is read): drag at rest, frames
    // hidden and emptied, the walk from page 1.
    void CLEAR_ELADO_LO_RIPORT(std::optional<HorseNumber> horse);
    // The buttons of frame `f`, acting on the page it shows.
    void BT_NAGYIT_U_E_L_RI(int f);
    void BT_DOWNLOAD_U_E_L_RI(int f);

    double elado_lo_load_riport_image_num() const { return elado_lo_load_riport_image_num_; }
    double elado_lo_load_riport_image_nagyitas_num() const { return elado_lo_load_riport_image_nagyitas_num_; }
    double elado_lo_load_riport_image_download_num() const { return elado_lo_load_riport_image_download_num_; }
    const std::string& filename_LO_NEV() const { return filename_LO_NEV_; }
    const ReportDownload& download() const { return download_; }
    // The page frame `f` shows; none while it shows none.
    std::optional<int> pageIn(int f) const { return frames_.at(static_cast<std::size_t>(f - 1)).page; }
    media::SlotPicture& framePicture(int f) { return *frames_.at(static_cast<std::size_t>(f - 1)).picture; }

private:
    struct Frame {
        ui::Node* node = nullptr;
        ui::Node* lineBand = nullptr;
        ui::TextNode *id = nullptr, *line = nullptr;
        std::unique_ptr<media::SlotPicture> picture;
        build::Control zoom, download, upload;
        std::optional<int> page;  // the page loading or shown here
    };
    void build(ui::Node& backing) override;
    void LOAD_U_LO_ELADO_RIPORT();
    void completeHandler_U_E_L_RI(int f);
    void LOAD_U_LO_ELADO_RIPORT_NAGYITAS();
    void tell(int f, const std::string& line);
    bool isFrame(int f) const { return f >= 1 && f <= kFrames; }
    Frame& frame(int f) { return frames_[static_cast<std::size_t>(f - 1)]; }

    App& app_;
    std::optional<HorseNumber> horse_;
    AnswerGuard openings_, zooms_;
    std::int64_t zoomCount_ = 0;
    RecordWalk walk_;
    std::array<Frame, kFrames> frames_;
    ReportDownload download_;
    double elado_lo_load_riport_image_num_ = 1, elado_lo_load_riport_image_nagyitas_num_ = 1;
    double elado_lo_load_riport_image_download_num_ = 1;
    std::string filename_LO_NEV_;
};

}  // namespace hb::app::market
