#pragma once
// Brings a stored file by its download URL into a local file: the file
// store's own URLs from the store, http: and https: URLs over HTTP; any other
// address fails without a request.
//
// Whatever stood at the target is removed before the download starts, so a
// failed download never leaves an earlier file to be taken for its result.
// The bytes are written under a temporary name beside the target and renamed
// to it only once they are all there and on the disk: the target holds a
// whole file or nothing, and a download that breaks off (the peer gone
// half-way, a status that is no success, a full disk) leaves no partial file.
// The answer comes once, later, on the loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend/file_store.hpp"
#include "platform/device/http_client.hpp"
#include "platform/loop/loop.hpp"

namespace hb::fetch {

struct DownloadEnd {
    bool ok = false;
    std::uintmax_t bytes = 0;  // written to the target
    std::string error;         // why not, for the log
};

class FileDownload {
public:
    using Done = std::function<void(const DownloadEnd&)>;

    FileDownload(loop::Loop& loop, backend::FileStore& files, device::HttpClient& http)
        : loop_(loop), files_(files), http_(http) {}

    void download(const std::string& url, const std::filesystem::path& target, Done done);

private:
    void write(const std::filesystem::path& target, const std::string& bytes, const Done& done);

    loop::Loop& loop_;
    backend::FileStore& files_;
    device::HttpClient& http_;
};

}  // namespace hb::fetch
