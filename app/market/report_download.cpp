/*
 * Runs one report page through a chain of asynchronous steps: build the local name, clear the
 * target, ask the file store for the address, fetch the file, then hand it to the photo library.
 * Each request takes a new number from downloads_, and each later step compares its own number
 * with it before going on. A request that has been overtaken therefore falls silent: its Ended
 * callback is not called, while the newest one hears how it ended.
 */
#include "app/market/report_download.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/app.hpp"
#include "app/media/image_records.hpp"

namespace hb::app::market {
namespace {

// A name longer than this is cut, so the whole name stays within what file systems take.
constexpr std::size_t kLongestName = 80;

// The accented letters of the three languages and their bare forms.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kBare{{
    {"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ö", "o"}, {"ő", "o"}, {"ú", "u"}, {"ü", "u"},
    {"ű", "u"}, {"ä", "a"}, {"ß", "ss"}, {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ö", "O"},
    {"Ő", "O"}, {"Ú", "U"}, {"Ü", "U"}, {"Ű", "U"}, {"Ä", "A"}, {"ẞ", "SS"},
}};

// Explicit ASCII ranges keep the answer independent of the locale and turn down every byte of a
// multi-byte UTF-8 letter.
bool safe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Works through the UTF-8 bytes from the front: a listed accented letter is replaced by its bare
// form, a safe character is kept, and a run of anything else becomes a single underscore. "Szél
// Őr" gives "Szel_Or". A name with nothing usable in it comes out empty.
std::string safeName(std::string_view name) {
    std::string out;
    while (!name.empty() && out.size() < kLongestName) {
        bool matched = false;
        for (const auto& [accented, bare] : kBare)
            if (name.starts_with(accented)) {
                out += bare;
                name.remove_prefix(accented.size());
                matched = true;
                break;
            }
        if (matched) continue;
        const char c = name.front();
        name.remove_prefix(1);
        if (safe(c))
            out += c;
        else if (out.empty() || out.back() != '_')
            out += '_';  // a blank, a mark or a byte of any other letter
        // A byte from 0xC0 up leads a multi-byte character; its continuation bytes go with it, so
        // the next comparison with the table starts at a whole character.
        if (static_cast<unsigned char>(c) >= 0xC0)
            while (!name.empty() && (static_cast<unsigned char>(name.front()) & 0xC0) == 0x80) name.remove_prefix(1);
    }
    // One replacement can add two letters: at 79 characters an "ß" makes 81, which is cut back to
    // 80 here.
    out.resize(std::min(out.size(), kLongestName));
    // A mark at the end would only double the separator before "_RIPORT_".
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

}  // namespace

// "Szél Őr" and page 3 give "Szel_Or_RIPORT_3.JPG"; an empty safe name still leaves a usable
// "_RIPORT_3.JPG".
std::string reportFileName(const std::string& horseName, int page) {
    return safeName(horseName) + "_RIPORT_" + std::to_string(page) + ".JPG";
}

ReportDownload::ReportDownload(App& app)
    : app_(app), files_(app.platform().loop, app.platform().backend.files(), app.platform().http) {}

void ReportDownload::ELADO_LO_DOWNLOAD_IMG_RIPORT(HorseNumber horse, int page, const std::string& horseName,
                                                   Ended ended) {
    // Taken before anything can fail, so even a request that ends at once makes the answers of the
    // earlier one stale.
    const std::uint64_t download = ++downloads_;
    file_DW_RIPORT_ = app_.platform().temp.folder() / reportFileName(horseName, page);
    const auto stored = app_.trouble().path("ELADO_LO_DOWNLOAD_IMG_RIPORT", [&] {
        return media::slotImageFile(media::SlotImageFamily::Report, horse.value(), page);
    });
    if (!stored) return ended(ReportDownloadEnd::DownloadFailed);
    // The earlier file goes now, before the address is asked for.
    std::error_code ec;
    // The error code overload does not throw, and a target that is not there is no error.
    std::filesystem::remove(file_DW_RIPORT_, ec);
    app_.platform().backend.files().downloadUrl(
        *stored, [this, download, target = file_DW_RIPORT_, ended = std::move(ended)](std::optional<std::string> url) {
            if (download != downloads_) return;
            if (!url) {
                app_.platform().log.warn("ELADO_LO_DOWNLOAD_IMG_RIPORT: the page is not in the file store");
                return ended(ReportDownloadEnd::DownloadFailed);
            }
            files_.download(*url, target, [this, download, ended](const fetch::DownloadEnd& end) {
                downloadTaskEventHandler_RIPORT(download, end, ended);
            });
        });
}

void ReportDownload::downloadTaskEventHandler_RIPORT(std::uint64_t download, const fetch::DownloadEnd& end,
                                                     const Ended& ended) {
    // A newer request may have started during the transfer, and file_DW_RIPORT_ would then name
    // its file, not this one.
    if (download != downloads_) return;
    if (!end.ok) {
        app_.platform().log.warn("downloadTaskEventHandler_RIPORT: error: " + end.error);
        return ended(ReportDownloadEnd::DownloadFailed);
    }
    app_.platform().log.trace("downloadTaskEventHandler_RIPORT", "complete, " + std::to_string(end.bytes) + " bytes");
    ADD_IMG_RIPORT(download, ended);
}

// Reads the target from file_DW_RIPORT_, which is right only because the caller has just checked
// that this download is still the newest.
void ReportDownload::ADD_IMG_RIPORT(std::uint64_t download, const Ended& ended) {
    auto& photos = app_.platform().photos;
    if (!photos.available()) {
        app_.platform().log.warn("ADD_IMG_RIPORT: no photo library on this device; the file stays in temporary storage");
        return ended(ReportDownloadEnd::NotAdded);
    }
    photos.addToLibrary(file_DW_RIPORT_, [this, download, ended](bool ok) {
        if (ok)
            app_.platform().log.trace("ADD_IMG_RIPORT_completeHandler");
        else
            app_.platform().log.warn("ADD_IMG_RIPORT_errorHandler: the picture was not added");
        // The outcome is logged in either case, but a caller whose request was overtaken while the
        // library worked is not told.
        if (download == downloads_) ended(ok ? ReportDownloadEnd::Added : ReportDownloadEnd::NotAdded);
    });
}

}  // namespace hb::app::market
