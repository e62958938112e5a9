/*
 * Overlays the string values of an optional JSON file on the defaults already in the struct.
 */
#include "app/settings.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hb::app {

bool Settings::loadFrom(const std::filesystem::path& folder) {
    dataFolder = folder;
    std::ifstream in(folder / "settings.json");
    // A file that cannot be opened counts as a normal start with defaults.
    if (!in) return true;
    // The false turns parse exceptions off; bad input yields a discarded value instead.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // A value that is not a string leaves the field unchanged.
    auto take = [&](const char* key, std::string& field) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
    };
    // An empty text names no site, as an absent key does.
    if (auto it = j.find("siteUrl"); it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        siteUrl = it->get<std::string>();
        siteUrlSet = true;
    }
    take("senderEmail", senderEmail);
    take("staffEmail", staffEmail);
    take("facebookUrl", facebookUrl);
    take("instagramUrl", instagramUrl);
    take("youtubeUrl", youtubeUrl);
    return true;
}

}  // namespace hb::app
