#pragma once
// Files only the user may read: folders made 0700, files 0600, and whole-file
// replacement by write-and-rename, so that a crash leaves either the old or the
// new content, never a mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb::device::files {

// Creates `folder` and its missing parents with mode 0700. Folders that exist
// already keep their mode. False when a part of the path is no folder.
bool makePrivateFolder(const std::filesystem::path& folder);

// The whole content of a regular file; nullopt when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& file);
std::optional<std::vector<std::uint8_t>> readWholeBytes(const std::filesystem::path& file);

// Writes `bytes` to a new temporary file beside `file` (mode 0600), syncs it
// and renames it over `file`. The temporary file never outlives the call.
bool replaceAtomically(const std::filesystem::path& file, std::string_view bytes);

// Creates `file` empty with `mode`, failing when it exists (never overwrites).
bool createExclusive(const std::filesystem::path& file, unsigned mode);

// Writes `bytes` into a file created by createExclusive.
bool writeInto(const std::filesystem::path& file, std::string_view bytes);

// Waits until the file's content is on the disk; false when it cannot.
bool syncFile(const std::filesystem::path& file);
// Makes the names in the folder durable (after a rename or link); a failure
// costs durability, not consistency, so it is not reported.
void syncFolder(const std::filesystem::path& folder);

}  // namespace hb::device::files
