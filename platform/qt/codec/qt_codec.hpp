#pragma once
// Picture decoding and encoding on QImage, and the conversions between the
// application's RGBA pictures and QImage.
#include <QImage>

#include "platform/image/image.hpp"

namespace hb::qt {

// A deep copy as Format_RGBA8888 (straight alpha, as image::Image holds it).
QImage toQImage(const image::Image& image);
// A view on the picture's pixels without copying; valid while `image` lives and is unchanged.
QImage viewAsQImage(const image::Image& image);
// Any QImage, converted to straight-alpha RGBA.
image::Image fromQImage(const QImage& image);

class QtCodec final : public image::ImageCodec {
public:
    std::optional<image::Image> decode(const image::Bytes& bytes) const override;
    // Reads the header alone: a picture cut short after it still has a size.
    std::optional<image::Size> pictureSize(const image::Bytes& bytes) const override;
    // qt_codec_reduced.cpp
    std::optional<image::Image> decodeToFit(const image::Bytes& bytes, int maxW, int maxH) const override;
    // JPEG has no alpha channel: the colour channels are written as they are,
    // so a caller wanting a background composites onto it first. Encoded
    // straight from the RGBA rows (qt_jpeg.hpp).
    image::Bytes encodeJpeg(const image::Image& image, int quality) const override;
    image::Bytes encodePng(const image::Image& image) const override;
    image::Image scaled(const image::Image& image, int w, int h) const override;
};

}  // namespace hb::qt
