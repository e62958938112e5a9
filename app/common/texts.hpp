#pragma once
// A text of the buyer side in its three languages, and the choice by language
// code at the point of use. An unknown code chooses nothing, so callers keep
// what the field held.
#include <optional>
#include <string>
#include <string_view>

namespace hb::app {

struct Tr {
    std::string_view hu, en, de;
};

inline std::optional<std::string> inLanguage(const Tr& t, std::string_view lang) {
    if (lang == "hu") return std::string(t.hu);
    if (lang == "en") return std::string(t.en);
    if (lang == "de") return std::string(t.de);
    return std::nullopt;
}

}  // namespace hb::app
