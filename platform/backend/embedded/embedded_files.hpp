#pragma once
#include "platform/backend/embedded/backend_core.hpp"
#include "platform/backend/file_store.hpp"

namespace hb::backend::embedded {

// Offline or without the client, uploads answer a failure and URL or byte
// requests answer nothing.
class EmbeddedFiles final : public FileStore {
public:
    explicit EmbeddedFiles(BackendCore& core) : core_(core) {}

    void upload(const Path& path, image::Bytes bytes, UploadHandler done) override;
    void downloadUrl(const Path& path, UrlHandler done) override;
    bool ownsUrl(const std::string& url) const override;
    void download(const std::string& url, DownloadHandler done) override;

private:
    bool reachable() const { return core_.conditions.clientAvailable && core_.conditions.online; }
    BackendCore& core_;
};

}  // namespace hb::backend::embedded
