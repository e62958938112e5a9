#include "platform/device/temp_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/device/private_files.hpp"

namespace hb::device {
namespace fs = std::filesystem;

namespace {

// A stem or suffix is a part of one file name: it may not lead out of the folder.
bool safeNamePart(const std::string& part) {
    return part.find('/') == std::string::npos && part.find('\0') == std::string::npos;
}

int openFolder(const fs::path& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

bool lock(int fd, int how) {
    while (::flock(fd, how) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Held while a run clears up and takes its folder, so that no run sees
// another's folder between its making and its locking.
class RootLock {
public:
    explicit RootLock(const fs::path& root) : fd_(openFolder(root)) {
        if (fd_ >= 0 && !lock(fd_, LOCK_EX)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RootLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// A folder under the root that a run still holds. Whatever cannot be
// checked counts as held; a file or a link is nobody's.
bool heldByARun(const fs::path& entry) {
    const int fd = openFolder(entry);
    if (fd < 0) return errno != ENOTDIR && errno != ELOOP;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

void removeLeftovers(const fs::path& root) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (heldByARun(it->path())) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

TempFiles::TempFiles(fs::path root) : folder_(std::move(root)) {
    // Without the root or its lock the files go straight under the root.
    if (!files::makePrivateFolder(folder_)) return;
    const RootLock rootLock(folder_);
    if (!rootLock.held()) return;
    removeLeftovers(folder_);
    for (int n = 1; n <= 100000; ++n) {
        const fs::path run = folder_ / ("run-" + std::to_string(n));
        if (::mkdir(run.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // a run that goes on
            return;
        }
        held_ = openFolder(run);
        if (held_ >= 0 && !lock(held_, LOCK_EX | LOCK_NB)) {
            ::close(held_);
            held_ = -1;
        }
        folder_ = run;
        return;
    }
}

TempFiles::~TempFiles() {
    if (held_ < 0) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
    ::close(held_);
}

fs::path TempFiles::create(const std::string& stem, const std::string& suffix) {
    if (!safeNamePart(stem) || !safeNamePart(suffix)) return {};
    if (!files::makePrivateFolder(folder_)) return {};
    for (int attempt = 0; attempt < 10000; ++attempt) {
        fs::path file = folder_ / (stem + "-" + std::to_string(++counter_) + suffix);
        if (files::createExclusive(file, 0600)) return file;
        std::error_code ec;
        if (!fs::exists(file, ec)) return {};  // not a name clash: the folder refuses
    }
    return {};
}

fs::path TempFiles::write(const std::string& stem, const std::string& suffix, const image::Bytes& bytes) {
    fs::path file = create(stem, suffix);
    if (file.empty()) return {};
    // The name is reserved empty; the content arrives whole by rename.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!files::replaceAtomically(file, view)) {
        std::error_code ec;
        fs::remove(file, ec);
        return {};
    }
    return file;
}

void TempFiles::clear() {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace hb::device
