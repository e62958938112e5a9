#include "app/register/site_links.hpp"

#include <cctype>

namespace hb::app::horse_register {
namespace {

bool startsWithLetters(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isAbsoluteWebAddress(std::string_view link) {
    for (const char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithLetters(link, "https://"))
        rest = link.substr(8);
    else if (startsWithLetters(link, "http://"))
        rest = link.substr(7);
    else
        return false;
    // A host must follow: not empty, not another slash, not a query or fragment.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

}  // namespace hb::app::horse_register
