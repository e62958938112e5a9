#include "platform/fetch/url_picture_fetcher.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace hb::fetch {

std::string filePathOfUrl(const std::string& url) {
    if (url.rfind("file://", 0) == 0) return url.substr(7);
    if (url.rfind("file:", 0) == 0) return url.substr(5);
    return {};
}

std::optional<image::Bytes> readPictureFile(const std::string& file, std::uintmax_t largest) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > largest) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    image::Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank while it was read is taken as it was read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

void UrlPictureFetcher::fetch(const std::string& url, std::function<void(std::optional<image::Bytes>)> done) {
    if (files_.ownsUrl(url)) {
        files_.download(url, std::move(done));
        return;
    }
    if (const std::string file = filePathOfUrl(url); !file.empty()) {
        // Read when the answer's turn comes, not now: a screen that asks for
        // two dozen pictures at once holds one file's bytes at a time.
        loop_.post([done = std::move(done), file] { done(readPictureFile(file)); });
        return;
    }
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) {
        http_.get(url, [done = std::move(done)](const device::HttpResult& r) {
            if (!r.ok || r.body.empty()) return done(std::nullopt);
            done(image::Bytes(r.body.begin(), r.body.end()));
        });
        return;
    }
    loop_.post([done = std::move(done)] { done(std::nullopt); });
}

}  // namespace hb::fetch
