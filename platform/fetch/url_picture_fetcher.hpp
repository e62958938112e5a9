#pragma once
// Brings a picture's bytes by URL: from the file store for its own URLs, from
// the disk for file: URLs, over HTTP for https: URLs. Anything else fails.
// A file: URL is read only when it names a regular file of at most
// kLargestPictureFile bytes: a stored URL naming a device, a folder or a
// huge file fails instead of holding the loop.
#include <cstdint>

#include "platform/backend/file_store.hpp"
#include "platform/device/http_client.hpp"
#include "platform/loop/loop.hpp"
#include "platform/ui/picture_loader.hpp"

namespace hb::fetch {

// Larger than any camera's JPEG.
inline constexpr std::uintmax_t kLargestPictureFile = 64u << 20;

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

// The bytes of a regular file of at most `largest` bytes; nullopt otherwise.
std::optional<image::Bytes> readPictureFile(const std::string& file, std::uintmax_t largest = kLargestPictureFile);

}  // namespace hb::fetch
