#pragma once
// A decoded picture (RGBA, 8 bits per channel, rows top to bottom) and the
// codec that turns bytes into pictures and back. The codec is implemented by
// the front end (platform/qt); nothing else decodes or encodes pictures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hb::image {

using Bytes = std::vector<std::uint8_t>;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    static Image filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
};

using ImagePtr = std::shared_ptr<const Image>;

struct Size {
    int width = 0;
    int height = 0;
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // JPEG, PNG and whatever else the front end reads; nullopt when the bytes are no picture.
    virtual std::optional<Image> decode(const Bytes& bytes) const = 0;
    // The size the picture's header gives, its pixels left undecoded where the
    // format allows; nullopt when the bytes are no picture. This base decodes.
    virtual std::optional<Size> pictureSize(const Bytes& bytes) const;
    // The picture scaled down to the largest size of its proportions inside
    // maxW x maxH (never enlarged), decoded at a reduced scale where the format
    // allows, so a camera photo never lies whole in memory. This base decodes
    // whole and scales.
    virtual std::optional<Image> decodeToFit(const Bytes& bytes, int maxW, int maxH) const;
    // quality 0..100
    virtual Bytes encodeJpeg(const Image& image, int quality) const = 0;
    virtual Bytes encodePng(const Image& image) const = 0;
    // Smooth scaling to exactly w x h (callers keep the proportions themselves).
    virtual Image scaled(const Image& image, int w, int h) const = 0;
};

// The largest size of proportions w:h that fits inside maxW x maxH: what a
// photo load "filled without crop" comes out as.
Size fitInside(int w, int h, int maxW, int maxH);

}  // namespace hb::image
