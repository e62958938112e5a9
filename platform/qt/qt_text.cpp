/*
 * Turns a text node's UTF-8 into laid out lines, picks the size and cut that fit its box, and
 * paints them. Inside, positions are UTF-16 units, as QTextLayout wants, and Utf16Text maps them
 * to the byte offsets that callers use. paintText chooses one of three painters; the fitted one
 * asks fitText, which keeps its answers in a static map without a lock, so painting must stay on
 * one thread. Measuring and painting both build their layouts through layoutOf and fontOf, so what
 * was measured is what gets drawn.
 */
#include "platform/qt/qt_text.hpp"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/utf8.hpp"

namespace hb::qt {
namespace {

QString ellipsis() { return QStringLiteral("\u2026"); }

QRectF qrect(const ui::Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// UTF-8 as a QString, with the byte offset where each UTF-16 unit starts.
struct Utf16Text {
    QString text;
    std::vector<std::size_t> byteAt;  // one per unit, then the byte length

    // A code point above 0xFFFF takes two units, and both get the offset of its first byte: "a😀b"
    // gives byteAt {0, 1, 1, 5, 6}.
    explicit Utf16Text(std::string_view s) {
        text.reserve(static_cast<qsizetype>(s.size()));
        byteAt.reserve(s.size() + 1);
        for (std::size_t i = 0; i < s.size();) {
            const ui::utf8::Decoded d = ui::utf8::decode(s, i);
            if (d.code >= 0x10000) {
                text.append(QChar(QChar::highSurrogate(d.code)));
                text.append(QChar(QChar::lowSurrogate(d.code)));
                byteAt.insert(byteAt.end(), 2, i);
            } else {
                text.append(QChar(static_cast<char16_t>(d.code)));
                byteAt.push_back(i);
            }
            i += d.length;
        }
        byteAt.push_back(s.size());
    }
    // The first unit that starts at or after the byte, so a byte inside a character maps to the
    // next character. The byte must not exceed the text's length, whose own entry ends the table.
    int indexOf(std::size_t byte) const {
        return static_cast<int>(std::lower_bound(byteAt.begin(), byteAt.end(), byte) - byteAt.begin());
    }
};

bool lineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// One line: every break a space, so indices stay those of the text.
QString flattened(QString s) {
    for (QChar& c : s)
        if (lineBreak(c)) c = u' ';
    return s;
}

// Paragraphs: every break (CR LF counts as one) a line separator.
QString paragraphs(QString s) {
    // This must come before the loop, which would otherwise make two separators of one CR LF. It
    // shortens the text, so indices into the result are not those of the source.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : s)
        if (lineBreak(c)) c = QChar::LineSeparator;
    return s;
}

// An unpaired surrogate is returned as it is, below 0x10000, so emojiRuns steps over it as one
// unit.
char32_t codeAt(const QString& s, qsizetype i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    return s[i].unicode();
}

// Code points shown as emoji even without a variation selector.
bool emojiByDefault(char32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;
    struct Span {
        char32_t from, to;
    };
    // The binary search needs the spans sorted and apart. The array size must equal their number:
    // a spare element would be {0, 0} at the end and break the order.
    static constexpr std::array<Span, 37> kBmp{{
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
        {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
        {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
        {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
        {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297},
        {0x3299, 0x3299},
    }};
    // Finds the first span that ends at or after c, which holds c only if it also starts at or
    // before it. For 0x23F1 that is 0x23F3, which starts too late, so the answer is false.
    const auto at = std::lower_bound(kBmp.begin(), kBmp.end(), c, [](const Span& s, char32_t v) { return s.to < v; });
    return at != kBmp.end() && at->from <= c;
}

// What continues an emoji: the emoji selector, the joiner, the keycap, skin tones, tags.
bool continuesEmoji(char32_t c) {
    return c == 0xFE0F || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// DejaVu has monochrome glyphs for some emoji: the runs that are emoji get the colour font.
QList<QTextLayout::FormatRange> emojiRuns(const QString& s) {
    QList<QTextLayout::FormatRange> runs;
    QTextCharFormat colour;
    colour.setFontFamilies(QStringList{QStringLiteral("Noto Color Emoji")});
    qsizetype start = -1;
    char32_t previous = 0;
    for (qsizetype i = 0; i < s.size();) {
        const char32_t c = codeAt(s, i);
        const qsizetype length = c >= 0x10000 ? 2 : 1;
        const char32_t next = i + length < s.size() ? codeAt(s, i + length) : 0;
        const bool inRun = start >= 0;
        // The text selector 0xFE0E rules out both itself and the character before it. 0x2764
        // 0xFE0F becomes a run of two units: the first enters because the emoji selector follows,
        // the second because it continues a run. Selectors, joiners and tags outside a run start
        // nothing, and whatever follows a joiner inside one stays in it.
        const bool emoji = c != 0xFE0E && next != 0xFE0E &&
                           (emojiByDefault(c) || next == 0xFE0F || (inRun && (continuesEmoji(c) || previous == 0x200D)));
        if (emoji && !inRun) start = i;
        if (!emoji && inRun) {
            runs.push_back({static_cast<int>(start), static_cast<int>(i - start), colour});
            start = -1;
        }
        previous = c;
        i += length;
    }
    // A run that reaches the end of the text has no later character to close it.
    if (start >= 0) runs.push_back({static_cast<int>(start), static_cast<int>(s.size() - start), colour});
    return runs;
}

// The layout comes back without lines: the caller creates them between beginLayout and endLayout.
std::unique_ptr<QTextLayout> layoutOf(const QString& s, const QFont& font, QTextOption::WrapMode wrap) {
    auto layout = std::make_unique<QTextLayout>(s, font);
    QTextOption option;
    option.setWrapMode(wrap);
    // The base direction stays left to right, so that a right-to-left text
    // is not pushed to the far end of an unbounded line; the rules align it.
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    const auto runs = emojiRuns(s);
    if (!runs.isEmpty()) layout->setFormats(runs);
    return layout;
}

// One unbroken line, at x 0 and y 0.
struct OneLine {
    // The line refers to data owned by the layout, so the two must stay together. With the layout
    // on the heap, moving a OneLine leaves its line valid.
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;
    double width = 0, height = 0;
};

// Lays out just the first line, so a text with separators must be flattened first. If no line can
// be made, the width is 0 and the height is the font's.
OneLine oneLine(const QString& s, const QFont& font) {
    OneLine out{layoutOf(s, font, QTextOption::NoWrap), {}, 0, QFontMetricsF(font).height()};
    out.layout->beginLayout();
    out.line = out.layout->createLine();
    if (out.line.isValid()) {
        out.line.setLineWidth(1e6);
        out.line.setPosition(QPointF(0, 0));
        out.width = out.line.naturalTextWidth();
        // A character drawn from another font can make the line taller than the main font, so the
        // line's own height counts.
        out.height = out.line.height();
    }
    out.layout->endLayout();
    return out;
}

// Places where the text may be cut without splitting a visible character, from 0 to its length. An
// "e" with a combining accent followed by "x" gives {0, 2, 3}; an empty text gives {0}.
std::vector<int> clusterStops(const QString& s) {
    std::vector<int> stops{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) stops.push_back(static_cast<int>(at));
    if (stops.back() != s.size()) stops.push_back(static_cast<int>(s.size()));
    return stops;
}

// Without this, a cut after a space would leave a gap before the ellipsis.
QString trimmedEnd(QString s) {
    while (!s.isEmpty() && (s.back().isSpace() || lineBreak(s.back()))) s.chop(1);
    return s;
}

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
    // The whole text is known not to fit, so the longest candidate drops its last cluster: for
    // "abcd" hi is 3, which is "abc…". lo is a count that fits, starting from 0, tested above.
    std::size_t lo = 0, hi = stops.size() - 2;
    while (lo < hi) {
        // Rounded up so that the range shrinks: with lo 2 and hi 3, rounding down would try 2
        // again without end.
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
    // A box 120 wide at size 20 allows 120 / 3 + 8 = 48 clusters a line, or 96 on two lines. The
    // size must be above zero, which sizesOf ensures.
    const qsizetype most = static_cast<qsizetype>(std::ceil(width / (kNarrowestGlyph * size)) + 8) * lines;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype at = 0;
    for (qsizetype n = 0; n < most && at >= 0 && at < s.size(); ++n) at = finder.toNextBoundary();
    // The finder returns -1 when it has no further boundary, which means that nothing was left
    // out.
    shortened = at >= 0 && at < s.size();
    return shortened ? s.left(at) : s;
}

struct Sizes {
    int least, start;  // the minimum, and the style's size (not below it)
};

Sizes sizesOf(const ui::TextNode& text) {
    // The small allowance keeps a minimum of 12.0000001 at 12 instead of raising it to 13.
    const int least = std::max(1, static_cast<int>(std::ceil(text.minimumTextSize() - 1e-6)));
    // A style of 9 with a minimum of 12 gives 12 for both, which leaves no room to shrink.
    return {least, std::max(least, static_cast<int>(std::lround(text.style().size)))};
}

TextFit fitOneLine(const ui::TextNode& text, const Sizes& sizes) {
    const double w = text.box().w;
    bool shortened = false;
    const QString s = capped(flattened(QString::fromStdString(text.displayText())), w, sizes.least, 1, shortened);
    // A text that capped shortened is too long even at the least size, so no size is measured for
    // it.
    auto fitsAt = [&](int size) { return !shortened && oneLine(s, fontOf(text.style(), size)).width <= w; };
    int size = sizes.start;
    if (!fitsAt(size)) {
        size = sizes.least;
        if (!shortened && sizes.start > sizes.least) {
            // Width grows about in proportion to the size: start near the answer.
            const double natural = oneLine(s, fontOf(text.style(), sizes.start)).width;
            // With a start of 40, a box 100 wide and a natural width of 160, the guess is 25. The
            // loops then step down until it fits, or up while the next size still does. The start
            // itself has failed, so the guess stays below it.
            size = std::clamp(static_cast<int>(sizes.start * w / natural), sizes.least, sizes.start - 1);
            while (size > sizes.least && !fitsAt(size)) --size;
            while (size + 1 < sizes.start && fitsAt(size + 1)) ++size;
        }
    }
    TextFit fit{static_cast<double>(size), {}, shortened};
    // A size above the least was accepted only after it fitted, so just the least needs measuring
    // again.
    if (size > sizes.least || fitsAt(size)) {
        fit.lines.push_back(s);
    } else {
        fit.lines.push_back(elided(s, fontOf(text.style(), size), w, fit.cut));
        // elided sees only what capped left, so text dropped earlier has to be counted here.
        fit.cut = fit.cut || shortened;
    }
    return fit;
}

// Start and length are UTF-16 units of the wrapped text; bottom is measured from the top of the
// first line.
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
        // The line that passes the height is stored before the loop stops, so its bottom shows the
        // overflow.
        lines.push_back({line.textStart(), line.textLength(), y});
        if (y > height) break;
    }
    layout->endLayout();
    // True when the lines reach the end of s, even if the last one is too low; callers must check
    // its bottom as well.
    whole = lines.empty() || lines.back().start + lines.back().length >= s.size();
    return lines;
}

TextFit fitWrapped(const ui::TextNode& text, const Sizes& sizes) {
    const ui::Rect& box = text.box();
    const QFont least = fontOf(text.style(), sizes.least);
    // The least size gives the most lines. A box 50 high with lines of 14 gives 4 + 1 = 5, one
    // more than can show, so that an overflow is still noticed.
    const int mostLines = static_cast<int>(std::ceil(box.h / QFontMetricsF(least).height())) + 1;
    bool shortened = false;
    const QString s = capped(paragraphs(QString::fromStdString(text.displayText())), box.w, sizes.least,
                             std::max(1, mostLines), shortened);
    // The lines at the size last tried, kept for the answer.
    int triedSize = 0;
    bool whole = false;
    std::vector<WrappedLine> lines;
    // Besides answering, this leaves the lines and whole of the tried size behind, and the code
    // after the search reads them. Sizes are at least 1, so triedSize 0 means none yet.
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
            // From a least of 10 and a start of 20, the first size tried is (10 + 19 + 1) / 2 =
            // 15. The search relies on smaller sizes fitting whenever a larger one does.
            const int mid = (lo + hi + 1) / 2;
            if (fitsAt(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        size = lo;
    }
    // The search may have ended on a size that failed; this brings back the lines of the chosen
    // one, at no cost if it was the last tried.
    fitsAt(size);
    const QFont font = fontOf(text.style(), size);
    TextFit fit{static_cast<double>(size), {}, false};
    std::size_t kept = 0;
    while (kept < lines.size() && lines[kept].bottom <= box.h) ++kept;
    const bool all = kept == lines.size() && whole && !shortened;
    // A box lower than one line still shows its first line, which the painter clips. Only a layout
    // without lines then fails the check below.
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

// Nothing is fitted or clipped here, so the text may run past its box. Without wrapping, only its
// own breaks start new lines.
void paintAsStyled(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const ui::TextStyle& style = text.style();
    const QString shown = paragraphs(QString::fromStdString(text.displayText()));
    if (shown.isEmpty()) return;
    const auto layout =
        layoutOf(shown, fontOf(style, style.size), style.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(style.wrap ? std::max(1.0, box.w) : 1e6);
        // The natural width is known only once the line width is set, so alignment has to follow
        // it.
        line.setPosition(QPointF(ui::alignedOffset(style.align, box.w, line.naturalTextWidth()), y));
        y += line.height();
    }
    layout->endLayout();
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    layout->draw(&p, QPointF(box.x, box.y));
}

void paintFitted(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    if (box.empty() || text.displayText().empty()) return;
    const TextFit fit = fitText(text);
    const QFont font = fontOf(text.style(), fit.size);
    p.save();
    // Intersecting keeps a clip already set on the painter in force.
    p.setClipRect(qrect(box), Qt::IntersectClip);
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    double y = 0;
    for (const QString& shown : fit.lines) {
        // Each fitted line gets a layout of its own, so it cannot wrap again while painting.
        OneLine line = oneLine(shown, font);
        if (text.fit() == ui::Fit::ShrinkThenEllipsis) y = (box.h - line.height) / 2;
        line.line.setPosition(QPointF(ui::alignedOffset(text.style().align, box.w, line.width), y));
        line.layout->draw(&p, QPointF(box.x, box.y));
        y += line.height;
    }
    p.restore();
}

void paintEditLine(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const Utf16Text shown(text.displayText());
    OneLine line = oneLine(flattened(shown.text), fontOf(text.style(), text.style().size));
    const bool masked = text.password() && text.holdsUserEntry();
    // For a masked entry the count of characters serves as the index, so each must show as one
    // UTF-16 unit. Otherwise the caret's byte offset is mapped, which stays right on the line
    // because flattened keeps the length.
    const int caretIndex = masked ? static_cast<int>(text.charactersBeforeCaret()) : shown.indexOf(text.caret());
    const double caretX = line.line.isValid() ? line.line.cursorToX(caretIndex) : 0;
    const double offset = text.editLineOffset(line.width, caretX);
    const double y = text.fit() == ui::Fit::ShrinkThenEllipsis ? (box.h - line.height) / 2 : 0;
    p.save();
    p.setClipRect(qrect(box), Qt::IntersectClip);
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    line.layout->draw(&p, QPointF(box.x + offset, box.y + y));
    const double caretWidth = text.caretWidth();
    // With a box 100 wide and a caret of 2, text ending at 100 puts the caret at 98. std::clamp
    // needs its bounds in order, hence the width check.
    double cx = offset + caretX;
    // After right-aligned text the caret would fall just outside the box.
    if (box.w > caretWidth) cx = std::clamp(cx, 0.0, box.w - caretWidth);
    p.fillRect(QRectF(box.x + cx, box.y + y, caretWidth, line.height), color);
    p.restore();
}

}  // namespace

QFont fontOf(const ui::TextStyle& style, double size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Whole pixels, rounded as in sizesOf, so that a style's size means the same font with and
    // without fitting. Qt refuses pixel sizes of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(style.bold);
    return font;
}

// The stops as byte offsets, both ends included: "e", a two-byte combining accent and "x" give {0,
// 3, 4}.
std::vector<std::size_t> QtTextMetrics::clusterBoundaries(std::string_view utf8) const {
    const Utf16Text t(utf8);
    std::vector<std::size_t> bytes;
    for (int stop : clusterStops(t.text)) bytes.push_back(t.byteAt[static_cast<std::size_t>(stop)]);
    return bytes;
}

ui::TextMetrics::Place QtTextMetrics::placeOf(std::string_view utf8, std::size_t byteOffset,
                                              const ui::TextStyle& style) const {
    const Utf16Text t(utf8);
    // Measured as one line at the style's size, whatever size fitText would choose.
    const OneLine line = oneLine(flattened(t.text), fontOf(style, style.size));
    if (!line.line.isValid()) return {};
    return {line.line.cursorToX(t.indexOf(byteOffset)), line.width};
}

std::size_t QtTextMetrics::boundaryNearest(std::string_view utf8, double x, const ui::TextStyle& style) const {
    const Utf16Text t(utf8);
    const OneLine line = oneLine(flattened(t.text), fontOf(style, style.size));
    if (!line.line.isValid()) return 0;
    const int near = line.line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    // Between the two cluster boundaries around it, the nearer one.
    const std::vector<int> stops = clusterStops(t.text);
    // With stops {0, 2, 3} and a hit at 1, the candidates are 0 and 2, and their distances from x
    // decide, a tie going to the earlier. A hit on a stop is taken at once.
    const auto after = std::lower_bound(stops.begin(), stops.end(), near);
    int stop = after == stops.end() ? stops.back() : *after;
    if (after != stops.begin() && (after == stops.end() || *after != near)) {
        const int before = *(after - 1);
        if (after == stops.end() || std::abs(line.line.cursorToX(before) - x) <= std::abs(line.line.cursorToX(stop) - x))
            stop = before;
    }
    return t.byteAt[static_cast<std::size_t>(stop)];
}

int utf16Index(std::string_view utf8, std::size_t byteOffset) { return Utf16Text(utf8).indexOf(byteOffset); }

std::size_t utf8Offset(std::string_view utf8, int utf16Index) {
    const Utf16Text t(utf8);
    // Indices out of range go to the nearer end, and one between the halves of a surrogate pair
    // gives the start of that character.
    return t.byteAt[static_cast<std::size_t>(std::clamp(utf16Index, 0, static_cast<int>(t.text.size())))];
}

TextFit fitText(const ui::TextNode& text) {
    const Sizes sizes = sizesOf(text);
    // Frames repeat the same fits: they are kept, by everything that decides
    // them, until too many pile up (the painter runs on one thread).
    static std::unordered_map<std::string, TextFit> kept;
    std::string key = text.displayText();
    // Six values of fixed size follow the text, so two different inputs cannot make the same key.
    // Whatever else comes to affect the fit must be added here.
    for (const double v : {text.box().w, text.box().h, static_cast<double>(sizes.least), static_cast<double>(sizes.start),
                           static_cast<double>(text.style().bold), static_cast<double>(text.fit())})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    // Returned as a copy, since a later call may clear the map.
    if (const auto at = kept.find(key); at != kept.end()) return at->second;
    TextFit fit = text.fit() == ui::Fit::WrapShrinkThenEllipsis ? fitWrapped(text, sizes) : fitOneLine(text, sizes);
    if (kept.size() >= 2048) kept.clear();
    kept.emplace(std::move(key), fit);
    return fit;
}

void paintText(QPainter& painter, const ui::TextNode& text, const QColor& color, bool focused) {
    // Focus is tested before the fit, so an input being edited shows at its style's size on one
    // line, neither shrunk nor cut with an ellipsis.
    if (focused && text.input())
        paintEditLine(painter, text, color);
    else if (text.fit() == ui::Fit::None)
        paintAsStyled(painter, text, color);
    else
        paintFitted(painter, text, color);
}

}  // namespace hb::qt
