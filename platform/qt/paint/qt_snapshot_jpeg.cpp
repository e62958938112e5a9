// The JPEG export of a snapshot on the caller's thread: painted band after
// band from the top into a picture kept for the next export, each band
// encoded row by row while it is still in the cache, and the bytes written
// into the file as the encoder gives them.
#include <algorithm>
#include <fstream>

#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/paint/qt_renderer.hpp"

namespace hb::qt {

namespace {

// Bands many rows high, so that a band's walk of the tree costs little beside
// its painting, and few enough that a band is still in the cache when encoded.
constexpr int kBandRows = 128;
// The snapshot's own format, so that the file is the plain encoding of the
// snapshot to the byte.
constexpr QImage::Format kCanvasFormat = QImage::Format_RGBA8888_Premultiplied;

}  // namespace

bool QtRenderer::writeSnapshotJpeg(const ui::Node& node, double scale, int width, int height, int quality,
                                   const image::ImageCodec&, const std::filesystem::path& file) const {
    const QSize size = snapshotSize(node, scale);
    if (size.isEmpty() || size != QSize(width, height)) return false;
    if (jpegCanvas_.size() != size || jpegCanvas_.format() != kCanvasFormat) jpegCanvas_ = QImage(size, kCanvasFormat);
    if (jpegCanvas_.isNull()) return false;
    // Not truncated on opening: ext4 pushes such a file to the disk at its
    // close, and the library syncs the file it takes anyway.
    std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) return false;
    auto sink = [&out](const std::uint8_t* bytes, std::size_t n) {
        return static_cast<bool>(out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n)));
    };
    std::uint8_t* pixels = jpegCanvas_.bits();
    const auto stride = static_cast<std::size_t>(jpegCanvas_.bytesPerLine());
    // Premultiplied over opaque paper: the bytes are plain RGB and a fourth of 0xff.
    JpegEncoder jpeg(width, height, quality, PixelLayout::Rgbx, sink);
    bool encoded = true;
    for (int top = 0, rows = 0; encoded && top < height; top += rows) {
        rows = std::min(kBandRows, height - top);
        std::uint8_t* first = pixels + static_cast<std::size_t>(top) * stride;
        QImage band(first, width, rows, jpegCanvas_.bytesPerLine(), kCanvasFormat);
        paintSnapshot(node, scale, band, true, top);
        encoded = jpeg.writeRows(first, stride, rows);
    }
    encoded = jpeg.finish() && encoded;
    out.close();
    return !out.fail() && encoded;
}

}  // namespace hb::qt
