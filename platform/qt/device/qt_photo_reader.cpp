#include "platform/qt/device/qt_photo_reader.hpp"

// jpeglib.h needs the definitions of stdio.h first.
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>

namespace hb::qt {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }
void silent(j_common_ptr) {}

bool looksLikeJpeg(const image::Bytes& bytes) { return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

// The decode itself, apart so that nothing with a destructor lives in the
// frame that longjmp leaves.
bool decodeScaled(const image::Bytes& bytes, int width, int height, image::Image& out, image::Size& fit) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    errors.pub.output_message = silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const image::Size want = image::fitInside(static_cast<int>(cinfo.image_width),
                                              static_cast<int>(cinfo.image_height), width, height);
    fit = want;
    if (want.width <= 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The smallest eighth that still covers the size wanted on both sides.
    cinfo.scale_denom = 8;
    cinfo.scale_num = 8;
    for (unsigned n = 1; n <= 8; ++n) {
        if (cinfo.image_width * n / 8 >= static_cast<unsigned>(want.width) &&
            cinfo.image_height * n / 8 >= static_cast<unsigned>(want.height)) {
            cinfo.scale_num = n;
            break;
        }
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(stride * static_cast<std::size_t>(out.height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

std::optional<image::Image> readPhotoFitting(const image::ImageCodec& codec, const image::Bytes& bytes, int width,
                                             int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    std::optional<image::Image> picture;
    // The fit of the photo's own size: the eighth it is read at rounds its
    // sides apart from its proportions.
    std::optional<image::Size> fit;
    if (looksLikeJpeg(bytes)) {
        image::Image decoded;
        image::Size jpegFit;
        if (decodeScaled(bytes, width, height, decoded, jpegFit)) picture = std::move(decoded), fit = jpegFit;
    }
    if (!picture) picture = codec.decode(bytes);
    if (!picture || picture->empty()) return std::nullopt;
    const image::Size size = fit ? *fit : image::fitInside(picture->width, picture->height, width, height);
    if (size.width == picture->width && size.height == picture->height) return picture;
    return codec.scaled(*picture, size.width, size.height);
}

device::FolderPhotoLibrary::Reader photoReader(const image::ImageCodec& codec) {
    return [&codec](const image::Bytes& bytes, int width, int height) {
        return readPhotoFitting(codec, bytes, width, height);
    };
}

}  // namespace hb::qt
