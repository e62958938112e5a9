// The reduced decode: a JPEG is decoded by libjpeg-turbo at the eighth of its
// size that still covers the size asked (qt_jpeg.hpp); other pictures go
// through Qt's reader with the size asked. The rest is a smooth scale of the
// smaller picture.
#include <QBuffer>
#include <QImageReader>

#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"

namespace hb::qt {

std::optional<image::Image> QtCodec::decodeToFit(const image::Bytes& bytes, int maxW, int maxH) const {
    if (bytes.empty() || maxW <= 0 || maxH <= 0) return std::nullopt;
    // A JPEG: decoded at the eighth that covers the size, in the format Qt
    // scales without converting, so that only it and its scaled copy ever
    // lie in memory together.
    image::Size natural;
    if (QImage reduced = decodeJpegAtEighths(bytes, maxW, maxH, natural); !reduced.isNull()) {
        if (natural.width > maxW || natural.height > maxH) {
            const image::Size to = image::fitInside(natural.width, natural.height, maxW, maxH);
            if (to.width != reduced.width() || to.height != reduced.height())
                reduced = reduced.scaled(to.width, to.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return fromQImage(reduced);
    }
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
