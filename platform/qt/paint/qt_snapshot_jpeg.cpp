// The JPEG export of a snapshot: painted band after band from the top on the
// caller's thread while threads of their own encode the rows already painted
// and another writes the file, so that painting, encoding and writing overlap.
#include <algorithm>

#include "platform/device/private_files.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/paint/qt_renderer.hpp"

namespace hb::qt {

namespace {

// Whole rows of JPEG blocks (16 at 4:2:0): a small first band so that the
// encoders start soon, then bands many enough rows high that a band's walk
// of the tree costs little beside its painting.
constexpr int kFirstBandRows = 64;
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
    bool encoded = false;
    {
        JpegBehindRows jpeg(pixels, stride, width, height, quality, qRgbLayout(), sink);
        for (int top = 0, rows = 0; top < height; top += rows) {
            rows = std::min(top == 0 ? kFirstBandRows : kBandRows, height - top);
            QImage band(pixels + static_cast<std::size_t>(top) * stride, width, rows, jpegCanvas_.bytesPerLine(),
                        QImage::Format_RGB32);
            paintSnapshot(node, scale, band, true, top);
            jpeg.rowsDone(top + rows);
        }
        encoded = jpeg.finish();
    }
    return out.close() && encoded;
}

}  // namespace hb::qt
