/*
 * Clears the target, picks a source by the URL and passes the bytes to write(), which reports the
 * end. Failures found before a request are posted to the loop, so done does not run inside
 * download(). The callbacks hold this object by pointer, so it must outlive its pending downloads.
 */
#include "platform/fetch/file_download.hpp"

#include <system_error>

#include "platform/device/private_files.hpp"

namespace hb::fetch {

void FileDownload::download(const std::string& url, const std::filesystem::path& target, Done done) {
    std::error_code ec;
    // A missing target is no error here; ec is set when something is there and cannot be removed.
    std::filesystem::remove(target, ec);
    if (ec) {
        loop_.post([done = std::move(done), why = "the earlier file stays: " + ec.message()] {
            done({false, 0, why});
        });
        return;
    }
    if (files_.ownsUrl(url)) {
        files_.download(url, [this, target, done = std::move(done)](std::optional<image::Bytes> bytes) {
            if (!bytes) return done({false, 0, "not in the file store"});
            write(target, std::string(bytes->begin(), bytes->end()), done);
        });
        return;
    }
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) {
        http_.get(url, [this, target, done = std::move(done)](const device::HttpResult& r) {
            if (!r.ok) return done({false, 0, r.error.empty() ? "no answer" : r.error});
            write(target, r.body, done);
        });
        return;
    }
    loop_.post([done = std::move(done)] { done({false, 0, "not a download address"}); });
}

void FileDownload::write(const std::filesystem::path& target, const std::string& bytes, const Done& done) {
    // An empty answer counts as a failure even when the transfer succeeded, and the target stays
    // absent.
    if (bytes.empty()) return done({false, 0, "an empty file"});
    if (!device::files::makePrivateFolder(target.parent_path()) || !device::files::replaceAtomically(target, bytes))
        return done({false, 0, "the file could not be written"});
    done({true, bytes.size(), {}});
}

}  // namespace hb::fetch
