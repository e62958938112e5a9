/*
 * Moves pictures between image::Image, QImage and encoded bytes. Encoding wraps the picture's own
 * pixels in a QImage without copying them and writes through an in-memory buffer, while decoding
 * and scaling end in fromQImage, which copies into tightly packed RGBA. Failure shows in the
 * result alone: no bytes, an empty image or nullopt.
 */
#include "platform/qt/qt_codec.hpp"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace hb::qt {

namespace {

bool write(const QImage& source, const char* format, int quality, QIODevice& device) {
    if (source.isNull()) return false;
    QImageWriter writer(&device, format);
    // A negative quality leaves the writer's default in place; encodePng passes -1 for that.
    if (quality >= 0) writer.setQuality(std::clamp(quality, 0, 100));
    return writer.write(source);
}

// JPEG goes through writeJpeg, other formats as they are.
image::Bytes encode(const QImage& source, const char* format, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = std::string_view(format) == "jpeg";
    if (!(jpeg ? writeJpeg(source, quality, buffer) : write(source, format, quality, buffer))) return {};
    return image::Bytes(out.begin(), out.end());
}

}  // namespace

// Pictures from viewAsQImage are RGBA8888, so encodeJpeg takes the converting branch. A null image
// has no valid format and fails there too.
bool writeJpeg(const QImage& image, int quality, QIODevice& device) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return write(image, "jpeg", quality, device);
    // JPEG takes no alpha; hand it the colour channels directly.
    default: return !image.isNull() && write(image.convertToFormat(QImage::Format_RGB888), "jpeg", quality, device);
    }
}

// The result borrows the pixels: `image` must outlive it and keep its buffer unchanged. toQImage
// makes the deep copy for longer use.
QImage viewAsQImage(const image::Image& image) {
    // QImage would read past a short buffer: 10 x 5 pixels need 200 bytes. The cast comes first so
    // that the product is not computed in int.
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    return QImage(image.rgba.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
}

QImage toQImage(const image::Image& image) { return viewAsQImage(image).copy(); }

image::Image fromQImage(const QImage& source) {
    image::Image out;
    if (source.isNull()) return out;
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    out.width = rgba.width();
    out.height = rgba.height();
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * out.height);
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
    // fromRawData does not copy, so `bytes` has to stay alive while the reader works, as it does
    // within this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return std::nullopt;
    const QSize size = reader.size();
    // An unknown size comes back as -1 x -1, which counts as empty. The picture itself is never
    // read here.
    if (size.isEmpty()) return std::nullopt;
    return image::Size{size.width(), size.height()};
}

image::Bytes QtCodec::encodeJpeg(const image::Image& image, int quality) const {
    return encode(viewAsQImage(image), "jpeg", quality);
}

image::Bytes QtCodec::encodePng(const image::Image& image) const { return encode(viewAsQImage(image), "png", -1); }

image::Image QtCodec::scaled(const image::Image& image, int w, int h) const {
    // Proportions are not kept: 100 x 50 scaled to 40 x 40 is exactly 40 x 40.
    if (image.empty() || w <= 0 || h <= 0) return {};
    return fromQImage(viewAsQImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace hb::qt
