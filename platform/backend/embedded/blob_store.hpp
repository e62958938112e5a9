#pragma once
// Stored files under <folder>/files/<path>, and the download tokens handed out
// for them. Every upload adds a token; every token of a path brings its current
// bytes. URLs look like "hbstore://lovak/42/kep_1?token=<hex>".
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/embedded/sqlite_connection.hpp"
#include "platform/backend/path.hpp"
#include "platform/image/image.hpp"

namespace hb::backend::embedded {

class BlobStore {
public:
    BlobStore(Connection& connection, std::filesystem::path folder);
    static void createSchema(Connection& connection);

    // Replaces the file (written aside, then renamed into place) and answers its new
    // URL. Throws BackendError when the file cannot be written.
    std::string upload(const Path& path, const image::Bytes& bytes);
    std::optional<std::string> latestUrl(const Path& path);
    std::optional<image::Bytes> download(const std::string& url);

    static bool ownsUrl(const std::string& url);
    static constexpr const char* kScheme = "hbstore://";

private:
    std::filesystem::path fileOf(const Path& path) const;
    Connection& db_;
    std::filesystem::path folder_;
};

}  // namespace hb::backend::embedded
