#pragma once
// The download of one report page into the device's photo library
// (ELADO_LO_DOWNLOAD_IMG_RIPORT): the stored file riport/<horse>/<page>.JPG
// brought into the one local target file_DW_RIPORT,
// <horse's name>_RIPORT_<page>.JPG in the run's temporary folder, and added
// to the photo library once it is there whole (ADD_IMG_RIPORT).
//
// Whatever lay at the target goes before the download starts, and the
// picture is added only after this very download completed, so an earlier
// file is never taken for a failed download's result; a download that fails
// leaves no partial file. A new download replaces the target: the end of one
// still under way is dropped. The name keeps letters and digits (accents
// taken off), a hyphen and an underscore; anything else becomes "_".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/common/record_number.hpp"
#include "platform/fetch/file_download.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

// The local file's name for `page` of the horse named `horseName` as the sheet shows it.
std::string reportFileName(const std::string& horseName, int page);

enum class ReportDownloadEnd { Added, DownloadFailed, NotAdded };

class ReportDownload {
public:
    using Ended = std::function<void(ReportDownloadEnd)>;

    explicit ReportDownload(App& app);

    void ELADO_LO_DOWNLOAD_IMG_RIPORT(HorseNumber horse, int page, const std::string& horseName, Ended ended);
    const std::filesystem::path& file_DW_RIPORT() const { return file_DW_RIPORT_; }

private:
    void downloadTaskEventHandler_RIPORT(std::uint64_t download, const fetch::DownloadEnd& end, const Ended& ended);
    void ADD_IMG_RIPORT(std::uint64_t download, const Ended& ended);

    App& app_;
    fetch::FileDownload files_;
    std::filesystem::path file_DW_RIPORT_;
    std::uint64_t downloads_ = 0;
};

}  // namespace hb::app::market
