// The case mapping of platform/utf8/case.hpp, from Qt's Unicode tables.
#include <QString>

#include "platform/utf8/case.hpp"

namespace hb::utf8 {

std::string lowerCase(std::string_view text) {
    // Text without a byte above ASCII has only the 26 capitals to fold.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    const QByteArray lowered = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toUtf8();
    return std::string(lowered.constData(), static_cast<std::size_t>(lowered.size()));
}

}  // namespace hb::utf8
