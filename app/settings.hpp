#pragma once
// Settings of one installation: where the data lives and the business's own
// addresses. Read from settings.json in the data folder; a key that is absent
// keeps its default. No password or key is ever among them.
#include <filesystem>
#include <string>

namespace hb::app {

struct Settings {
    std::filesystem::path dataFolder;
    // The business's web site; the mail scripts lie under <siteUrl>/air/.
    std::string siteUrl = "https://www.example-stud.hu";
    // Whether siteUrl was set (settings.json names it): only then do the form
    // posts to the mail scripts leave the machine. Without it they are kept in
    // the back end's outbox, so that an installation never sends its buyers'
    // addresses to the placeholder site above.
    bool siteUrlSet = false;
    std::string senderEmail = "info@example-stud.hu";
    std::string staffEmail = "info@example-stud.hu";
    std::string facebookUrl = "https://www.facebook.com/";
    std::string instagramUrl = "https://www.instagram.com/";
    std::string youtubeUrl = "https://www.youtube.com/";

    // Reads <dataFolder>/settings.json over the defaults; false when the file
    // exists but is not valid JSON (the defaults stay).
    bool loadFrom(const std::filesystem::path& dataFolder);
};

}  // namespace hb::app
