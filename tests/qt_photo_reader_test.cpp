// A picked photo read at the size asked for: a JPEG decoded at an eighth
// scale and finished by smooth scaling, other pictures through the codec, the
// proportions kept, and bytes that are no picture refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"

namespace {

using hb::image::Image;

TEST(PhotoReader, APhotoComesOutAtTheLargestSizeOfItsProportionsInsideTheBox) {
    const hb::qt::QtCodec codec;
    struct Case {
        const char* name;
        int w, h;
        bool png;
        int outW, outH;
    };
    const Case cases[] = {
        {"12 megapixels, an exact eighth", 4000, 3000, false, 1500, 1125},
        {"a phone's 4032 x 3024", 4032, 3024, false, 1500, 1125},
        {"portrait", 3024, 4032, false, 844, 1125},
        {"wide panorama", 6000, 1000, false, 1500, 250},
        {"smaller than the box is filled up to it", 800, 600, false, 1500, 1125},
        {"a PNG", 3000, 1500, true, 1500, 750},
        // Fitted from the photo's own size, not from the eighth it was read at.
        {"3014 x 2999, read at 1507 x 1500", 3014, 2999, false, 1131, 1125},
        {"3049 x 2700, read at 1525 x 1350", 3049, 2700, false, 1270, 1125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image photo = Image::filled(c.w, c.h, 0x40, 0x80, 0xc0);
        const auto bytes = c.png ? codec.encodePng(photo) : codec.encodeJpeg(photo, 92);
        const auto read = hb::qt::readPhotoFitting(codec, bytes, 1500, 1125);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, c.outW);
        EXPECT_EQ(read->height, c.outH);
        ASSERT_EQ(read->rgba.size(), static_cast<std::size_t>(c.outW) * c.outH * 4);
        // The colour survives (JPEG rounds a little), and the pixel is opaque.
        const std::size_t middle = (static_cast<std::size_t>(c.outH / 2) * c.outW + c.outW / 2) * 4;
        EXPECT_NEAR(read->rgba[middle], 0x40, 6);
        EXPECT_NEAR(read->rgba[middle + 2], 0xc0, 6);
        EXPECT_EQ(read->rgba[middle + 3], 255);
    }
}

TEST(PhotoReader, BytesThatAreNoPictureAndEmptyBoxesGiveNothing) {
    const hb::qt::QtCodec codec;
    const std::string text = "not a picture";
    const hb::image::Bytes notAPicture(text.begin(), text.end());
    EXPECT_FALSE(hb::qt::readPhotoFitting(codec, notAPicture, 1500, 1125));
    EXPECT_FALSE(hb::qt::readPhotoFitting(codec, {0xFF, 0xD8, 0xFF, 0x00, 0x01}, 1500, 1125)) << "a JPEG's start only";
    const auto jpeg = codec.encodeJpeg(Image::filled(40, 30, 1, 2, 3), 90);
    EXPECT_FALSE(hb::qt::readPhotoFitting(codec, jpeg, 0, 1125));
    EXPECT_FALSE(hb::qt::readPhotoFitting(codec, jpeg, 1500, -1));
}

}  // namespace
