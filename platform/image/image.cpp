/*
 * Builds plain pictures, works out proportional sizes, and gives codecs fallbacks that decode the
 * whole picture first.
 */
#include "platform/image/image.hpp"

#include <algorithm>
#include <cmath>

namespace hb::image {

Image Image::filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Image img;
    img.width = std::max(0, w);
    img.height = std::max(0, h);
    // The cast comes first so that the product is taken in size_t: 30000 x 30000 x 4 would
    // overflow an int.
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

std::optional<Size> ImageCodec::pictureSize(const Bytes& bytes) const {
    const std::optional<Image> picture = decode(bytes);
    if (!picture || picture->empty()) return std::nullopt;
    return Size{picture->width, picture->height};
}

std::optional<Image> ImageCodec::decodeToFit(const Bytes& bytes, int maxW, int maxH) const {
    std::optional<Image> picture = decode(bytes);
    if (!picture || picture->empty()) return std::nullopt;
    // Returned as it is, since fitInside() alone would enlarge a small picture.
    if (picture->width <= maxW && picture->height <= maxH) return picture;
    const Size to = fitInside(picture->width, picture->height, maxW, maxH);
    if (to.width <= 0) return std::nullopt;
    return scaled(*picture, to.width, to.height);
}

Size fitInside(int w, int h, int maxW, int maxH) {
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return {0, 0};
    // The tighter side sets the scale: 4000 x 3000 in 1000 x 1000 gives 0.25, so 1000 x 750. A
    // side that rounds to 0 is raised to 1.
    const double s = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
    return {std::max(1, static_cast<int>(std::lround(w * s))), std::max(1, static_cast<int>(std::lround(h * s)))};
}

}  // namespace hb::image
