#include "platform/backend/embedded/blob_store.hpp"

#include <fstream>
#include <iterator>

#include "platform/backend/embedded/secrets.hpp"
#include "platform/device/private_files.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::backend::embedded {

namespace {

constexpr const char* kTokenMark = "?token=";

std::string urlOf(const Path& path, const std::string& token) {
    return std::string(BlobStore::kScheme) + path.str() + kTokenMark + token;
}

}  // namespace

BlobStore::BlobStore(Connection& connection, std::filesystem::path folder)
    : db_(connection), folder_(std::move(folder)) {}

void BlobStore::createSchema(Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS file_tokens ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " path TEXT NOT NULL,"
        " token TEXT NOT NULL UNIQUE)");
    connection.exec("CREATE INDEX IF NOT EXISTS file_tokens_path ON file_tokens(path)");
}

std::filesystem::path BlobStore::fileOf(const Path& path) const {
    // Segments hold no separator and never start with a dot (the file-name
    // rule, checked at every upload), so the file stays inside the folder.
    std::filesystem::path file = folder_;
    for (const auto& segment : path.segments()) file /= segment;
    return file;
}

std::string BlobStore::upload(const Path& path, const image::Bytes& bytes) {
    if (path.isRoot()) throw BackendError("a file needs a path below the root");
    for (const auto& segment : path.segments())
        if (!utf8::valid(segment) || segment.size() > kMaxKeyBytes || !Path::validFileName(segment))
            throw BackendError("a file's path must be UTF-8 with file names of at most " +
                               std::to_string(kMaxKeyBytes) + " bytes: " + utf8::printable(path.str(), 120));
    const std::filesystem::path target = fileOf(path);
    if (!device::files::makePrivateFolder(target.parent_path()))
        throw BackendError("cannot make the folder for " + path.str());
    // Written aside (user-only, synced) and renamed over: a reader gets the old
    // bytes or the new, never a mix, and the URL is handed out only once the
    // file stands whole. The file aside is made exclusively, so it never takes
    // the place of a stored name that looks like one.
    // The token goes in first and out again when the file cannot be stored,
    // so a failure leaves both the earlier file and its URLs as they were.
    const std::string token = randomHex(16);
    db_.prepared("INSERT INTO file_tokens (path, token) VALUES (?1, ?2)")->bind(1, path.str()).bind(2, token).run();
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!device::files::replaceAtomically(target, content)) {
        db_.prepared("DELETE FROM file_tokens WHERE token = ?1")->bind(1, token).run();
        throw BackendError("cannot store the file " + path.str());
    }
    return urlOf(path, token);
}

std::optional<std::string> BlobStore::latestUrl(const Path& path) {
    if (path.isRoot()) return std::nullopt;
    for (const auto& segment : path.segments())
        if (!Path::validFileName(segment)) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileOf(path), ec)) return std::nullopt;
    auto q = db_.prepared("SELECT token FROM file_tokens WHERE path = ?1 ORDER BY id DESC LIMIT 1");
    q->bind(1, path.str());
    if (!q->step()) return std::nullopt;
    return urlOf(path, q->text(0));
}

bool BlobStore::ownsUrl(const std::string& url) { return url.rfind(kScheme, 0) == 0; }

std::optional<image::Bytes> BlobStore::download(const std::string& url) {
    if (!ownsUrl(url)) return std::nullopt;
    const std::string rest = url.substr(std::string_view(kScheme).size());
    const std::size_t mark = rest.rfind(kTokenMark);
    if (mark == std::string::npos) return std::nullopt;
    const std::string token = rest.substr(mark + std::string_view(kTokenMark).size());
    Path path;
    try {
        path = Path::parseFile(rest.substr(0, mark));
    } catch (const PathError&) {
        return std::nullopt;
    }
    if (path.isRoot() || token.empty()) return std::nullopt;
    {
        auto q = db_.prepared("SELECT 1 FROM file_tokens WHERE path = ?1 AND token = ?2");
        q->bind(1, path.str()).bind(2, token);
        if (!q->step()) return std::nullopt;
    }
    return device::files::readWholeBytes(fileOf(path));
}

}  // namespace hb::backend::embedded
