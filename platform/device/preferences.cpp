#include "platform/device/preferences.hpp"

#include <nlohmann/json.hpp>

#include "platform/device/private_files.hpp"

namespace hb::device {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

bool Preferences::open() {
    values_.clear();
    open_ = true;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec) && !ec) return true;  // first start
    const auto text = files::readWhole(file_);
    if (!text) return false;
    const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return false;
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : json.items()) {
        // Only this class writes the file, and it writes text values only.
        if (!value.is_string()) return false;
        read.emplace(key, value.get<std::string>());
    }
    values_ = std::move(read);
    return true;
}

std::optional<std::string> Preferences::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Preferences::set(const std::string& key, std::string value) { values_[key] = std::move(value); }

void Preferences::remove(const std::string& key) { values_.erase(key); }

bool Preferences::flush() {
    // Before open() the values held are only those set since, and writing them
    // would throw away what the file holds.
    if (!open_) return false;
    if (!files::makePrivateFolder(file_.parent_path())) return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    // Bytes that are no UTF-8 cannot go into JSON; they are stored as U+FFFD
    // rather than losing the whole store.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return files::replaceAtomically(file_, text);
}

}  // namespace hb::device
