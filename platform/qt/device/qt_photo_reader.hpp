#pragma once
// Reading a picked photo at the size it is wanted at, through the codec's
// reduced decode: a JPEG is read by libjpeg-turbo straight at an eighth scale
// that still covers the size, so a 12-megapixel photo wanted at 1500 x 1125
// is never held whole; whatever is left over is scaled smoothly. The photo's
// orientation mark is not applied.
#include <optional>

#include "platform/device/folder_photo_library.hpp"
#include "platform/image/image.hpp"

namespace hb::qt {

// The largest size of the picture's proportions inside width x height (as
// image::fitInside), or nullopt when the bytes are no picture.
std::optional<image::Image> readPhotoFitting(const image::ImageCodec& codec, const image::Bytes& bytes, int width,
                                             int height);

// The reader for FolderPhotoLibrary::useReader; `codec` must outlive it.
device::FolderPhotoLibrary::Reader photoReader(const image::ImageCodec& codec);

}  // namespace hb::qt
