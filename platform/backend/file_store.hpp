#pragma once
// Stored files (pictures). Uploading to a path answers with its download URL; a
// re-upload to the same path answers with a new URL, while earlier URLs of that
// path bring its current bytes. Answers arrive later, on the loop.
//
// An upload answers success (the upload's complete) only once the file is
// stored whole; anything short of that (no space, no connection, a bad path)
// answers a failure and leaves the path's earlier file, if any, as it was.
// A file's path follows the file-name rule (Path::parseFile, Path::file):
// "profil/42/profil.jpg".
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/path.hpp"
#include "platform/image/image.hpp"

namespace hb::backend {

struct UploadResult {
    bool success = false;
    std::string url;    // download URL on success
    std::string error;  // on failure
};

class FileStore {
public:
    using UploadHandler = std::function<void(const UploadResult&)>;
    using UrlHandler = std::function<void(std::optional<std::string> url)>;
    using DownloadHandler = std::function<void(std::optional<image::Bytes> bytes)>;

    virtual ~FileStore() = default;
    virtual void upload(const Path& path, image::Bytes bytes, UploadHandler done) = 0;
    virtual void downloadUrl(const Path& path, UrlHandler done) = 0;
    // Only URLs this store handed out are answered with bytes.
    virtual bool ownsUrl(const std::string& url) const = 0;
    virtual void download(const std::string& url, DownloadHandler done) = 0;
};

}  // namespace hb::backend
