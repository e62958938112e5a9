#include "platform/device/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace hb::device::files {
namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<unsigned long> counter{0};
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return tmp;
}

}  // namespace

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool syncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool makePrivateFolder(const fs::path& folder) {
    fs::path sofar;
    for (const auto& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        sofar /= part;
        if (part == "/" || part == "." || part == "..") continue;
        if (::mkdir(sofar.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
        std::error_code ec;
        if (!fs::is_directory(sofar, ec)) return false;
    }
    return true;
}

namespace {

template <class Bytes>
std::optional<Bytes> readAll(const fs::path& file) {
    // Non-blocking, so that a pipe in its place is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<Bytes> content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Read in large steps up to the size; a file that grows meanwhile is read to its end.
        Bytes bytes(static_cast<std::size_t>(st.st_size) + 1, 0);
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
            const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                bytes.resize(filled);
                content = std::move(bytes);
                break;
            }
            filled += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

std::optional<std::string> readWhole(const fs::path& file) { return readAll<std::string>(file); }

std::optional<std::vector<std::uint8_t>> readWholeBytes(const fs::path& file) {
    return readAll<std::vector<std::uint8_t>>(file);
}

bool replaceAtomically(const fs::path& file, std::string_view bytes) {
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporaryBeside(file);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The mode asked of open() is narrowed by the umask only, but be explicit.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

bool createExclusive(const fs::path& file, unsigned mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    ::close(fd);
    return ok;
}

bool writeInto(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace hb::device::files
