#include "platform/fetch/url_picture_fetcher.hpp"

#include <fstream>
#include <iterator>

namespace hb::fetch {

std::string filePathOfUrl(const std::string& url) {
    if (url.rfind("file://", 0) == 0) return url.substr(7);
    if (url.rfind("file:", 0) == 0) return url.substr(5);
    return {};
}

void UrlPictureFetcher::fetch(const std::string& url, std::function<void(std::optional<image::Bytes>)> done) {
    if (files_.ownsUrl(url)) {
        files_.download(url, std::move(done));
        return;
    }
    if (const std::string file = filePathOfUrl(url); !file.empty()) {
        std::optional<image::Bytes> bytes;
        if (std::ifstream in(file, std::ios::binary); in)
            bytes = image::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loop_.post([done = std::move(done), bytes = std::move(bytes)]() mutable { done(std::move(bytes)); });
        return;
    }
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) {
        http_.get(url, [done = std::move(done)](const device::HttpResult& r) {
            if (!r.ok) return done(std::nullopt);
            done(image::Bytes(r.body.begin(), r.body.end()));
        });
        return;
    }
    loop_.post([done = std::move(done)] { done(std::nullopt); });
}

}  // namespace hb::fetch
