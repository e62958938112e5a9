/*
 * Reads stored keys strictly by type and builds display texts from them. Dates and joined texts
 * take each part through the length cut, which itself rests on the type check, so a wrong-typed
 * part becomes empty text.
 */
#include "app/horselist/horse_keys.hpp"

#include "app/common/values.hpp"

namespace hb::app::horselist {

bool isSet(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return false;
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

std::string keyText(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return {};
    const auto it = record.find(key);
    // Filtered before textField, which would turn a flag into "true" and an object into JSON.
    if (it == record.end() || !(it->is_string() || it->is_number())) return {};
    return textField(record, key).value_or("");
}

std::string shownText(const nlohmann::json& record, std::string_view key) {
    std::string text = keyText(record, key);
    if (text.size() <= kShownBytes) return text;
    // Steps back while the first byte dropped continues a character: a two-byte letter at bytes
    // 199 and 200 moves the cut to 199.
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

std::string datedText(const nlohmann::json& record, std::string_view year, std::string_view month,
                      std::string_view day) {
    return shownText(record, year) + "." + shownText(record, month) + "." + shownText(record, day) + ".";
}

std::string joinedText(const nlohmann::json& record, std::initializer_list<std::string_view> keys,
                       std::string_view separator) {
    std::string out;
    // Tracks position, not content, so an empty first text still gets its separator.
    bool first = true;
    for (std::string_view key : keys) {
        if (!first) out += separator;
        out += shownText(record, key);
        first = false;
    }
    return out;
}

}  // namespace hb::app::horselist
