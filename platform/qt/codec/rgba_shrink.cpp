#include "platform/qt/codec/rgba_shrink.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace hb::qt {
namespace {

using Tap = RowShrinker::Tap;

// Where output sample i of `to` samples takes its two source samples, pixel
// centres on pixel centres.
std::vector<Tap> tapsFor(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = std::min(static_cast<int>(at), std::max(0, from - 2));
        const auto weight = static_cast<std::uint32_t>(std::clamp((at - first) * 256 + 0.5, 0.0, 256.0));
        taps[static_cast<std::size_t>(i)] = {first, weight};
    }
    return taps;
}

// Sixteen bytes at a time as 16-bit lanes, in multiplies and shifts any
// processor's vectors have.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

// Each byte of a and b mixed, b weighted `w` 256ths.
void mixRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* to, std::size_t bytes, std::uint16_t w) {
    const auto v = static_cast<std::uint16_t>(256 - w);
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes16 x, y;
        std::memcpy(&x, a + i, 16);
        std::memcpy(&y, b + i, 16);
        const Lanes16 mixed = (__builtin_convertvector(x, Lanes16) * v + __builtin_convertvector(y, Lanes16) * w + 128) >> 8;
        const Bytes16 out = __builtin_convertvector(mixed, Bytes16);
        std::memcpy(to + i, &out, 16);
    }
    for (; i < bytes; ++i) to[i] = static_cast<std::uint8_t>((a[i] * v + b[i] * w + 128) >> 8);
}

using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

// Two output pixels of one mixed line: each from the pixel its tap names and
// the next one, read together as 8 bytes; `w` holds the four weights of each
// of the four pixels read.
void mixPair(const std::uint8_t* line, const Tap& first, const Tap& second, const std::uint16_t* weights,
             std::uint8_t* to) {
    Lanes16 w;
    std::memcpy(&w, weights, sizeof w);
    Bytes16 pixels;
    std::memcpy(&pixels, line + static_cast<std::size_t>(first.first) * 4, 8);
    Bytes8 more;
    std::memcpy(&more, line + static_cast<std::size_t>(second.first) * 4, 8);
    for (int i = 0; i < 8; ++i) pixels[8 + i] = more[i];
    const Lanes16 weighted = __builtin_convertvector(pixels, Lanes16) * w;
    const Lanes8 sum = __builtin_shufflevector(weighted, weighted, 0, 1, 2, 3, 8, 9, 10, 11) +
                       __builtin_shufflevector(weighted, weighted, 4, 5, 6, 7, 12, 13, 14, 15);
    const Bytes8 out = __builtin_convertvector((sum + 128) >> 8, Bytes8);
    std::memcpy(to, &out, 8);
}

void pairWeights(const Tap& first, const Tap& second, std::uint16_t* w) {
    for (int i = 0; i < 4; ++i) {
        w[i] = static_cast<std::uint16_t>(256 - first.weight);
        w[4 + i] = static_cast<std::uint16_t>(first.weight);
        w[8 + i] = static_cast<std::uint16_t>(256 - second.weight);
        w[12 + i] = static_cast<std::uint16_t>(second.weight);
    }
}

}  // namespace

RowShrinker::RowShrinker(int fromW, int fromH, std::uint8_t* to, int toW, int toH)
    : fromW_(fromW),
      fromH_(fromH),
      toW_(toW),
      toH_(toH),
      to_(to),
      across_(tapsFor(fromW, toW)),
      down_(tapsFor(fromH, toH)),
      pairs_((static_cast<std::size_t>(toW) + 1) / 2 * 16),
      line_((static_cast<std::size_t>(fromW) + 1) * 4) {
    for (int x = 0; x < toW; x += 2)
        pairWeights(across_[static_cast<std::size_t>(x)], across_[static_cast<std::size_t>(std::min(x + 1, toW - 1))],
                    pairs_.data() + static_cast<std::size_t>(x / 2) * 16);
    for (auto& row : rows_) row.resize(static_cast<std::size_t>(fromW) * 4);
}

std::uint8_t* RowShrinker::nextRow() { return rows_[taken_ % 2].data(); }

void RowShrinker::rowDone() {
    ++taken_;
    // Output row y mixes source rows first and first + 1 (the same row twice
    // in a picture one row high): made once the second is in.
    while (made_ < toH_ && std::min(down_[static_cast<std::size_t>(made_)].first + 2, fromH_) <= taken_) makeRow(made_++);
}

void RowShrinker::makeRow(int y) {
    const Tap t = down_[static_cast<std::size_t>(y)];
    const std::uint8_t* a = rows_[t.first % 2].data();
    const std::uint8_t* b = fromH_ > 1 ? rows_[(t.first + 1) % 2].data() : a;
    const std::size_t rowBytes = static_cast<std::size_t>(fromW_) * 4;
    mixRows(a, b, line_.data(), rowBytes, static_cast<std::uint16_t>(t.weight));
    // The last pixel's right neighbour is itself.
    std::memcpy(line_.data() + rowBytes, line_.data() + rowBytes - 4, 4);
    std::uint8_t* out = to_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(toW_) * 4;
    for (int x = 0; x < toW_; x += 2) {
        const Tap& first = across_[static_cast<std::size_t>(x)];
        const std::uint16_t* weights = pairs_.data() + static_cast<std::size_t>(x / 2) * 16;
        if (x + 1 < toW_) {
            mixPair(line_.data(), first, across_[static_cast<std::size_t>(x) + 1], weights,
                    out + static_cast<std::size_t>(x) * 4);
            continue;
        }
        std::uint8_t last[8];
        mixPair(line_.data(), first, first, weights, last);
        std::memcpy(out + static_cast<std::size_t>(x) * 4, last, 4);
    }
}

}  // namespace hb::qt
