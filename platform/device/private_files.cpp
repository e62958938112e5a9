/*
 * Reads, writes, links and replaces files through POSIX descriptors, reporting failure by return
 * value. Reading goes through ReadFile, which checks what it opened before any byte is read, and
 * through one loop that copes with files growing meanwhile. Replacement writes a temporary file,
 * syncs it, renames it and then syncs the folder, in that order. FileWriter instead passes chunks
 * through a queue to its own thread; the mutex guards the queue and the flags, and close() drains
 * the queue before it gives the verdict.
 */
#include "platform/device/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>  // renameat2
#include <system_error>

namespace hb::device::files {
namespace fs = std::filesystem;

namespace {

// write() may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest; a signal that interrupts it before any byte is taken only causes another try.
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

// Asks the disk to start taking a part of the file, without waiting for it;
// where the system cannot, the later sync does it all.
void startWriteBack(int fd, std::size_t from, std::size_t length) {
#if defined(__linux__)
    ::sync_file_range(fd, static_cast<off64_t>(from), static_cast<off64_t>(length), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)from, (void)length;
#endif
}

// Process id plus a counter keeps names apart between processes and between threads. The file
// stays in the target's folder because rename() cannot cross file systems.
fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<unsigned long> counter{0};
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return tmp;
}

}  // namespace

void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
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
    // Builds the path up part by part: for a/b it makes a, then a/b. Normalising first folds
    // x/../y into y, so x is not created on the way; a trailing slash gives an empty part, which
    // is skipped.
    for (const auto& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        sofar /= part;
        if (part == "/" || part == "." || part == "..") continue;
        if (::mkdir(sofar.c_str(), 0700) == 0) continue;
        // An existing name is fine only if it is a folder, or a link to one. Trying mkdir first
        // also tolerates another process creating the folder at the same moment.
        if (errno != EEXIST) return false;
        std::error_code ec;
        if (!fs::is_directory(sofar, ec)) return false;
    }
    return true;
}

namespace {

// From the start up to `limit` bytes, or without one to the end, which may
// lie past the `expected` size of a file that grows; read in large steps.
template <class Bytes>
std::optional<Bytes> readFromStart(int fd, std::size_t expected, std::optional<std::size_t> limit) {
    // The one byte beyond the expected size lets the read that finds the end happen without
    // growing the buffer: a 10-byte file fills 10 of 11 bytes, then the next read returns 0.
    Bytes bytes(limit ? *limit : expected + 1, 0);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (limit) break;
            bytes.resize(bytes.size() * 2);
        }
        // Reading at an explicit offset leaves the descriptor's own position alone, so head() and
        // whole() can be called repeatedly and in either order.
        const ssize_t n = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

ReadFile::ReadFile(const fs::path& file) {
    // Non-blocking, so that a pipe in its place is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so the file cannot be swapped
    // between check and use. fd_ stays -1 on refusal, which is what ok() tests.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    size_ = static_cast<std::uint64_t>(st.st_size);
    // The mask includes the set-id and sticky bits, so the mode must be exactly 0600; a second
    // hard link makes this false too.
    privateAndSingle_ = (st.st_mode & 07777) == 0600 && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

ReadFile::~ReadFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::vector<std::uint8_t>> ReadFile::head(std::size_t max) const {
    if (!ok()) return std::nullopt;
    return readFromStart<std::vector<std::uint8_t>>(fd_, static_cast<std::size_t>(size_), max);
}

std::optional<std::vector<std::uint8_t>> ReadFile::whole() const {
    if (!ok()) return std::nullopt;
    return readFromStart<std::vector<std::uint8_t>>(fd_, static_cast<std::size_t>(size_), std::nullopt);
}

bool ReadFile::syncData() const { return ok() && ::fdatasync(fd_) == 0; }

bool ReadFile::isNamedBy(const fs::path& name) const {
    struct stat st {};
    // Inode numbers are unique only within a device, so both must match. A symbolic link has an
    // inode of its own and therefore does not match.
    return ok() && ::lstat(name.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

Linked linkAs(const fs::path& file, const fs::path& name) {
    if (::link(file.c_str(), name.c_str()) == 0) return Linked::Done;
    // Only a taken name is told apart; every other error becomes NotHere.
    return errno == EEXIST ? Linked::NameTaken : Linked::NotHere;
}

Linked moveAs(const fs::path& file, const fs::path& name) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return Linked::Done;
    return errno == EEXIST ? Linked::NameTaken : Linked::NotHere;
#else
    (void)file, (void)name;
    return Linked::NotHere;
#endif
}

std::optional<std::string> readWhole(const fs::path& file) {
    const ReadFile in(file);
    if (!in.ok()) return std::nullopt;
    return readFromStart<std::string>(in.fd(), static_cast<std::size_t>(in.size()), std::nullopt);
}

std::optional<std::vector<std::uint8_t>> readWholeBytes(const fs::path& file) {
    return ReadFile(file).whole();
}

bool replaceAtomically(const fs::path& file, std::string_view bytes) {
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporaryBeside(file);
        // O_EXCL refuses a name that exists already, even as a link; only that case tries the next
        // name.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The mode asked of open() is narrowed by the umask only, but be explicit.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // The rename comes after the sync, so the name never points to content that has not reached
    // the disk.
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

FileWriter::FileWriter(const fs::path& file, std::size_t writeBackEvery)
    : fd_(::open(file.c_str(), O_WRONLY | O_CLOEXEC)), writeBackEvery_(writeBackEvery) {
    // Started in the body, once all members the thread uses are constructed. Without a descriptor
    // there is no thread, and write() refuses.
    if (fd_ >= 0) writer_ = std::thread([this] { writeQueued(); });
}

FileWriter::~FileWriter() { close(); }

bool FileWriter::ok() const {
    const std::lock_guard lock(mutex_);
    return fd_ >= 0 && !failed_;
}

bool FileWriter::write(std::string_view bytes) {
    {
        const std::lock_guard lock(mutex_);
        if (fd_ < 0 || failed_ || closing_) return false;
        // The queue holds its own copy, so the caller may reuse its buffer at once. Its length has
        // no limit here.
        queue_.emplace_back(bytes);
    }
    changed_.notify_one();
    return true;
}

void FileWriter::writeQueued() {
    std::size_t written = 0, pushed = 0;  // bytes in the file, bytes the disk was asked to take
    std::unique_lock lock(mutex_);
    for (;;) {
        // The queue is tested before closing_, so chunks queued before close() are still written.
        changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (queue_.empty()) return;  // closing, and all written
        const std::string bytes = std::move(queue_.front());
        queue_.pop_front();
        // The lock is released during the disk write, so callers of write() do not wait for it.
        lock.unlock();
        const bool ok = writeAll(fd_, bytes);
        written += bytes.size();
        // With a step of 100 and chunks of 60, nothing is asked at 60; at 120 the range 0 to 120
        // is handed over and counting restarts there.
        if (ok && writeBackEvery_ > 0 && written - pushed >= writeBackEvery_) {
            startWriteBack(fd_, pushed, written - pushed);
            pushed = written;
        }
        lock.lock();
        failed_ = failed_ || !ok;
    }
}

bool FileWriter::close() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_one();
    // The join must precede closing the descriptor, which the thread still uses. A second call,
    // such as the destructor's, finds no thread and fd_ at -1, and returns false.
    if (writer_.joinable()) writer_.join();
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    failed_ = failed_ || !closed;
    return !failed_;
}

bool createExclusive(const fs::path& file, unsigned mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    // The umask may have narrowed the mode: 0666 under 022 arrives as 0644, and this sets 0666
    // again.
    const bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    ::close(fd);
    return ok;
}

bool writeInto(const fs::path& file, std::string_view bytes) {
    // Without O_CREAT a missing file is a failure. The old content is gone from here on, unlike in
    // replaceAtomically.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace hb::device::files
