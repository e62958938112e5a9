// Picture decoding and encoding on Qt, and the JPEG export of a snapshot:
// JPEG written row by row against Qt's own JPEG writer, the two pixel
// layouts, rows handed over in any steps, the errors, and a snapshot exported
// band by band against one encoding of the whole snapshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/device/private_files.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
namespace fs = std::filesystem;

namespace {

// Fixture for the tests below. gtest builds a new one for each test, so no test sees a codec
// another has used.
class Codec : public ::testing::Test {
protected:
    void SetUp() override { testkit::ensureGuiSession(); }
    qt::QtCodec codec;
};

// Address of the first of the four bytes of pixel (x, y), rows lying one after another with no
// padding. In a picture 640 wide, (320, 160) starts at byte (160 * 640 + 320) * 4 = 410880. The
// cast comes before the product, so that it is not worked out in int. Nothing checks the range,
// and the pointer lasts only as long as the picture's bytes.
const std::uint8_t* pixel(const image::Image& img, int x, int y) {
    return img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
}

// The largest gap among the first three bytes. The fourth is not read, so callers may pass a bare
// three-byte colour as well as a pixel.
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
            // Each channel follows its own pattern, so that swapped channels or shifted rows
            // change the picture. At x 10, y 20 this one is 70 + 260 = 330, which wraps to 74.
            p[0] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            p[1] = static_cast<std::uint8_t>((x * x + y) % 256);
            p[2] = static_cast<std::uint8_t>(((x ^ y) * 5) % 256);
        }
    return img;
}

// The same colours as B, G, R, x bytes.
std::vector<std::uint8_t> asBgrx(const image::Image& img) {
    std::vector<std::uint8_t> out(img.rgba.size());
    for (std::size_t i = 0; i < out.size(); i += 4) {
        out[i] = img.rgba[i + 2];
        out[i + 1] = img.rgba[i + 1];
        out[i + 2] = img.rgba[i];
        // The spare byte holds something that is no part of the colour: were the encoder to let it
        // into the picture, BothPixelLayoutsGiveTheSameColours would find two different files.
        out[i + 3] = 0x5a;
    }
    return out;
}

// Gathers what an encoder puts out. The sink keeps a pointer to this object, so it must stay in
// place and outlive the encoder that holds the sink.
struct Collected {
    image::Bytes bytes;
    qt::JpegSink sink() {
        return [this](const std::uint8_t* data, std::size_t n) {
            bytes.insert(bytes.end(), data, data + n);
            // True tells the encoder the bytes were taken; the refusing sink in
            // APictureNotWhollyWrittenOrTakenFails returns false.
            return true;
        };
    }
};

// One encoding with all rows handed over in a single call, the reference for the tests that hand
// them over in steps. Rows must be packed, w * 4 bytes each. Any failure gives empty bytes, so a
// caller comparing two results must also check that one is not empty.
image::Bytes encodeWhole(const std::uint8_t* pixels, int w, int h, int quality, qt::PixelLayout layout) {
    Collected out;
    qt::JpegEncoder encoder(w, h, quality, layout, out.sink());
    if (!encoder.writeRows(pixels, static_cast<std::size_t>(w) * 4, h) || !encoder.finish()) return {};
    return out.bytes;
}

// The largest colour gap anywhere in two pictures. Unequal sizes give 256, one more than two bytes
// can differ by, so they fail whatever limit the caller sets.
int largestDifference(const image::Image& a, const image::Image& b) {
    if (a.width != b.width || a.height != b.height) return 256;
    int d = 0;
    // Bytes 3, 7, 11 and so on are alpha and are left out; tests that care about alpha check it
    // themselves.
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) d = std::max(d, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return d;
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

    // The page's contents span 320 x 200 units, so two pixels to a unit make 640 x 400. The page's
    // position must add nothing to that.
    const image::Image snap = qt::QtRenderer().snapshot(page, 2);
    ASSERT_EQ(snap.width, 640);
    ASSERT_EQ(snap.height, 400);
    const auto jpeg = codec.encodeJpeg(snap, 90);
    // Stops the test here on a failed encoding, before the first two bytes are read.
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);  // a JPEG start-of-image marker

    const auto back = codec.decode(jpeg);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 400);
    const std::uint8_t band[] = {0x2a, 0x6e, 0x3f};
    // Pixel (320, 160) is unit (160, 80), the middle of the band that runs from 40 to 120. The 6
    // leaves room for what JPEG loses.
    EXPECT_LE(maxChannelDifference(pixel(*back, 320, 160), band), 6);
    const std::uint8_t paper[] = {255, 255, 255};
    // Pixel (320, 40) is unit (160, 20): plain paper above the band and well clear of the title.
    EXPECT_LE(maxChannelDifference(pixel(*back, 320, 40), paper), 6);
}

TEST_F(Codec, JpegQualityTradesBytesForFidelity) {
    const image::Image img = detailed(160, 120);
    const auto low = codec.encodeJpeg(img, 10);
    const auto high = codec.encodeJpeg(img, 95);
    // An empty result would pass the size comparison below, since twice nothing is still less than
    // the larger file.
    ASSERT_FALSE(low.empty());
    EXPECT_LT(low.size() * 2, high.size());
}

TEST_F(Codec, PngKeepsEveryPixelIncludingStraightAlpha) {
    image::Image img = detailed(33, 17);
    // Starts at the first alpha byte and touches only alpha: 3 * 31 = 93, then 7 * 31 = 217, then
    // 341 wrapped to 85. The values run from 1 to 253, so no pixel is wholly clear or opaque, and
    // a detour through premultiplied colour would ruin the faintest ones.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = static_cast<std::uint8_t>(i * 31 % 256);
    const auto png = codec.encodePng(img);
    const auto back = codec.decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    // PNG is lossless, so the bytes must be equal, with no tolerance.
    EXPECT_EQ(back->rgba, img.rgba);
    // The same through QImage and back.
    EXPECT_EQ(qt::fromQImage(qt::toQImage(img)).rgba, img.rgba);
}

TEST_F(Codec, BytesThatAreNoPictureDecodeToNothing) {
    // From nothing at all to a right beginning with no picture after it: the last two open as a
    // JPEG and a PNG do, so recognising the signature is not enough to succeed.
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
    // A copy of the first bytes, at most all of them. Cutting 40 off the end of the JPEG leaves
    // its header whole, while 8 bytes of a PNG are its signature without the header chunk that
    // holds the size.
    const auto cut = [](const image::Bytes& bytes, std::size_t keep) {
        return image::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(keep, bytes.size())));
    };
    struct Case {
        const char* what;
        image::Bytes bytes;
        // Empty where no size can be read.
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
        // Both have a size or neither has after this, so testing one below is enough to read both.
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
    // Half the size, a larger one of other proportions, a single pixel, and sides that do not
    // divide evenly. The picture is stretched to what is asked, not fitted inside it.
    for (const Case& c : {Case{150, 100}, Case{640, 480}, Case{1, 1}, Case{97, 13}}) {
        const image::Image out = codec.scaled(flat, c.w, c.h);
        ASSERT_EQ(out.width, c.w);
        ASSERT_EQ(out.height, c.h);
        ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4);
        const std::uint8_t want[] = {10, 120, 230};
        // A flat colour must stay flat under any filter; the 1 is for rounding. For the single
        // pixel the middle is (0, 0).
        EXPECT_LE(maxChannelDifference(pixel(out, c.w / 2, c.h / 2), want), 1);
    }
    // A side of zero, or a source with no pixels, gives an empty picture.
    EXPECT_TRUE(codec.scaled(flat, 0, 10).empty());
    EXPECT_TRUE(codec.scaled(image::Image{}, 10, 10).empty());
}

TEST_F(Codec, APictureDecodedToFitIsTheWholeDecodeScaledToTheFittedSize) {
    // Smooth gradients, so that a reduced decode and a scale of the whole
    // one agree but for rounding; one side odd, so no scale divides evenly.
    image::Image source = image::Image::filled(1203, 802, 0, 0, 0);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            std::uint8_t* p = source.rgba.data() + (static_cast<std::size_t>(y) * source.width + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / source.width);
            p[1] = static_cast<std::uint8_t>(y * 255 / source.height);
            // The sum of x and y reaches 2003 at most, so this falls from 200 to 100 and never
            // wraps, which would put a hard edge in the gradient.
            p[2] = static_cast<std::uint8_t>(200 - (x + y) / 20);
        }
    struct Case {
        const char* name;
        image::Bytes bytes;
    };
    const Case formats[] = {{"JPEG", codec.encodeJpeg(source, 95)}, {"PNG", codec.encodePng(source)}};
    struct Box {
        int w, h;
    };
    for (const Case& format : formats) {
        const std::optional<image::Image> whole = codec.decode(format.bytes);
        ASSERT_TRUE(whole);
        // Read at 8, 8, 4, 2, 1, 1 and 1 eighths; the in-between eighths the
        // boxes of 900 and 700 would take once are read at 8/8 and shrunk.
        for (const Box box : {Box{1203, 802}, Box{5000, 5000}, Box{900, 600}, Box{700, 1000}, Box{601, 1000},
                              Box{300, 300}, Box{150, 2000}, Box{37, 25}, Box{1, 1}}) {
            SCOPED_TRACE(std::string(format.name) + " into " + std::to_string(box.w) + "x" + std::to_string(box.h));
            const std::optional<image::Image> fitted = codec.decodeToFit(format.bytes, box.w, box.h);
            ASSERT_TRUE(fitted);
            // The box is first cut to the picture's own size, so a small picture is never
            // enlarged: 5000 x 5000 becomes 1203 x 802.
            const image::Size want = image::fitInside(1203, 802, std::min(box.w, 1203), std::min(box.h, 802));
            ASSERT_EQ(fitted->width, want.width);
            ASSERT_EQ(fitted->height, want.height);
            ASSERT_EQ(fitted->rgba.size(), static_cast<std::size_t>(want.width) * want.height * 4);
            // The reference takes the long way, from a full decode of the same bytes, so that JPEG
            // loss is on both sides and only the way of shrinking differs.
            const image::Image reference = codec.scaled(*whole, want.width, want.height);
            EXPECT_LE(largestDifference(*fitted, reference), 8);
            for (std::size_t i = 3; i < fitted->rgba.size(); i += 4) ASSERT_EQ(fitted->rgba[i], 255);
        }
    }
    EXPECT_FALSE(codec.decodeToFit(image::Bytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}, 100, 100)) << "a JPEG cut short";
    // A box with no width is refused even for a JPEG that decodes well.
    EXPECT_FALSE(codec.decodeToFit(formats[0].bytes, 0, 100));
}

// The eighth a JPEG is read at: the smallest of 1, 2, 4 and 8 whose output
// (libjpeg rounds each side up) covers the fitted size on both sides.
TEST(JpegEighths, TheSmallestVectorScaleThatCoversBothSides) {
    // Works on sizes alone, so it needs neither the fixture nor a codec.
    struct Case {
        const char* name;
        image::Size natural, want;
        int eighths;
    };
    // At one pixel over half, 4/8 of 1500 is 750, short of 751, so 8 is needed. At a quarter, 2/8
    // of 1125 is 281.25, rounded up to the 282 asked for. For 1600 x 90, 1/8 covers the width of
    // 200 but gives a height of 12 where 13 is wanted, so 2 is taken.
    const Case cases[] = {
        {"a catalogue picture at 720 wide", {1500, 1125}, {675, 506}, 4},
        {"a catalogue picture at 1080 wide: 6/8 would do, 8/8 is cheaper", {1500, 1125}, {1013, 760}, 8},
        {"exactly half", {1500, 1125}, {750, 563}, 4},
        {"one pixel over half", {1500, 1125}, {751, 563}, 8},
        {"a quarter, its height rounded up", {1500, 1125}, {375, 282}, 2},
        {"an eighth", {1500, 1125}, {188, 141}, 1},
        {"the camera photo for the upload", {4000, 3000}, {1500, 1125}, 4},
        {"the whole picture", {1500, 1125}, {1500, 1125}, 8},
        {"a height only the larger scale covers", {1600, 90}, {200, 13}, 2},
        {"one pixel", {1, 1}, {1, 1}, 1},
        {"a seventh of each side", {700, 700}, {100, 100}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qt::jpegEighthsFor(c.natural, c.want), c.eighths);
    }
}

// A grainy photo, not only gradients: the shrink at each ratio an eighth
// leaves (a half to a whole) keeps every pixel near Qt's smooth scale of
// the whole decode, and its edges and corners are the picture's own.
TEST_F(Codec, AGrainyPhotoDecodedToFitStaysNearTheWholeDecodeScaledByQt) {
    image::Image source = image::Image::filled(640, 480, 0, 0, 0);
    std::uint32_t seed = 1;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            // A fixed seed and unsigned arithmetic, which wraps by rule, give the same grain on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits, 0 to 15, moved to -8 to 7. All three channels of a pixel get the
            // same grain.
            const int grain = static_cast<int>(seed >> 28) - 8;
            std::uint8_t* p = source.rgba.data() + (static_cast<std::size_t>(y) * source.width + x) * 4;
            p[0] = static_cast<std::uint8_t>(std::clamp(60 + x / 4 + grain, 0, 255));
            // A hard edge down the middle: green jumps by 110 at x 320. It shows any sideways
            // shift in the shrunk picture.
            p[1] = static_cast<std::uint8_t>(std::clamp(x < 320 ? 70 + grain : 180 + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(200 - y / 3 + grain, 0, 255));
        }
    const image::Bytes jpeg = codec.encodeJpeg(source, 90);
    const std::optional<image::Image> whole = codec.decode(jpeg);
    ASSERT_TRUE(whole);
    struct Box {
        int w, h;
    };
    // Ratios left after the eighth: 0.94, 0.75, 0.56 at 8/8; 0.96, 0.6 at 4/8; 0.5 exact.
    for (const Box box : {Box{600, 450}, Box{480, 360}, Box{359, 269}, Box{307, 230}, Box{193, 145}, Box{320, 240}}) {
        SCOPED_TRACE(std::to_string(box.w) + "x" + std::to_string(box.h));
        const std::optional<image::Image> fitted = codec.decodeToFit(jpeg, box.w, box.h);
        ASSERT_TRUE(fitted);
        // Every box has the picture's 4:3 shape to the nearest pixel, so the fitted size is the
        // box itself: 193 wide gives 144.75, so 145 high.
        ASSERT_EQ(fitted->width, box.w);
        ASSERT_EQ(fitted->height, box.h);
        const image::Image reference = codec.scaled(*whole, box.w, box.h);
        // The grain averages apart between filters; the picture does not.
        long total = 0;
        int worst = 0;
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) {
                const int d = maxChannelDifference(pixel(*fitted, x, y), pixel(reference, x, y));
                total += d;
                worst = std::max(worst, d);
            }
        // The mean catches a slight error spread over the whole picture, which the limit on the
        // worst pixel would let through.
        EXPECT_LE(static_cast<double>(total) / (box.w * box.h), 2.0);
        EXPECT_LE(worst, 24) << "the step between the two halves is where it is";
        // The four corners, where a filter reaches past the picture on two sides, are held to a
        // closer limit than the rest.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{box.w - 1, 0}, std::pair{0, box.h - 1},
                                  std::pair{box.w - 1, box.h - 1}})
            EXPECT_LE(maxChannelDifference(pixel(*fitted, x, y), pixel(reference, x, y)), 16) << x << "," << y;
        for (std::size_t i = 3; i < fitted->rgba.size(); i += 4) ASSERT_EQ(fitted->rgba[i], 255);
    }
}

// Pictures one pixel thin or a few pixels small, shrunk where they have room,
// stay near Qt's scale of the whole decode.
TEST_F(Codec, AThinOrTinyPictureDecodedToFitStaysNearTheWholeDecodeScaledByQt) {
    // The picture's size, then the box it is fitted into.
    struct Case {
        int w, h, boxW, boxH;
    };
    for (const Case c : {Case{1500, 1, 1000, 1}, Case{1, 1500, 1, 1000}, Case{2, 1500, 2, 900}, Case{40, 30, 30, 22}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " into " + std::to_string(c.boxW) + "x" +
                     std::to_string(c.boxH));
        image::Image source = image::Image::filled(c.w, c.h, 0, 0, 0);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint8_t* p = source.rgba.data() + (static_cast<std::size_t>(y) * c.w + x) * 4;
                // For a picture one pixel wide x is only ever 0, so this channel is flat and the
                // gradient runs down the long side alone.
                p[0] = static_cast<std::uint8_t>(x * 255 / c.w);
                p[1] = static_cast<std::uint8_t>(y * 255 / c.h);
                p[2] = 128;
            }
        const image::Bytes jpeg = codec.encodeJpeg(source, 95);
        const std::optional<image::Image> whole = codec.decode(jpeg);
        const std::optional<image::Image> fitted = codec.decodeToFit(jpeg, c.boxW, c.boxH);
        ASSERT_TRUE(whole);
        ASSERT_TRUE(fitted);
        // No box here is larger than its picture on either side, so it needs no cutting down first
        // as in the gradient test above.
        const image::Size want = image::fitInside(c.w, c.h, c.boxW, c.boxH);
        ASSERT_EQ(fitted->width, want.width);
        ASSERT_EQ(fitted->height, want.height);
        EXPECT_LE(largestDifference(*fitted, codec.scaled(*whole, want.width, want.height)), 12);
    }
}

TEST_F(Codec, AnOpaqueQtPictureComesOverAsQtConvertsIt) {
    QImage rgb(37, 5, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) rgb.setPixel(x, y, qRgb(x * 7, 255 - y * 40, (x * y) % 256));
    const image::Image mine = qt::fromQImage(rgb);
    // This format lies in memory as R, G, B, A bytes on any processor, the order our pictures use,
    // so rows can be compared byte by byte, alpha included.
    const QImage qts = rgb.convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(mine.width, 37);
    ASSERT_EQ(mine.height, 5);
    for (int y = 0; y < 5; ++y)
        EXPECT_TRUE(std::equal(qts.constScanLine(y), qts.constScanLine(y) + 37 * 4, pixel(mine, 0, y))) << "row " << y;
}

// The baseline of the export's benchmark and the export itself go through
// this encoder: it must write what Qt's writer writes at the same quality.
TEST_F(Codec, ComesOutAsQtsOwnWriterWritesAtEachQuality) {
    const image::Image img = detailed(203, 97);  // not whole blocks either way
    for (int quality : {10, 75, 100}) {
        SCOPED_TRACE(quality);
        QByteArray qtBytes;
        QBuffer buffer(&qtBytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        // Alpha is dropped first, so Qt's writer is given plain colour.
        ASSERT_TRUE(writer.write(qt::toQImage(img).convertToFormat(QImage::Format_RGB888)));
        const image::Bytes ours = codec.encodeJpeg(img, quality);
        ASSERT_FALSE(ours.empty());
        const auto fromQt = codec.decode(image::Bytes(qtBytes.begin(), qtBytes.end()));
        const auto fromOurs = codec.decode(ours);
        ASSERT_TRUE(fromQt && fromOurs);
        // Both files go through the same decoder, so what is left is the difference between the
        // two encodings.
        EXPECT_LE(largestDifference(*fromQt, *fromOurs), 1);
        // The files need not match byte for byte, but a size within one hundredth shows that the
        // quality was taken the same way.
        EXPECT_NEAR(double(ours.size()), double(qtBytes.size()), qtBytes.size() * 0.01);
    }
}

TEST_F(Codec, BothPixelLayoutsGiveTheSameColours) {
    const image::Image img = detailed(64, 48);
    const image::Bytes rgbx = encodeWhole(img.rgba.data(), 64, 48, 90, qt::PixelLayout::Rgbx);
    const std::vector<std::uint8_t> bgrx = asBgrx(img);
    EXPECT_EQ(encodeWhole(bgrx.data(), 64, 48, 90, qt::PixelLayout::Bgrx), rgbx);
    // Two failed encodings would both be empty and pass as equal above.
    ASSERT_FALSE(rgbx.empty());
    // And the colours are the picture's, not swapped.
    const auto back = codec.decode(rgbx);
    ASSERT_TRUE(back);
    image::Image flat = image::Image::filled(32, 32, 200, 30, 60);
    const auto red = codec.decode(encodeWhole(flat.rgba.data(), 32, 32, 95, qt::PixelLayout::Rgbx));
    ASSERT_TRUE(red);
    // Red and blue are 140 apart, so swapping them misses by far more than 3.
    EXPECT_NEAR(red->rgba[0], 200, 3);
    EXPECT_NEAR(red->rgba[2], 60, 3);
    // QImage's own 32-bit layout, as the export paints it.
    QImage rgb32(32, 32, QImage::Format_RGB32);
    rgb32.fill(QColor(200, 30, 60));
    // Rows of 32 four-byte pixels leave QImage nothing to pad, so its bits can go in as the packed
    // rows encodeWhole expects.
    const auto painted = codec.decode(encodeWhole(rgb32.constBits(), 32, 32, 95, qt::qRgbLayout()));
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->rgba, red->rgba);
}

TEST_F(Codec, RowsHandedOverInAnyStepsGiveTheSameFile) {
    const int w = 120, h = 333;
    const image::Image img = detailed(w, h);
    const image::Bytes whole = encodeWhole(img.rgba.data(), w, h, 100, qt::PixelLayout::Rgbx);
    ASSERT_FALSE(whole.empty());
    // Single rows, steps that straddle the encoder's blocks, steps of whole blocks, and everything
    // at once. None but 1 and the full height divides 333: steps of 7 end with 4 rows, steps of
    // 128 with 77.
    for (int step : {1, 7, 16, 128, h}) {
        SCOPED_TRACE(step);
        Collected out;
        qt::JpegEncoder encoder(w, h, 100, qt::PixelLayout::Rgbx, out.sink());
        for (int top = 0; top < h; top += step)
            ASSERT_TRUE(encoder.writeRows(img.rgba.data() + std::size_t(top) * w * 4, std::size_t(w) * 4,
                                          std::min(step, h - top)));
        ASSERT_TRUE(encoder.finish());
        EXPECT_EQ(out.bytes, whole);
    }
}

TEST_F(Codec, APictureNotWhollyWrittenOrTakenFails) {
    const image::Image img = detailed(40, 30);
    const std::size_t stride = 40 * 4;
    struct Case {
        const char* what;
        int w, h;
        int rows;  // handed over before finish
        bool sinkTakes;
    };
    // Each case spoils one thing. JPEG keeps a side in 16 bits, so 70000 rows cannot be written
    // down.
    const Case cases[] = {
        {"rows missing", 40, 30, 29, true},
        {"more rows than the picture has", 40, 30, 31, true},
        {"no width", 0, 30, 30, true},
        {"too tall for a JPEG", 40, 70000, 30, true},
        {"the bytes are refused", 40, 30, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        // The comma counts the call first and then returns the answer, so refused calls are
        // counted too.
        qt::JpegEncoder encoder(c.w, c.h, 90, qt::PixelLayout::Rgbx,
                                [&](const std::uint8_t*, std::size_t) { return ++calls, c.sinkTakes; });
        // Room for exactly the rows handed over. With 31 rows that is 4960 bytes while the picture
        // has 4800, so the copy stops at the smaller of the two and the last row stays zero.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(c.rows) * stride);
        std::copy_n(img.rgba.begin(), std::min(rows.size(), img.rgba.size()), rows.begin());
        // The result is passed over here on purpose of the check below: whichever step goes wrong,
        // finish must report it.
        encoder.writeRows(rows.data(), stride, c.rows);
        EXPECT_FALSE(encoder.finish());
        if (!c.sinkTakes) {
            EXPECT_EQ(calls, 1) << "nothing more after a refusal";
        }
    }
}

// A page taller than several bands, with text and shapes across the band
// edges: the file the export writes band by band is the file one encoding
// of the whole snapshot makes, byte for byte.
TEST_F(Codec, ASnapshotExportedBandByBandIsTheWholeSnapshot) {
    ui::Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    page.setPos(40, 700);
    // Unlike its position, the page's own scale counts in the snapshot: 300 * 0.5 * 3 = 450 wide
    // and 520 * 0.5 * 3 = 780 high.
    page.setScale(0.5, 0.5);
    page.add(std::make_unique<ui::ShapeNode>("PAPER", ui::Rect{0, 0, 300, 520}, ui::Color::rgb(0xffffff)));
    ui::TextStyle style;
    style.color = ui::Color::rgb(0x202020);
    style.size = 23;
    for (int i = 0; i < 12; ++i) {
        // Rows lie 41.3 units apart, 61.95 pixels, so shapes and text fall at uneven places
        // against the bands. The last starts at 466.3 and its text box ends at 504.3, inside the
        // paper's 520.
        const double y = 12 + i * 41.3;
        page.add(std::make_unique<ui::ShapeNode>("ROW" + std::to_string(i), ui::Rect{8, y, 284, 2.5},
                                                 ui::Color::rgb(0xb08a2e)));
        page.add(std::make_unique<ui::TextNode>("NAME" + std::to_string(i), ui::Rect{10, y + 4, 280, 34}, style,
                                                "Villámszemű Hajnalcsillag " + std::to_string(i)));
    }
    const double scale = 3;  // three pixels to a unit of the drawing area: 450 x 780, six bands and a part
    const qt::QtRenderer renderer;
    const image::Image snapshot = renderer.snapshot(page, scale);
    ASSERT_EQ(snapshot.width, 450);
    ASSERT_EQ(snapshot.height, 780);

    // The process number keeps test programs running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("hb-jpeg-bands-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "page.jpg";
    // The file is made first, readable and writable by its owner only, and the export then writes
    // to that path.
    ASSERT_TRUE(device::files::createExclusive(file, 0600));
    ASSERT_TRUE(renderer.writeSnapshotJpeg(page, scale, 450, 780, 100, codec, file));
    const auto banded = device::files::readWholeBytes(file);
    // Cleared before the read is checked, so a failed read does not leave the folder behind.
    fs::remove_all(folder);
    ASSERT_TRUE(banded);
    // Encoded from the snapshot painted in one piece, at the same quality, so any seam the bands
    // leave in the painting or the encoding changes the bytes.
    const image::Bytes whole = codec.encodeJpeg(snapshot, 100);
    EXPECT_EQ(*banded, whole) << "not the file one plain encoding of the snapshot makes";
    const auto back = codec.decode(*banded);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 450);
    // A size that is not the snapshot's is refused.
    EXPECT_FALSE(renderer.writeSnapshotJpeg(page, scale, 450, 779, 100, codec, file));
}
