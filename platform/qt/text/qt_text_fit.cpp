// The fitting rules: the largest whole size from the style's down to the
// minimum at which the text fits its box, else the minimum with "…".
#include "platform/qt/text/qt_text.hpp"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/qt/text/qt_text_layout.hpp"

namespace hb::qt {
namespace {

QString ellipsis() { return QStringLiteral("\u2026"); }

// The text, or its longest start of whole clusters that fits the width with
// "…" after it ("" when not even that fits).
QString elided(const QString& s, const QFont& font, double width, bool& cut) {
    cut = false;
    if (oneLine(s, font).width <= width) return s;
    cut = true;
    const std::vector<int> stops = clusterStops(s);
    auto withEllipsis = [&](std::size_t k) { return trimmedEnd(s.left(stops[k])) + ellipsis(); };
    auto fits = [&](std::size_t k) { return oneLine(withEllipsis(k), font).width <= width; };
    if (!fits(0)) return {};
    std::size_t lo = 0, hi = stops.size() - 2;
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return withEllipsis(lo);
}

// No glyph is narrower than this share of the font size, so a line of a box's
// width never holds more clusters than the width allows at that share.
constexpr double kNarrowestGlyph = 0.15;

// The start of s that can show on `lines` lines of `width` at `size`, and
// whether that is less than s. Bounds the work for texts of any length.
QString capped(const QString& s, double width, double size, int lines, bool& shortened) {
    const qsizetype most = static_cast<qsizetype>(std::ceil(width / (kNarrowestGlyph * size)) + 8) * lines;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype at = 0;
    for (qsizetype n = 0; n < most && at >= 0 && at < s.size(); ++n) at = finder.toNextBoundary();
    shortened = at >= 0 && at < s.size();
    return shortened ? s.left(at) : s;
}

struct Sizes {
    int least, start;  // the minimum, and the style's size (not below it)
};

Sizes sizesOf(const ui::TextNode& text) {
    const int least = std::max(1, static_cast<int>(std::ceil(text.minimumTextSize() - 1e-6)));
    return {least, std::max(least, static_cast<int>(std::lround(text.style().size)))};
}

TextFit fitOneLine(const ui::TextNode& text, const Sizes& sizes) {
    const double w = text.box().w;
    bool shortened = false;
    const QString s = capped(flattened(QString::fromStdString(text.displayText())), w, sizes.least, 1, shortened);
    auto fitsAt = [&](int size) { return !shortened && oneLine(s, fontOf(text.style(), size)).width <= w; };
    int size = sizes.start;
    if (!fitsAt(size)) {
        size = sizes.least;
        if (!shortened && sizes.start > sizes.least) {
            // Width grows about in proportion to the size: start near the answer.
            const double natural = oneLine(s, fontOf(text.style(), sizes.start)).width;
            size = std::clamp(static_cast<int>(sizes.start * w / natural), sizes.least, sizes.start - 1);
            while (size > sizes.least && !fitsAt(size)) --size;
            while (size + 1 < sizes.start && fitsAt(size + 1)) ++size;
        }
    }
    TextFit fit{static_cast<double>(size), {}, shortened};
    if (size > sizes.least || fitsAt(size)) {
        fit.lines.push_back(s);
    } else {
        fit.lines.push_back(elided(s, fontOf(text.style(), size), w, fit.cut));
        fit.cut = fit.cut || shortened;
    }
    return fit;
}

struct WrappedLine {
    int start = 0, length = 0;
    double bottom = 0;
};

// Lines of s wrapped at the width, laid out until one ends below `height`.
std::vector<WrappedLine> wrapped(const QString& s, const QFont& font, double width, double height, bool& whole) {
    const auto layout = layoutOf(s, font, QTextOption::WrapAtWordBoundaryOrAnywhere);
    std::vector<WrappedLine> lines;
    double y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.push_back({line.textStart(), line.textLength(), y});
        if (y > height) break;
    }
    layout->endLayout();
    whole = lines.empty() || lines.back().start + lines.back().length >= s.size();
    return lines;
}

TextFit fitWrapped(const ui::TextNode& text, const Sizes& sizes) {
    const ui::Rect& box = text.box();
    const QFont least = fontOf(text.style(), sizes.least);
    const int mostLines = static_cast<int>(std::ceil(box.h / QFontMetricsF(least).height())) + 1;
    bool shortened = false;
    const QString s = capped(paragraphs(QString::fromStdString(text.displayText())), box.w, sizes.least,
                             std::max(1, mostLines), shortened);
    // The lines at the size last tried, kept for the answer.
    int triedSize = 0;
    bool whole = false;
    std::vector<WrappedLine> lines;
    auto fitsAt = [&](int size) {
        if (size != triedSize) lines = wrapped(s, fontOf(text.style(), size), box.w, box.h, whole);
        triedSize = size;
        return !shortened && whole && (lines.empty() || lines.back().bottom <= box.h);
    };
    int size = sizes.least;
    if (fitsAt(sizes.start)) {
        size = sizes.start;
    } else if (fitsAt(sizes.least)) {
        int lo = sizes.least, hi = sizes.start - 1;  // lo fits, sizes.start does not
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fitsAt(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        size = lo;
    }
    fitsAt(size);
    const QFont font = fontOf(text.style(), size);
    TextFit fit{static_cast<double>(size), {}, false};
    std::size_t kept = 0;
    while (kept < lines.size() && lines[kept].bottom <= box.h) ++kept;
    const bool all = kept == lines.size() && whole && !shortened;
    kept = std::max<std::size_t>(kept, 1);
    for (std::size_t i = 0; i + 1 < kept; ++i) fit.lines.push_back(trimmedEnd(s.mid(lines[i].start, lines[i].length)));
    if (kept <= lines.size()) {
        const WrappedLine& last = lines[kept - 1];
        if (all) {
            fit.lines.push_back(trimmedEnd(s.mid(last.start, last.length)));
        } else {
            // The rest of the text on the last line that fits, cut with "…".
            fit.lines.push_back(elided(flattened(s.mid(last.start)), font, box.w, fit.cut));
            fit.cut = fit.cut || shortened;
        }
    }
    return fit;
}

}  // namespace

double wrappedHeight(const QString& text, const QFont& font, double width, double most) {
    if (text.isEmpty()) return 0;
    // Laid out as fitWrapped lays out a box `most` tall.
    const int lines = static_cast<int>(std::ceil(most / QFontMetricsF(font).height())) + 1;
    bool shortened = false, whole = false;
    const QString s = capped(paragraphs(text), width, font.pixelSize(), std::max(1, lines), shortened);
    const std::vector<WrappedLine> laid = wrapped(s, font, width, most, whole);
    const double height = laid.empty() ? 0 : laid.back().bottom;
    return shortened ? std::max(height, std::nextafter(most, HUGE_VAL)) : height;
}

TextFit fitText(const ui::TextNode& text) {
    const Sizes sizes = sizesOf(text);
    // Frames repeat the same fits: they are kept, by everything that decides
    // them, until too many pile up (the painter runs on one thread).
    static std::unordered_map<std::string, TextFit> kept;
    std::string key = text.displayText();
    for (const double v : {text.box().w, text.box().h, static_cast<double>(sizes.least), static_cast<double>(sizes.start),
                           static_cast<double>(text.style().bold), static_cast<double>(text.fit())})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    if (const auto at = kept.find(key); at != kept.end()) return at->second;
    TextFit fit = text.fit() == ui::Fit::WrapShrinkThenEllipsis ? fitWrapped(text, sizes) : fitOneLine(text, sizes);
    if (kept.size() >= 2048) kept.clear();
    kept.emplace(std::move(key), fit);
    return fit;
}

}  // namespace hb::qt
