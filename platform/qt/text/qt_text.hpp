#pragma once
// Text in the Qt front end: the fonts, the exact measurement the display
// list's editing asks for, the fitting rules and the painting of text nodes.
//
// - Type is DejaVu Sans at a whole pixel size of the text's units. Emoji are
//   drawn from the colour emoji font (Noto Color Emoji); any other character
//   DejaVu lacks comes from the fonts fontconfig offers for its script.
// - Fit::None: laid out from the top of the box, each paragraph on one line
//   unless the style wraps at the box width; never shrunk, cut or clipped.
// - The fitted rules (see ui::Fit) are measured with QTextLayout at the
//   sizes they try, from the style's size down to the node's minimum size
//   (rounded up to a whole pixel), and painted clipped to the box.
// - The focused input field shows one line at its style's size with the caret
//   (1/14 of the size wide, at least 1), scrolled so that the caret stays in
//   the box (TextNode::editLineOffset); the line sits at the top of the box,
//   or in its middle when the field's rule is ShrinkThenEllipsis, as it does
//   unfocused. It is clipped to the box. A selected text stands on a band
//   of its own colour. A multi-line field (its style wraps) shows its lines
//   wrapped as unfocused, each break starting a line, moved up so that the
//   caret's line stays in the box.
// Needs a QGuiApplication.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QStringList>

#include "platform/ui/node.hpp"
#include "platform/ui/text_metrics.hpp"

namespace hb::qt {

QFont fontOf(const ui::TextStyle& style, double size);

class QtTextMetrics final : public ui::TextMetrics {
public:
    std::vector<std::size_t> clusterBoundaries(std::string_view utf8) const override;
    Place placeOf(std::string_view utf8, std::size_t byteOffset, const ui::TextStyle& style) const override;
    std::size_t boundaryNearest(std::string_view utf8, double x, const ui::TextStyle& style) const override;
    std::size_t boundaryNearestIn(std::string_view utf8, std::size_t caret, double x, double y,
                                  const ui::TextStyle& style, double width, double height) const override;
    double wrappedHeight(std::string_view utf8, double width, const ui::TextStyle& style, double most) const override;
};

// Between offsets into stored UTF-8 and Qt's UTF-16 indices of the same text.
int utf16Index(std::string_view utf8, std::size_t byteOffset);
std::size_t utf8Offset(std::string_view utf8, int utf16Index);

// What a fitted text node shows: the font size chosen (text units), its lines
// as painted (an ellipsis included), and whether the text was cut short.
struct TextFit {
    double size = 0;
    QStringList lines;
    bool cut = false;
};
// For a node whose rule is not Fit::None.
TextFit fitText(const ui::TextNode& text);
// How tall the text's lines stand wrapped at `width` in the font, as
// fitText lays them out in a box `most` tall; past `most` when they do not fit it.
double wrappedHeight(const QString& text, const QFont& font, double width, double most);

// Paints the node in the painter's current transform (the node's units).
void paintText(QPainter& painter, const ui::TextNode& text, const QColor& color, bool focused);

}  // namespace hb::qt
