/*
 * Builds web addresses from settings and checks the result before handing it out, so a caller gets
 * either an http/https address or none. Nothing is opened or logged here.
 */
#include "app/buyer/buyer_menu_links.hpp"

#include "app/buyer/buyer_menu_texts.hpp"
#include "app/register/site_links.hpp"
#include "app/settings.hpp"

namespace hb::app::buyer {
namespace {

// Home leaves the switch and shares the final return, which also answers for a value outside the
// enum.
const Tr& pathOf(WebPage page) {
    switch (page) {
    case WebPage::Terms: return texts::termsPage;
    case WebPage::Privacy: return texts::privacyPage;
    case WebPage::Contact: return texts::contactPage;
    case WebPage::Home: break;
    }
    return texts::homePage;
}

std::string_view withoutTrailingSlashes(std::string_view url) {
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    return url;
}

}  // namespace

std::optional<std::string> pageAddress(const Settings& settings, WebPage page, std::string_view lang) {
    const auto path = inLanguage(pathOf(page), lang);
    if (!path) return std::nullopt;
    // Root and path are joined with nothing between them; trimming the root first keeps its own
    // slashes from doubling the path's.
    std::string address = std::string(withoutTrailingSlashes(settings.siteUrl)) + *path;
    // Checked after joining, so a bad root setting is caught here.
    if (!horse_register::isAbsoluteWebAddress(address)) return std::nullopt;
    return address;
}

std::optional<std::string> socialAddress(const Settings& settings, SocialPage page) {
    const std::string& address = page == SocialPage::Facebook  ? settings.facebookUrl
                                 : page == SocialPage::YouTube ? settings.youtubeUrl
                                                               : settings.instagramUrl;
    if (!horse_register::isAbsoluteWebAddress(address)) return std::nullopt;
    return address;
}

std::string siteName(std::string_view siteUrl) {
    std::string_view host = siteUrl;
    if (const auto scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#:"));
    if (host.size() > 4 && (host.substr(0, 4) == "www." || host.substr(0, 4) == "WWW.")) host.remove_prefix(4);
    std::string name(host);
    // Plain a to z only, so the bytes of other UTF-8 letters stay whole.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace hb::app::buyer
