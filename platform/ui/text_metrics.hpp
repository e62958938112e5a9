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
    // The x of each cluster boundary of utf8 laid out as one line in the
    // style's font, in the text's units from the line's start: as many values
    // as clusterBoundaries(utf8) has, the last one the line's width. Line
    // breaks count as spaces.
    virtual std::vector<double> boundaryPositions(std::string_view utf8, const TextStyle& style) const = 0;
};

// Clusters: a code point with the combining marks, variation selectors,
// emoji modifiers and tags that follow it, joined to the next by a zero-width
// joiner; regional indicators in pairs. Every cluster is 0.55 of the font
// size wide.
const TextMetrics& fallbackTextMetrics();

}  // namespace hb::ui
