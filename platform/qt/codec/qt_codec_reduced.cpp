// The reduced decode: a JPEG is decoded by libjpeg-turbo at the eighth
// scale that covers the size asked and shrunk the rest of the way, into the
// picture's own RGBA rows (qt_jpeg.hpp); other pictures go through Qt's
// reader with the size asked.
#include <QBuffer>
#include <QImageReader>

#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"

namespace hb::qt {

std::optional<image::Image> QtCodec::decodeToFit(const image::Bytes& bytes, int maxW, int maxH) const {
    if (bytes.empty() || maxW <= 0 || maxH <= 0) return std::nullopt;
    image::Size natural;
    if (std::optional<image::Image> fitted = decodeJpegToFit(bytes, maxW, maxH, natural)) return fitted;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isEmpty()) return std::nullopt;
    if (size.width() > maxW || size.height() > maxH) {
        const image::Size to = image::fitInside(size.width(), size.height(), maxW, maxH);
        reader.setScaledSize(QSize(to.width, to.height));
    }
    const QImage decoded = reader.read();
    if (decoded.isNull()) return std::nullopt;
    return fromQImage(decoded);
}

}  // namespace hb::qt
