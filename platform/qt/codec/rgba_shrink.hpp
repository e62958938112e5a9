#pragma once
// The last step of a reduced decode: opaque RGBA rows shrunk by at most half
// (a JPEG read at the eighth that covers the size leaves no more) to an exact
// size, as the rows come out of the decoder: only the two source rows the
// next output row mixes are kept, never the reduced picture whole.
// Bilinear: at those ratios its two taps per side reach every source pixel,
// so it keeps the picture as an area average would, in one pass on the
// caller's thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hb::qt {

class RowShrinker {
public:
    // `to` holds toW * toH pixels, rows toW * 4 bytes apart; every side at least 1.
    RowShrinker(int fromW, int fromH, std::uint8_t* to, int toW, int toH);

    // Where the next source row (fromW * 4 bytes) is to be written.
    std::uint8_t* nextRow();
    // That row is written: the output rows it completes are made.
    void rowDone();

    struct Tap {
        int first;             // the first of the two source samples
        std::uint32_t weight;  // the second one's, in 256ths
    };

private:
    void makeRow(int y);

    int fromW_, fromH_, toW_, toH_;
    std::uint8_t* to_;
    std::vector<Tap> across_, down_;
    std::vector<std::uint16_t> pairs_;   // the sixteen weights of each two output pixels
    std::vector<std::uint8_t> rows_[2];  // source rows r - 1 and r, by r % 2
    std::vector<std::uint8_t> line_;     // the two mixed, one pixel longer
    int taken_ = 0, made_ = 0;
};

}  // namespace hb::qt
