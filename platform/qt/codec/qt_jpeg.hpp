#pragma once
// JPEG encoding row by row with libjpeg-turbo, the library under Qt's own
// JPEG plugin, with the settings that plugin writes (baseline, 4:2:0 colour,
// 96 dpi): 4-byte pixels are read as they lie in memory, so no picture is
// converted first, and rows may be handed over while the rest of the picture
// is still being drawn. JpegEncoder takes the rows in order on the caller's
// thread and touches nothing of the application's loop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QImage>

#include "platform/image/image.hpp"

namespace hb::qt {

// Where the colour bytes of a 4-byte pixel lie; the fourth byte is left out.
enum class PixelLayout {
    Rgbx,  // RGBA8888
    Bgrx,  // QImage::Format_RGB32 / ARGB32 on a little-endian machine
};

// The longest side a JPEG frame header can hold.
constexpr int kJpegLargestSide = 65500;

// The layout of QImage's 32-bit formats on this machine.
PixelLayout qRgbLayout();

// Receives the encoded bytes in order; false stops the encoding as failed.
using JpegSink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

class JpegEncoder {
public:
    // quality is held to 0..100; a size outside 1..kJpegLargestSide fails at the first rows.
    JpegEncoder(int width, int height, int quality, PixelLayout layout, JpegSink sink);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // The next `count` rows, `stride` bytes apart; false once anything failed.
    bool writeRows(const std::uint8_t* first, std::size_t stride, int count);
    // Ends the picture: false unless every row came and every byte was taken.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The scale, in eighths, a JPEG of `natural` size is read at for `want`:
// the smallest of 1, 2, 4 and 8 eighths that covers `want` on both sides.
// libjpeg-turbo reads these four with vector code; the eighths between them
// go through plain C and cost more than reading at the next of the four and
// scaling the rest.
int jpegEighthsFor(image::Size natural, image::Size want);

// A JPEG at the largest size of its proportions inside width x height, never
// enlarged: decoded straight at jpegEighthsFor that size and shrunk the rest
// of the way (rgba_shrink.hpp), as opaque RGBA (every alpha 255), the layout
// image::Image holds and the renderer draws. Nullopt when the bytes are no
// JPEG it can read; `natural` gets the JPEG's own size. The orientation mark
// is not applied.
std::optional<image::Image> decodeJpegToFit(const image::Bytes& bytes, int width, int height, image::Size& natural);

}  // namespace hb::qt
