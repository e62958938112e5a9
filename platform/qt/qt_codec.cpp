#include "platform/qt/qt_codec.hpp"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

namespace hb::qt {

namespace {

image::Bytes encode(const image::Image& picture, const char* format, int quality) {
    if (picture.empty()) return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(std::clamp(quality, 0, 100));
    // JPEG takes no alpha; hand it the colour channels directly.
    const QImage source = std::strcmp(format, "jpeg") == 0
                              ? viewAsQImage(picture).convertToFormat(QImage::Format_RGB888)
                              : viewAsQImage(picture);
    if (!writer.write(source)) return {};
    return image::Bytes(out.begin(), out.end());
}

}  // namespace

QImage viewAsQImage(const image::Image& image) {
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

image::Bytes QtCodec::encodeJpeg(const image::Image& image, int quality) const {
    return encode(image, "jpeg", quality);
}

image::Bytes QtCodec::encodePng(const image::Image& image) const { return encode(image, "png", -1); }

image::Image QtCodec::scaled(const image::Image& image, int w, int h) const {
    if (image.empty() || w <= 0 || h <= 0) return {};
    return fromQImage(viewAsQImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace hb::qt
