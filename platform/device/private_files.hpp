#pragma once
// Files only the user may read: folders made 0700, files 0600, and whole-file
// replacement by write-and-rename, so that a crash leaves either the old or the
// new content, never a mix.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hb::device::files {

// Creates `folder` and its missing parents with mode 0700. Folders that exist
// already keep their mode. False when a part of the path is no folder.
bool makePrivateFolder(const std::filesystem::path& folder);

// The whole content of a regular file; nullopt when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& file);
std::optional<std::vector<std::uint8_t>> readWholeBytes(const std::filesystem::path& file);

// A regular file opened for reading; a pipe or a folder in its place is
// refused without waiting on it.
class ReadFile {
public:
    explicit ReadFile(const std::filesystem::path& file);
    ~ReadFile();
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    std::uint64_t size() const { return size_; }
    // The user's own, readable by the user alone, and by no other name.
    bool privateAndSingle() const { return privateAndSingle_; }
    // Up to `max` bytes from the start; nullopt when reading fails.
    std::optional<std::vector<std::uint8_t>> head(std::size_t max) const;
    // Everything, to the end even when the file grew since it was opened.
    std::optional<std::vector<std::uint8_t>> whole() const;
    // Waits until the content is on the disk.
    bool syncData() const;
    // Whether `name` (not followed when a link) names this very file.
    bool isNamedBy(const std::filesystem::path& name) const;

private:
    int fd_ = -1;
    std::uint64_t device_ = 0, inode_ = 0, size_ = 0;
    bool privateAndSingle_ = false;
};

// Gives a file a second name on the same file system (a hard link), never
// over an existing name. NotHere: the file system or the folders do not
// allow it, so the file is to be copied instead.
enum class Linked { Done, NameTaken, NotHere };
Linked linkAs(const std::filesystem::path& file, const std::filesystem::path& name);
// Moves a file to a new name on the same file system, never over an existing
// name. NotHere: the system or the file system cannot promise that.
Linked moveAs(const std::filesystem::path& file, const std::filesystem::path& name);

// Writes `bytes` to a new temporary file beside `file` (mode 0600), syncs it
// and renames it over `file`. The temporary file never outlives the call.
bool replaceAtomically(const std::filesystem::path& file, std::string_view bytes);

// Creates `file` empty with `mode`, failing when it exists (never overwrites).
bool createExclusive(const std::filesystem::path& file, unsigned mode);

// Writes `bytes` into a file created by createExclusive.
bool writeInto(const std::filesystem::path& file, std::string_view bytes);

// Writes into an existing file from its start, on a thread of its own, so
// that the caller goes on while the bytes go into the file; never truncates
// it on opening (ext4 pushes a file truncated on opening to the disk at its
// close). With `writeBackEvery`, the disk is asked to start taking the file every
// so many bytes as it grows, without waiting and no durability promised, so
// that the sync that makes the file durable later waits for less.
class FileWriter {
public:
    explicit FileWriter(const std::filesystem::path& file, std::size_t writeBackEvery = 0);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // False when the file could not be opened or a write failed so far.
    bool ok() const;
    // Queues the bytes; false once a write failed.
    bool write(std::string_view bytes);
    // Waits until every byte is written and closes the file; false when anything failed.
    bool close();

private:
    void writeQueued();

    int fd_ = -1;
    std::size_t writeBackEvery_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    bool failed_ = false, closing_ = false;
    std::thread writer_;
};

// Waits until the file's content is on the disk; false when it cannot.
bool syncFile(const std::filesystem::path& file);
// Makes the names in the folder durable (after a rename or link); a failure
// costs durability, not consistency, so it is not reported.
void syncFolder(const std::filesystem::path& folder);

}  // namespace hb::device::files
