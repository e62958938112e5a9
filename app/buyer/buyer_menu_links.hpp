#pragma once
// Where the buyer menu's web entries and social buttons lead. The site's
// root and the three social pages are settings; a page is the root followed
// by its path in the chosen language. Only http/https addresses are opened.
#include <optional>
#include <string>
#include <string_view>

namespace hb::app {
struct Settings;
}

namespace hb::app::buyer {

enum class WebPage { Terms, Privacy, Contact, Home };
enum class SocialPage { Facebook, YouTube, Instagram };

// The page's address for `lang` ("hu", "en", "de"); none for another code,
// or where the setting makes no http/https address (it is outside input).
std::optional<std::string> pageAddress(const Settings& settings, WebPage page, std::string_view lang);
std::optional<std::string> socialAddress(const Settings& settings, SocialPage page);

// The site's domain name in capitals, without "www.": the home entry's label.
std::string siteName(std::string_view siteUrl);

}  // namespace hb::app::buyer
