#pragma once
// The small key-value store "preferences": text values under text keys, kept
// in one JSON file in the application's private folder. Writes are held in
// memory until flush(), which replaces the file atomically (write and rename),
// so a crash never leaves a half-written store.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace hb::device {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // Reads the file if there is one; a damaged file counts as empty (logged by the caller).
    // The store is open afterwards either way; false tells that the file was damaged
    // or unreadable, true that it was read or did not exist yet.
    bool open();
    bool isOpen() const { return open_; }
    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, std::string value);
    void remove(const std::string& key);
    // False when the file could not be written, and before open() (writing then
    // would replace the stored values with only those set since).
    bool flush();

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool open_ = false;
};

}  // namespace hb::device
