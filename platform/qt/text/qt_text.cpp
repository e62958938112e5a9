#include "platform/qt/text/qt_text.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "platform/qt/text/qt_layout_cache.hpp"
#include "platform/qt/text/qt_text_layout.hpp"

namespace hb::qt {
namespace {

QRectF qrect(const ui::Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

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
        const LaidOutText& line = laidOut(shown, font, false, text.style().align, box.w);
        const double height = line.layout->lineCount() > 0 ? line.layout->lineAt(0).height() : 0;
        if (text.fit() == ui::Fit::ShrinkThenEllipsis) y = (box.h - height) / 2;
        line.layout->draw(&p, QPointF(box.x, box.y + y));
        y += height;
    }
    p.restore();
}

void paintEditLine(QPainter& p, const ui::TextNode& text, const QColor& color) {
    const ui::Rect& box = text.box();
    const Utf16Text shown(text.displayText());
    OneLine line = oneLine(flattened(shown.text), fontOf(text.style(), text.style().size));
    const bool masked = text.password() && text.holdsUserEntry();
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
    double cx = offset + caretX;
    // After right-aligned text the caret would fall just outside the box.
    if (box.w > caretWidth) cx = std::clamp(cx, 0.0, box.w - caretWidth);
    p.fillRect(QRectF(box.x + cx, box.y + y, caretWidth, line.height), color);
    p.restore();
}

}  // namespace

QFont fontOf(const ui::TextStyle& style, double size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(style.bold);
    return font;
}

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
    const auto after = std::lower_bound(stops.begin(), stops.end(), near);
    int stop = after == stops.end() ? stops.back() : *after;
    if (after != stops.begin() && (after == stops.end() || *after != near)) {
        const int before = *(after - 1);
        if (after == stops.end() || std::abs(line.line.cursorToX(before) - x) <= std::abs(line.line.cursorToX(stop) - x))
            stop = before;
    }
    return t.byteAt[static_cast<std::size_t>(stop)];
}

double QtTextMetrics::wrappedHeight(std::string_view utf8, double width, const ui::TextStyle& style,
                                    double most) const {
    return qt::wrappedHeight(QString::fromStdString(std::string(utf8)), fontOf(style, style.size), width, most);
}

int utf16Index(std::string_view utf8, std::size_t byteOffset) { return Utf16Text(utf8).indexOf(byteOffset); }

std::size_t utf8Offset(std::string_view utf8, int utf16Index) {
    const Utf16Text t(utf8);
    return t.byteAt[static_cast<std::size_t>(std::clamp(utf16Index, 0, static_cast<int>(t.text.size())))];
}

void paintText(QPainter& painter, const ui::TextNode& text, const QColor& color, bool focused) {
    if (focused && text.input())
        paintEditLine(painter, text, color);
    else if (text.fit() == ui::Fit::None)
        paintAsStyled(painter, text, color);
    else
        paintFitted(painter, text, color);
}

}  // namespace hb::qt
