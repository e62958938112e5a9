/*
 * Moves pictures between tightly packed RGBA bytes and QImage, and builds decoding, PNG writing
 * and scaling on that pair of conversions. Outgoing pixels are wrapped by viewAsQImage without a
 * copy; results come back through fromQImage, which owns its bytes. JPEG writing bypasses QImage
 * and feeds the rows to JpegEncoder. Failures show as an empty result or nullopt.
 */
#include "platform/qt/codec/qt_codec.hpp"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

#include "platform/qt/codec/qt_jpeg.hpp"

namespace hb::qt {

namespace {

// A picture with all the pixels its size asks for.
bool whole(const image::Image& image) {
    // Widened before multiplying, so a large picture's byte count does not overflow int. QImage is
    // given a bare pointer and no length, so a short buffer has to be refused before it is
    // wrapped.
    return !image.empty() && image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// PNG through Qt's writer.
image::Bytes encodePngOf(const QImage& source) {
    if (source.isNull()) return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(source)) return {};
    return image::Bytes(out.begin(), out.end());
}

}  // namespace

QImage viewAsQImage(const image::Image& image) {
    if (!whole(image)) return {};
    // The const pointer makes Qt treat the pixels as read-only: a write through the QImage
    // detaches to a copy first. The stride is stated because the rows are packed.
    return QImage(image.rgba.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
}

// The copy cuts the tie to the picture's buffer, so the result may outlive it.
QImage toQImage(const image::Image& image) { return viewAsQImage(image).copy(); }

image::Image fromQImage(const QImage& source) {
    image::Image out;
    if (source.isNull()) return out;
    if (source.format() == QImage::Format_RGB32) {
        // Opaque: each 0xffRRGGBB word to its bytes, without a converted copy first.
        out.width = source.width();
        out.height = source.height();
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        std::uint8_t* to = out.rgba.data();
        for (int y = 0; y < out.height; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < out.width; ++x, to += 4) {
                to[0] = static_cast<std::uint8_t>(qRed(from[x]));
                to[1] = static_cast<std::uint8_t>(qGreen(from[x]));
                to[2] = static_cast<std::uint8_t>(qBlue(from[x]));
                to[3] = 255;
            }
        }
        return out;
    }
    // Also turns premultiplied colours back into straight alpha, and is null if Qt can't allocate
    // the converted picture.
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    out.width = rgba.width();
    out.height = rgba.height();
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * out.height);
    // Row by row, since a QImage may have a stride wider than its pixels while image::Image has
    // none.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * y, rgba.constScanLine(y), row);
    return out;
}

std::optional<image::Image> QtCodec::decode(const image::Bytes& bytes) const {
    if (bytes.empty()) return std::nullopt;
    QImage decoded;
    if (!decoded.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    if (decoded.isNull()) return std::nullopt;
    return fromQImage(decoded);
}

std::optional<image::Size> QtCodec::pictureSize(const image::Bytes& bytes) const {
    if (bytes.empty()) return std::nullopt;
    // Wraps the bytes without copying; they have to outlive the buffer and reader, which end with
    // this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return std::nullopt;
    const QSize size = reader.size();
    // A format whose handler can't tell the size gives an invalid QSize, which counts as empty
    // too.
    if (size.isEmpty()) return std::nullopt;
    return image::Size{size.width(), size.height()};
}

image::Bytes QtCodec::encodeJpeg(const image::Image& image, int quality) const {
    if (!whole(image)) return {};
    image::Bytes out;
    // The encoder is declared after the vector its sink appends to, so it is destroyed first. Rgbx
    // makes it skip the alpha byte.
    JpegEncoder encoder(image.width, image.height, quality, PixelLayout::Rgbx,
                        [&out](const std::uint8_t* bytes, std::size_t size) {
                            out.insert(out.end(), bytes, bytes + size);
                            return true;
                        });
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Bytes gathered before a failure are dropped, so a caller gets a finished JPEG or nothing.
    if (!encoder.writeRows(image.rgba.data(), stride, image.height) || !encoder.finish()) return {};
    return out;
}

// An incomplete picture becomes a null view, which encodePngOf turns into empty bytes.
image::Bytes QtCodec::encodePng(const image::Image& image) const { return encodePngOf(viewAsQImage(image)); }

image::Image QtCodec::scaled(const image::Image& image, int w, int h) const {
    if (image.empty() || w <= 0 || h <= 0) return {};
    // Smooth scaling may hand back another pixel format; fromQImage brings it back to straight
    // RGBA.
    return fromQImage(viewAsQImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace hb::qt
