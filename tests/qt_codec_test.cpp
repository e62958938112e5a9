// Picture decoding and encoding on Qt, and the JPEG export of a snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/qt_codec.hpp"
#include "platform/qt/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

class Codec : public ::testing::Test {
protected:
    void SetUp() override { testkit::ensureGuiSession(); }
    qt::QtCodec codec;
};

const std::uint8_t* pixel(const image::Image& img, int x, int y) {
    return img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
}

int maxChannelDifference(const std::uint8_t* a, const std::uint8_t* b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

// A picture with detail everywhere, so that JPEG quality shows in its size.
image::Image detailed(int w, int h) {
    image::Image img = image::Image::filled(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            p[1] = static_cast<std::uint8_t>((x * x + y) % 256);
            p[2] = static_cast<std::uint8_t>(((x ^ y) * 5) % 256);
        }
    return img;
}

}  // namespace

TEST_F(Codec, ASnapshotExportedAsJpegComesBackAtItsSizeAndColour) {
    ui::Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    page.setPos(300, 900);  // where it sits must not matter
    page.add(std::make_unique<ui::ShapeNode>("PAPER", ui::Rect{0, 0, 320, 200}, ui::Color::rgb(0xffffff)));
    page.add(std::make_unique<ui::ShapeNode>("BAND", ui::Rect{0, 40, 320, 80}, ui::Color::rgb(0x2a6e3f)));
    ui::TextStyle style;
    style.color = ui::Color::rgb(0x000000);
    page.add(std::make_unique<ui::TextNode>("TITLE", ui::Rect{10, 140, 300, 40}, style, "Csillag, 2019"));

    const image::Image snap = qt::QtRenderer().snapshot(page, 2);
    ASSERT_EQ(snap.width, 640);
    ASSERT_EQ(snap.height, 400);
    const auto jpeg = codec.encodeJpeg(snap, 90);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);  // a JPEG start-of-image marker

    const auto back = codec.decode(jpeg);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 400);
    const std::uint8_t band[] = {0x2a, 0x6e, 0x3f};
    EXPECT_LE(maxChannelDifference(pixel(*back, 320, 160), band), 6);
    const std::uint8_t paper[] = {255, 255, 255};
    EXPECT_LE(maxChannelDifference(pixel(*back, 320, 40), paper), 6);
}

TEST_F(Codec, JpegQualityTradesBytesForFidelity) {
    const image::Image img = detailed(160, 120);
    const auto low = codec.encodeJpeg(img, 10);
    const auto high = codec.encodeJpeg(img, 95);
    ASSERT_FALSE(low.empty());
    EXPECT_LT(low.size() * 2, high.size());
}

TEST_F(Codec, PngKeepsEveryPixelIncludingStraightAlpha) {
    image::Image img = detailed(33, 17);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = static_cast<std::uint8_t>(i * 31 % 256);
    const auto png = codec.encodePng(img);
    const auto back = codec.decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    EXPECT_EQ(back->rgba, img.rgba);
    // The same through QImage and back.
    EXPECT_EQ(qt::fromQImage(qt::toQImage(img)).rgba, img.rgba);
}

TEST_F(Codec, BytesThatAreNoPictureDecodeToNothing) {
    const image::Bytes cases[] = {
        {},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
        {0xFF, 0xD8, 0xFF},  // a JPEG that stops after its first marker
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0},
    };
    for (const auto& bytes : cases) EXPECT_FALSE(codec.decode(bytes).has_value()) << bytes.size() << " bytes";
}

TEST_F(Codec, APicturesSizeIsReadFromItsHeader) {
    const image::Image picture = detailed(37, 21);
    const image::Bytes jpeg = codec.encodeJpeg(picture, 90), png = codec.encodePng(picture);
    const auto cut = [](const image::Bytes& bytes, std::size_t keep) {
        return image::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(keep, bytes.size())));
    };
    struct Case {
        const char* what;
        image::Bytes bytes;
        std::optional<image::Size> size;
    };
    const Case cases[] = {
        {"a JPEG", jpeg, image::Size{37, 21}},
        {"a PNG", png, image::Size{37, 21}},
        {"a JPEG whose pixels are cut off", cut(jpeg, jpeg.size() - 40), image::Size{37, 21}},
        {"a JPEG that stops after its first marker", {0xFF, 0xD8, 0xFF}, std::nullopt},
        {"a PNG signature alone", cut(png, 8), std::nullopt},
        {"text", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<image::Size> size = codec.pictureSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), std::pair(c.size->width, c.size->height));
        }
    }
}

TEST_F(Codec, ScalingGivesExactlyTheAskedSizeAndKeepsAFlatColour) {
    const image::Image flat = image::Image::filled(300, 200, 10, 120, 230);
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{150, 100}, Case{640, 480}, Case{1, 1}, Case{97, 13}}) {
        const image::Image out = codec.scaled(flat, c.w, c.h);
        ASSERT_EQ(out.width, c.w);
        ASSERT_EQ(out.height, c.h);
        ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4);
        const std::uint8_t want[] = {10, 120, 230};
        EXPECT_LE(maxChannelDifference(pixel(out, c.w / 2, c.h / 2), want), 1);
    }
    EXPECT_TRUE(codec.scaled(flat, 0, 10).empty());
    EXPECT_TRUE(codec.scaled(image::Image{}, 10, 10).empty());
}
