#pragma once
// What the display list asks of the front end about text: where the
// user-perceived characters (grapheme clusters) of a UTF-8 string begin, and
// where their edges fall on one unbroken line. The Qt front end answers
// exactly (QTextBoundaryFinder, QTextLayout); the fallback answers without a
// font, for a display list that runs without a front end.
//
// Both answers are about the same boundaries: byte offsets into the string,
// the first 0 and the last the string's size; a malformed byte is a cluster of
// its own.
#include <cstddef>
#include <string_view>
#include <vector>

namespace hb::ui {

struct TextStyle;

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual std::vector<std::size_t> clusterBoundaries(std::string_view utf8) const = 0;

    // On utf8 laid out as one line in the style's font (line breaks count as
    // spaces), in the text's units from the line's start:
    struct Place {
        double x = 0;          // where the cluster boundary stands
        double lineWidth = 0;  // the whole line's width
    };
    // the boundary at the byte offset (a cluster boundary);
    virtual Place placeOf(std::string_view utf8, std::size_t byteOffset, const TextStyle& style) const = 0;
    // the byte offset of the cluster boundary nearest to x.
    virtual std::size_t boundaryNearest(std::string_view utf8, double x, const TextStyle& style) const = 0;

    // On utf8 as a multi-line field shows it while edited: wrapped at
    // `width`, each line break starting a line, the lines moved up so that
    // the line of the boundary `caret` stays within `height`. The byte offset
    // of the cluster boundary nearest to (x, y) from the box's corner. This
    // base reads the text as one line.
    virtual std::size_t boundaryNearestIn(std::string_view utf8, std::size_t caret, double x, double y,
                                          const TextStyle& style, double width, double height) const {
        (void)caret, (void)y, (void)width, (void)height;
        return boundaryNearest(utf8, x, style);
    }
    // How tall utf8 stands as a wrapping fitted text lays it out at the
    // style's size (Fit::WrapShrinkThenEllipsis): lines wrapped at `width`,
    // each line break starting a new one; 0 for no text. Counting stops once
    // the lines pass `most`, so a text of any length costs little.
    virtual double wrappedHeight(std::string_view utf8, double width, const TextStyle& style, double most) const = 0;
};

// Clusters: a code point with the combining marks, variation selectors,
// emoji modifiers and tags that follow it, joined to the next by a zero-width
// joiner; regional indicators in pairs. Every cluster is 0.55 of the font
// size wide, and a line 1.2 of it tall.
const TextMetrics& fallbackTextMetrics();

}  // namespace hb::ui
