// The reduced decode: Qt's JPEG reader hands a scaled size to libjpeg-turbo,
// which decodes at 1/2, 1/4 or 1/8 of the size where that is still larger,
// and the rest is a smooth scale of the smaller picture.
#include <QBuffer>
#include <QImageReader>

#include "platform/qt/codec/qt_codec.hpp"

namespace hb::qt {

std::optional<image::Image> QtCodec::decodeToFit(const image::Bytes& bytes, int maxW, int maxH) const {
    if (bytes.empty() || maxW <= 0 || maxH <= 0) return std::nullopt;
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
