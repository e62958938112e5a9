#include "platform/ui/text_metrics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/node.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::ui {
namespace {

bool extends(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x200D;
}

bool regionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

class Fallback final : public TextMetrics {
public:
    std::vector<std::size_t> clusterBoundaries(std::string_view s) const override {
        std::vector<std::size_t> at{0};
        char32_t previous = 0;
        bool pairOpen = false;  // a regional indicator waiting for its partner
        for (std::size_t i = 0; i < s.size();) {
            const utf8::Decoded d = utf8::decode(s, i);
            const bool joins = i > 0 && (extends(d.code) || previous == 0x200D ||
                                         (pairOpen && regionalIndicator(d.code)));
            pairOpen = regionalIndicator(d.code) && !(joins && pairOpen);
            if (!joins && i > 0) at.push_back(i);
            previous = d.code;
            i += d.length;
        }
        if (!s.empty()) at.push_back(s.size());
        return at;
    }

    Place placeOf(std::string_view s, std::size_t byteOffset, const TextStyle& style) const override {
        const auto b = clusterBoundaries(s);
        const auto before = std::lower_bound(b.begin(), b.end(), byteOffset) - b.begin();
        return {static_cast<double>(before) * advance(style), static_cast<double>(b.size() - 1) * advance(style)};
    }

    std::size_t boundaryNearest(std::string_view s, double x, const TextStyle& style) const override {
        const auto b = clusterBoundaries(s);
        if (!(advance(style) > 0)) return b.front();
        const double k = std::round(x / advance(style));
        return b[static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(b.size() - 1)))];
    }

    double wrappedHeight(std::string_view s, double width, const TextStyle& style, double most) const override {
        if (s.empty()) return 0;
        const double perLine = std::max(1.0, std::floor(width / std::max(advance(style), 1e-9)));
        double height = 0;
        for (std::size_t start = 0; start <= s.size() && height <= most;) {
            const std::size_t end = std::min(s.find_first_of("\r\n", start), s.size());
            const auto clusters = static_cast<double>(clusterBoundaries(s.substr(start, end - start)).size() - 1);
            height += std::max(1.0, std::ceil(std::max(clusters, 0.0) / perLine)) * 1.2 * style.size;
            start = end + (s.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        return height;
    }

private:
    static double advance(const TextStyle& style) { return 0.55 * style.size; }
};

}  // namespace

const TextMetrics& fallbackTextMetrics() {
    static const Fallback fallback;
    return fallback;
}

}  // namespace hb::ui
