#include "platform/qt/device/qt_photo_reader.hpp"

namespace hb::qt {

std::optional<image::Image> readPhotoFitting(const image::ImageCodec& codec, const image::Bytes& bytes, int width,
                                             int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::optional<image::Size> natural = codec.pictureSize(bytes);
    if (!natural) return std::nullopt;
    // Fitted from the photo's own size: the eighth it is read at rounds its
    // sides apart from its proportions.
    const image::Size fit = image::fitInside(natural->width, natural->height, width, height);
    if (fit.width <= 0) return std::nullopt;
    std::optional<image::Image> picture = codec.decodeToFit(bytes, fit.width, fit.height);
    if (!picture || picture->empty()) return std::nullopt;
    if (picture->width == fit.width && picture->height == fit.height) return picture;
    // A photo smaller than the box is filled up to it.
    return codec.scaled(*picture, fit.width, fit.height);
}

device::FolderPhotoLibrary::Reader photoReader(const image::ImageCodec& codec) {
    return [&codec](const image::Bytes& bytes, int width, int height) {
        return readPhotoFitting(codec, bytes, width, height);
    };
}

}  // namespace hb::qt
