#pragma once
// How the list and the print pages read the keys of a stored horse
// (lovak/adatlap/<n>); every reader survives values of the wrong type.
//
// - isSet: the flag holds true; a missing key, "true", 1 or an object do not.
// - keyText: a text key's text, a number as its decimal text, anything else
//   (missing, a flag, an object) the empty text; for comparisons.
// - shownText: keyText cut to at most kShownBytes bytes at a character
//   boundary, so a hostile huge value cannot make a row slow to draw.
// - datedText: three date parts, each followed by "." ("2015.4.12.").
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hb::app::horselist {

inline constexpr std::size_t kShownBytes = 200;

bool isSet(const nlohmann::json& record, std::string_view key);
std::string keyText(const nlohmann::json& record, std::string_view key);
std::string shownText(const nlohmann::json& record, std::string_view key);
std::string datedText(const nlohmann::json& record, std::string_view year, std::string_view month,
                      std::string_view day);
// The shown texts of `keys` joined by `separator`.
std::string joinedText(const nlohmann::json& record, std::initializer_list<std::string_view> keys,
                       std::string_view separator);

}  // namespace hb::app::horselist
