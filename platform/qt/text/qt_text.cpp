/*
 * Paints text nodes and tells editing where carets and cluster boundaries lie. paintText picks one
 * of four painters: two draw cached layouts from laidOut, the two for editing lay the text out
 * afresh on each call. Stored text counts in UTF-8 bytes and Qt in UTF-16 units, so offsets cross
 * between them through Utf16Text. Painting and hit testing of a multi-line field share editLines,
 * so a point is resolved against the lines as drawn.
 */
#include "platform/qt/text/qt_text.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "platform/qt/text/qt_layout_cache.hpp"
#include "platform/qt/text/qt_text_layout.hpp"

namespace hb::qt {
namespace {

QRectF qrect(const ui::Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// Sets no clip and does not save the painter: text may run past the box, and this pen and brush
// stay set afterwards.
void paintAsStyled(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const ui::TextStyle& style = text.style();
    const QString shown = paragraphs(QString::fromStdString(text.displayText()));
    if (shown.isEmpty()) return;
    const LaidOutText& laid = laidOut(shown, fontOf(style, style.size), style.wrap, style.align, box.w);
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    laid.layout->draw(&p, QPointF(box.x, box.y));
}

void paintFitted(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    if (box.empty() || text.displayText().empty()) return;
    const TextFit fit = fitText(text);
    const QFont font = fontOf(text.style(), fit.size);
    p.save();
    p.setClipRect(qrect(box), Qt::IntersectClip);
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    double y = 0;
    for (const QString& shown : fit.lines) {
        // Not wrapped again, as fitText has already chosen the breaks. Each line is drawn before
        // the next laidOut call ends the reference's validity.
        const LaidOutText& line = laidOut(shown, font, false, text.style().align, box.w);
        const double height = line.layout->lineCount() > 0 ? line.layout->lineAt(0).height() : 0;
        // This rule yields a single line, centred here: one 14 tall in a box of 10 starts at -2
        // and is clipped evenly above and below. Under the other rules y runs on from line to
        // line.
        if (text.fit() == ui::Fit::ShrinkThenEllipsis) y = (box.h - height) / 2;
        line.layout->draw(&p, QPointF(box.x, box.y + y));
        y += height;
    }
    p.restore();
}

void paintEditLine(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const Utf16Text shown(text.displayText());
    // Flattened because oneLine creates just one line, which would end at a separator. Each break
    // becomes one space, so indices from shown still hold.
    OneLine line = oneLine(flattened(shown.text), fontOf(text.style(), text.style().size));
    const bool masked = text.password() && text.holdsUserEntry();
    const int caretIndex = masked ? static_cast<int>(text.charactersBeforeCaret()) : shown.indexOf(text.caret());
    const double caretX = line.line.isValid() ? line.line.cursorToX(caretIndex) : 0;
    const double offset = text.editLineOffset(line.width, caretX);
    const double y = text.fit() == ui::Fit::ShrinkThenEllipsis ? (box.h - line.height) / 2 : 0;
    p.save();
    p.setClipRect(qrect(box), Qt::IntersectClip);
    if (text.selected()) {
        // The selected text on a band of its own colour, half see-through.
        QColor band = color;
        band.setAlphaF(0.35f);
        p.fillRect(QRectF(box.x + offset, box.y + y, line.width, line.height), band);
    }
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    line.layout->draw(&p, QPointF(box.x + offset, box.y + y));
    const double caretWidth = text.caretWidth();
    double cx = offset + caretX;
    // After right-aligned text the caret would fall just outside the box.
    if (box.w > caretWidth) cx = std::clamp(cx, 0.0, box.w - caretWidth);
    p.fillRect(QRectF(box.x + cx, box.y + y, caretWidth, line.height), color);
    p.restore();
}

// A multi-line field being edited: wrapped at the box as it stands unfocused,
// each break a line of its own, the caret on its line; the lines move up so
// that the caret's line stays in the box.
struct EditLines {
    std::unique_ptr<QTextLayout> layout;
    // Refers into layout and is usable only while that lives. Moving the struct keeps it valid, as
    // the layout itself stays in place on the heap.
    QTextLine caretLine;
    double lineTop = 0, lineHeight = 0;
    double shift = 0;  // how far the lines are moved up
};
EditLines editLines(const Utf16Text& shown, int caretIndex, const ui::TextStyle& style, double width, double height) {
    QString lines = shown.text;  // each break one separator, so indices stay those of the text
    for (QChar& c : lines)
        if (lineBreak(c)) c = QChar::LineSeparator;
    EditLines e{layoutOf(lines, fontOf(style, style.size), QTextOption::WrapAtWordBoundaryOrAnywhere), {}, 0, 0, 0};
    double y = 0;
    e.layout->beginLayout();
    // A line takes its text when its width is set, so that must come before its height is read and
    // before the next line is created.
    for (QTextLine line = e.layout->createLine(); line.isValid(); line = e.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    e.layout->endLayout();
    e.caretLine = e.layout->lineForTextPosition(caretIndex);
    e.lineTop = e.caretLine.isValid() ? e.caretLine.y() : 0;
    e.lineHeight = e.caretLine.isValid() ? e.caretLine.height() : QFontMetricsF(e.layout->font()).height();
    // The least shift that brings the caret line's bottom into the box: top 40, height 16 and box
    // height 50 give 6. A caret line that already fits gives 0, so the lines never move down.
    e.shift = std::max(0.0, e.lineTop + e.lineHeight - height);
    return e;
}

void paintEditLines(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const Utf16Text shown(text.displayText());
    const int caretIndex = shown.indexOf(text.caret());
    EditLines e = editLines(shown, caretIndex, text.style(), box.w, box.h);
    QTextLayout* layout = e.layout.get();
    const QTextLine& caretLine = e.caretLine;
    const double lineTop = e.lineTop, lineHeight = e.lineHeight, shift = e.shift;
    p.save();
    p.setClipRect(qrect(box), Qt::IntersectClip);
    if (text.selected()) {
        QColor band = color;
        band.setAlphaF(0.35f);
        // One band for each line, as wide as its text, so a short line's band ends early.
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine l = layout->lineAt(i);
            p.fillRect(QRectF(box.x, box.y + l.y() - shift, l.naturalTextWidth(), l.height()), band);
        }
    }
    p.setPen(color);
    p.setBrush(Qt::NoBrush);
    layout->draw(&p, QPointF(box.x, box.y - shift));
    const double caretWidth = text.caretWidth();
    double cx = caretLine.isValid() ? caretLine.cursorToX(caretIndex) : 0;
    // With a box 100 wide and a caret 2 wide, x 99 becomes 98. A box no wider than the caret skips
    // this, as std::clamp needs its upper bound not below its lower.
    if (box.w > caretWidth) cx = std::clamp(cx, 0.0, box.w - caretWidth);
    p.fillRect(QRectF(box.x + cx, box.y + lineTop - shift, caretWidth, lineHeight), color);
    p.restore();
}

}  // namespace

// Rounds to the nearest whole pixel, 13.5 to 14, and keeps at least 1 because Qt rejects a pixel
// size of 0.
QFont fontOf(const ui::TextStyle& style, double size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(style.bold);
    return font;
}

// The last stop is the text's length, which byteAt maps to the byte length. For an "a" and a
// two-byte letter, stops 0, 1, 2 become bytes 0, 1, 3; empty text gives just 0.
std::vector<std::size_t> QtTextMetrics::clusterBoundaries(std::string_view utf8) const {
    const Utf16Text t(utf8);
    std::vector<std::size_t> bytes;
    for (int stop : clusterStops(t.text)) bytes.push_back(t.byteAt[static_cast<std::size_t>(stop)]);
    return bytes;
}

ui::TextMetrics::Place QtTextMetrics::placeOf(std::string_view utf8, std::size_t byteOffset,
                                              const ui::TextStyle& style) const {
    const Utf16Text t(utf8);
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
    // The first stop at or after the index. With stops 0, 1, 3 and index 2 the candidates are 1
    // and 3, and the one whose x lies closer to the point wins, the earlier on a tie.
    const auto after = std::lower_bound(stops.begin(), stops.end(), near);
    int stop = after == stops.end() ? stops.back() : *after;
    if (after != stops.begin() && (after == stops.end() || *after != near)) {
        const int before = *(after - 1);
        if (after == stops.end() || std::abs(line.line.cursorToX(before) - x) <= std::abs(line.line.cursorToX(stop) - x))
            stop = before;
    }
    return t.byteAt[static_cast<std::size_t>(stop)];
}

// Needs the current caret and box size because they decide how far the lines are moved up. With a
// shift of 6, a point at y 10 is looked up at 16 in the layout.
std::size_t QtTextMetrics::boundaryNearestIn(std::string_view utf8, std::size_t caret, double x, double y,
                                             const ui::TextStyle& style, double width, double height) const {
    const Utf16Text t(utf8);
    const EditLines e = editLines(t, t.indexOf(caret), style, width, height);
    if (e.layout->lineCount() == 0) return 0;
    // The line under the point, the first or last beyond them.
    QTextLine line = e.layout->lineAt(0);
    for (int i = 0; i < e.layout->lineCount(); ++i)
        if (e.layout->lineAt(i).y() <= y + e.shift) line = e.layout->lineAt(i);
    const int near = line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    // The cluster boundary at or before it on that line, or the next one when nearer.
    const std::vector<int> stops = clusterStops(t.text);
    auto after = std::lower_bound(stops.begin(), stops.end(), near);
    int stop = after == stops.end() ? stops.back() : *after;
    if (after != stops.begin() && (after == stops.end() || *after != near)) {
        const int before = *(after - 1);
        // A stop on another line has no meaningful x on this one, so it must not win by distance.
        // For a line starting at 10 with length 5, stops 10 to 15 count as on it.
        const bool beforeOnLine = before >= line.textStart();
        const bool stopOnLine = stop <= line.textStart() + line.textLength();
        if (beforeOnLine && (!stopOnLine || std::abs(line.cursorToX(before) - x) <= std::abs(line.cursorToX(stop) - x)))
            stop = before;
    }
    return t.byteAt[static_cast<std::size_t>(stop)];
}

double QtTextMetrics::wrappedHeight(std::string_view utf8, double width, const ui::TextStyle& style,
                                    double most) const {
    return qt::wrappedHeight(QString::fromStdString(std::string(utf8)), fontOf(style, style.size), width, most);
}

// An offset inside a character gives the index of the next one. For a four-byte emoji and an "a",
// byteAt is 0, 0, 4, 5: offset 2 gives index 2.
int utf16Index(std::string_view utf8, std::size_t byteOffset) { return Utf16Text(utf8).indexOf(byteOffset); }

// Clamped because an input method's replacement range may reach beyond the text. An index between
// two surrogates gives the start of their character, as both units carry the same byte offset.
std::size_t utf8Offset(std::string_view utf8, int utf16Index) {
    const Utf16Text t(utf8);
    return t.byteAt[static_cast<std::size_t>(std::clamp(utf16Index, 0, static_cast<int>(t.text.size())))];
}

// The order matters: the second test takes the focused inputs the first leaves, so a password
// field that wraps is still edited on one line. Without focus, an input is painted by its fit
// rule.
void paintText(QPainter& painter, const ui::TextNode& text, const QColor& color, bool focused) {
    if (focused && text.input() && text.style().wrap && !text.password())
        paintEditLines(painter, text, color);
    else if (focused && text.input())
        paintEditLine(painter, text, color);
    else if (text.fit() == ui::Fit::None)
        paintAsStyled(painter, text, color);
    else
        paintFitted(painter, text, color);
}

}  // namespace hb::qt
