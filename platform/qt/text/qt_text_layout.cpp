/*
 * Builds the layouts that painting, fitting and measurement work on, and finds the breaks and
 * cluster boundaries in their strings. layoutOf scans a string for emoji runs and gives those the
 * colour font; oneLine adds a single measured line. Nothing is kept between calls.
 */
#include "platform/qt/text/qt_text_layout.hpp"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <array>

namespace hb::qt {
namespace {

// An unpaired surrogate comes back as its own value, below 0x10000, so emojiRuns steps over it as
// one unit.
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
    // Must stay ascending and without overlaps for the binary search, and the count must match:
    // spare entries would be zero spans at the end and break the order.
    static constexpr std::array<Span, 37> kBmp{{
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
        {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
        {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
        {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
        {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297},
        {0x3299, 0x3299},
    }};
    // Finds the first span ending at or after c, then checks its start: 0x2615 lies in 0x2614 to
    // 0x2615, while 0x2616 lands on the span from 0x2648 and fails.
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
        // A text selector takes its character out of the run. A digit, 0xFE0F and 0x20E3 form one
        // run of three: the selector ahead starts it, and the other two continue it. After a
        // joiner any character stays in, unless a text selector follows.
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
    if (start >= 0) runs.push_back({static_cast<int>(start), static_cast<int>(s.size() - start), colour});
    return runs;
}

}  // namespace

bool lineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString flattened(QString s) {
    for (QChar& c : s)
        if (lineBreak(c)) c = u' ';
    return s;
}

QString paragraphs(QString s) {
    // Done first, or each half of a CR LF would become a separator and leave a blank line. This
    // shortens the text, so indices into the result may not match the source.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : s)
        if (lineBreak(c)) c = QChar::LineSeparator;
    return s;
}

// The layout has no lines yet; the caller creates them between beginLayout and endLayout.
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

OneLine oneLine(const QString& s, const QFont& font) {
    OneLine out{layoutOf(s, font, QTextOption::NoWrap), {}, 0, QFontMetricsF(font).height()};
    out.layout->beginLayout();
    out.line = out.layout->createLine();
    if (out.line.isValid()) {
        // Wide enough in practice not to limit the line; the width reported is that of the text
        // itself.
        out.line.setLineWidth(1e6);
        out.line.setPosition(QPointF(0, 0));
        out.width = out.line.naturalTextWidth();
        out.height = out.line.height();
    }
    out.layout->endLayout();
    return out;
}

std::vector<int> clusterStops(const QString& s) {
    std::vector<int> stops{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) stops.push_back(static_cast<int>(at));
    // Keeps the length as the last stop. An "e" with a combining accent and an "x" give 0, 2, 3;
    // empty text gives a single 0, so the list is never empty.
    if (stops.back() != s.size()) stops.push_back(static_cast<int>(s.size()));
    return stops;
}

// Leading spaces stay; a text of nothing but spaces and breaks becomes empty.
QString trimmedEnd(QString s) {
    while (!s.isEmpty() && (s.back().isSpace() || lineBreak(s.back()))) s.chop(1);
    return s;
}

}  // namespace hb::qt
