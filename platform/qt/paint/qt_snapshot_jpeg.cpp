// The JPEG export of a snapshot: painted band after band from the top and
// each band encoded row by row on the caller's thread, while a thread of the
// file's own writes the bytes, so that writing overlaps the rest.
#include <algorithm>

#include "platform/device/private_files.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/paint/qt_renderer.hpp"

namespace hb::qt {

namespace {

// Bands many rows high, so that a band's walk of the tree costs little beside
// its painting, and few enough that a band is still in the cache when encoded.
constexpr int kBandRows = 128;
// The disk is asked to take the file every so many bytes while the encoding
// goes on, so that the sync that makes it durable has less left to wait for.
constexpr std::size_t kWriteBackBytes = 128 * 1024;

}  // namespace

bool QtRenderer::writeSnapshotJpeg(const ui::Node& node, double scale, int width, int height, int quality,
                                   const image::ImageCodec&, const std::filesystem::path& file) const {
    const QSize size = snapshotSize(node, scale);
    if (size.isEmpty() || size != QSize(width, height)) return false;
    if (jpegCanvas_.size() != size) jpegCanvas_ = QImage(size, QImage::Format_RGB32);
    if (jpegCanvas_.isNull()) return false;
    device::files::FileWriter out(file, kWriteBackBytes);
    if (!out.ok()) return false;
    auto sink = [&out](const std::uint8_t* bytes, std::size_t n) {
        return out.write({reinterpret_cast<const char*>(bytes), n});
    };
    std::uint8_t* pixels = jpegCanvas_.bits();
    const auto stride = static_cast<std::size_t>(jpegCanvas_.bytesPerLine());
    JpegEncoder jpeg(width, height, quality, qRgbLayout(), sink);
    bool encoded = true;
    for (int top = 0, rows = 0; encoded && top < height; top += rows) {
        rows = std::min(kBandRows, height - top);
        std::uint8_t* first = pixels + static_cast<std::size_t>(top) * stride;
        QImage band(first, width, rows, jpegCanvas_.bytesPerLine(), QImage::Format_RGB32);
        paintSnapshot(node, scale, band, true, top);
        encoded = jpeg.writeRows(first, stride, rows);
    }
    encoded = jpeg.finish() && encoded;
    return out.close() && encoded;
}

}  // namespace hb::qt
