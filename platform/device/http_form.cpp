/*
 * Turns name and value pairs into an x-www-form-urlencoded body and back. A space travels as + and
 * each byte outside the unreserved set as % with two hex digits, so a literal &, = or + inside a
 * value is never taken for a separator or a space.
 */
#include <string_view>

#include "platform/device/http_client.hpp"

namespace hb::device {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Plain char may be signed; a negative value would index outside the hex table below.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
}

}  // namespace

std::string encodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        appendEncoded(out, name);
        out += '=';
        appendEncoded(out, value);
    }
    return out;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // For %2B the digits are 2 and 11, so 2 * 16 + 11 = 43, a plus sign. A % without two
            // hex digits after it is kept as it stands.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

FormFields decodeForm(std::string_view body) {
    FormFields fields;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        const std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so %26 and %3D stay data. Only the first = splits:
        // a=b=c gives a and b=c, and a lone a gets an empty value.
        fields.emplace_back(decoded(pair.substr(0, eq)),
                            eq == std::string_view::npos ? std::string() : decoded(pair.substr(eq + 1)));
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return fields;
}

}  // namespace hb::device
