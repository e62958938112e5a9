#pragma once
// Brings a picture's bytes by URL: from the file store for its own URLs, from
// the disk for file: URLs, over HTTP for https: URLs. Anything else fails.
#include "platform/backend/file_store.hpp"
#include "platform/device/http_client.hpp"
#include "platform/loop/loop.hpp"
#include "platform/ui/picture_loader.hpp"

namespace hb::fetch {

class UrlPictureFetcher final : public ui::PictureFetcher {
public:
    UrlPictureFetcher(loop::Loop& loop, backend::FileStore& files, device::HttpClient& http)
        : loop_(loop), files_(files), http_(http) {}

    void fetch(const std::string& url, std::function<void(std::optional<image::Bytes>)> done) override;

private:
    loop::Loop& loop_;
    backend::FileStore& files_;
    device::HttpClient& http_;
};

// The local file a file: URL names ("file:///a/b.jpg" or "file:/a/b.jpg"); empty when it is not one.
std::string filePathOfUrl(const std::string& url);

}  // namespace hb::fetch
