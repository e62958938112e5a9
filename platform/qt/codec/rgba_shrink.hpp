#pragma once
// The last step of a reduced decode: opaque RGBA rows shrunk by less than
// half (a JPEG read at the eighth that covers the size leaves no more) to an
// exact size. Bilinear: at those ratios its two taps per side reach every
// source pixel, so it keeps the picture as an area average would, in one
// pass on the caller's thread.
#include <cstddef>
#include <cstdint>

namespace hb::qt {

// `to` holds toW * toH pixels, rows toW * 4 bytes apart; every side at least 1.
void shrinkRgba(const std::uint8_t* from, int fromW, int fromH, std::size_t fromStride, std::uint8_t* to, int toW,
                int toH);

}  // namespace hb::qt
