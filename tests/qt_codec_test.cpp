// Picture decoding and encoding on Qt, and the JPEG export of a snapshot:
// JPEG written row by row against Qt's own JPEG writer, the two pixel
// layouts, rows handed over while the picture is still drawn, the errors, and
// a snapshot exported band by band against the whole snapshot.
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
#include <thread>
#include <utility>

// jpeglib.h needs the definitions of stdio.h first.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "platform/device/private_files.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
namespace fs = std::filesystem;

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

// The same colours as B, G, R, x bytes.
std::vector<std::uint8_t> asBgrx(const image::Image& img) {
    std::vector<std::uint8_t> out(img.rgba.size());
    for (std::size_t i = 0; i < out.size(); i += 4) {
        out[i] = img.rgba[i + 2];
        out[i + 1] = img.rgba[i + 1];
        out[i + 2] = img.rgba[i];
        out[i + 3] = 0x5a;
    }
    return out;
}

struct Collected {
    image::Bytes bytes;
    qt::JpegSink sink() {
        return [this](const std::uint8_t* data, std::size_t n) {
            bytes.insert(bytes.end(), data, data + n);
            return true;
        };
    }
};

image::Bytes encodeWhole(const std::uint8_t* pixels, int w, int h, int quality, qt::PixelLayout layout) {
    Collected out;
    qt::JpegEncoder encoder(w, h, quality, layout, out.sink());
    if (!encoder.writeRows(pixels, static_cast<std::size_t>(w) * 4, h) || !encoder.finish()) return {};
    return out.bytes;
}

int largestDifference(const image::Image& a, const image::Image& b) {
    if (a.width != b.width || a.height != b.height) return 256;
    int d = 0;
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
        ASSERT_TRUE(writer.write(qt::toQImage(img).convertToFormat(QImage::Format_RGB888)));
        const image::Bytes ours = codec.encodeJpeg(img, quality);
        ASSERT_FALSE(ours.empty());
        const auto fromQt = codec.decode(image::Bytes(qtBytes.begin(), qtBytes.end()));
        const auto fromOurs = codec.decode(ours);
        ASSERT_TRUE(fromQt && fromOurs);
        EXPECT_LE(largestDifference(*fromQt, *fromOurs), 1);
        EXPECT_NEAR(double(ours.size()), double(qtBytes.size()), qtBytes.size() * 0.01);
    }
}

TEST_F(Codec, BothPixelLayoutsGiveTheSameColours) {
    const image::Image img = detailed(64, 48);
    const image::Bytes rgbx = encodeWhole(img.rgba.data(), 64, 48, 90, qt::PixelLayout::Rgbx);
    const std::vector<std::uint8_t> bgrx = asBgrx(img);
    EXPECT_EQ(encodeWhole(bgrx.data(), 64, 48, 90, qt::PixelLayout::Bgrx), rgbx);
    ASSERT_FALSE(rgbx.empty());
    // And the colours are the picture's, not swapped.
    const auto back = codec.decode(rgbx);
    ASSERT_TRUE(back);
    image::Image flat = image::Image::filled(32, 32, 200, 30, 60);
    const auto red = codec.decode(encodeWhole(flat.rgba.data(), 32, 32, 95, qt::PixelLayout::Rgbx));
    ASSERT_TRUE(red);
    EXPECT_NEAR(red->rgba[0], 200, 3);
    EXPECT_NEAR(red->rgba[2], 60, 3);
    // QImage's own 32-bit layout, as the export paints it.
    QImage rgb32(32, 32, QImage::Format_RGB32);
    rgb32.fill(QColor(200, 30, 60));
    const auto painted = codec.decode(encodeWhole(rgb32.constBits(), 32, 32, 95, qt::qRgbLayout()));
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->rgba, red->rgba);
}

TEST_F(Codec, RowsHandedOverInAnyStepsGiveTheSameFile) {
    const int w = 120, h = 333;
    const image::Image img = detailed(w, h);
    const image::Bytes whole = encodeWhole(img.rgba.data(), w, h, 100, qt::PixelLayout::Rgbx);
    ASSERT_FALSE(whole.empty());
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

// The restart interval of a JPEG and its restart markers in the order of its scan.
struct Restarts {
    int interval = 0;
    std::vector<int> markers;
};

Restarts restartsOf(const image::Bytes& jpeg) {
    Restarts r;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int kind = jpeg[at + 1];
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (kind == 0xDD && at + 6 <= jpeg.size()) r.interval = jpeg[at + 4] << 8 | jpeg[at + 5];
        at += 2 + length;
        if (kind == 0xDA) break;
    }
    for (; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] >= 0xD0 && jpeg[at + 1] <= 0xD7) r.markers.push_back(jpeg[at + 1] - 0xD0);
    return r;
}

// What libjpeg, decoding the whole file, finds amiss: warnings it would let
// pass (a bad restart marker, stray bytes), or -1 when it gives up.
int libjpegComplaints(const image::Bytes& jpeg) {
    struct Errors {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    } errors{};
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Errors*>(c->err)->jump, 1); };
    errors.pub.output_message = [](j_common_ptr) {};
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return -1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(std::size_t(cinfo.output_width) * cinfo.output_components);
    for (JSAMPROW p = row.data(); cinfo.output_scanline < cinfo.output_height;) jpeg_read_scanlines(&cinfo, &p, 1);
    jpeg_finish_decompress(&cinfo);
    const int warnings = static_cast<int>(errors.pub.num_warnings);
    jpeg_destroy_decompress(&cinfo);
    return warnings;
}

// The encoders read a row only once it is done: rows drawn after the encoding
// started, in steps, come out as the picture encoded whole, stripes joined by
// restart markers in their order.
TEST_F(Codec, EncodingBehindTheDrawingReadsOnlyFinishedRows) {
    struct Case {
        int w, h;
        bool severalStripes;
    };
    for (const Case c : {Case{96, 400, true}, Case{97, 1100, true}, Case{40, 64, false}, Case{33, 17, false}}) {
        const image::Image target = detailed(c.w, c.h);
        const image::Bytes whole = encodeWhole(target.rgba.data(), c.w, c.h, 100, qt::PixelLayout::Rgbx);
        const auto wholePixels = codec.decode(whole);
        ASSERT_TRUE(wholePixels);
        for (int step : {1, 16, 50, 128}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in steps of " + std::to_string(step));
            std::vector<std::uint8_t> canvas(target.rgba.size(), 0);  // black until drawn
            Collected out;
            qt::JpegBehindRows jpeg(canvas.data(), std::size_t(c.w) * 4, c.w, c.h, 100, qt::PixelLayout::Rgbx,
                                    out.sink());
            for (int top = 0; top < c.h; top += step) {
                const int rows = std::min(step, c.h - top);
                const std::size_t from = std::size_t(top) * c.w * 4, n = std::size_t(rows) * c.w * 4;
                std::copy_n(target.rgba.begin() + long(from), n, canvas.begin() + long(from));
                jpeg.rowsDone(top + rows);
                if (top == 0) std::this_thread::yield();
            }
            ASSERT_TRUE(jpeg.finish());
            const auto back = codec.decode(out.bytes);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->rgba, wholePixels->rgba);
            EXPECT_EQ(libjpegComplaints(out.bytes), 0);
            const Restarts restarts = restartsOf(out.bytes);
            if (!c.severalStripes) {
                EXPECT_EQ(out.bytes, whole) << "one stripe is the file itself";
                continue;
            }
            ASSERT_FALSE(restarts.markers.empty());
            for (std::size_t i = 0; i < restarts.markers.size(); ++i) EXPECT_EQ(restarts.markers[i], int(i % 8));
            // Every stripe but the last holds a whole interval of 16 x 16 blocks.
            const int blocks = (c.w + 15) / 16 * ((c.h + 15) / 16);
            EXPECT_LT(restarts.interval * int(restarts.markers.size()), blocks);
            EXPECT_GE(restarts.interval * int(restarts.markers.size() + 1), blocks);
        }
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
        qt::JpegEncoder encoder(c.w, c.h, 90, qt::PixelLayout::Rgbx,
                                [&](const std::uint8_t*, std::size_t) { return ++calls, c.sinkTakes; });
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(c.rows) * stride);
        std::copy_n(img.rgba.begin(), std::min(rows.size(), img.rgba.size()), rows.begin());
        encoder.writeRows(rows.data(), stride, c.rows);
        EXPECT_FALSE(encoder.finish());
        if (!c.sinkTakes) {
            EXPECT_EQ(calls, 1) << "nothing more after a refusal";
        }
    }
    // Behind a drawing: rows never done, and a picture abandoned half way.
    std::vector<std::uint8_t> canvas(img.rgba);
    Collected out;
    qt::JpegBehindRows unfinished(canvas.data(), stride, 40, 30, 90, qt::PixelLayout::Rgbx, out.sink());
    unfinished.rowsDone(20);
    EXPECT_FALSE(unfinished.finish());
    { qt::JpegBehindRows abandoned(canvas.data(), stride, 40, 30, 90, qt::PixelLayout::Rgbx, out.sink()); }
    // Sizes no frame header holds, and bytes refused half way through a picture of several stripes.
    for (const int h : {0, 70000}) {
        int calls = 0;
        qt::JpegBehindRows none(canvas.data(), stride, 40, h, 90, qt::PixelLayout::Rgbx,
                                [&](const std::uint8_t*, std::size_t) { return ++calls, true; });
        none.rowsDone(h);
        EXPECT_FALSE(none.finish()) << h << " rows";
        EXPECT_EQ(calls, 0);
    }
    const image::Image tall = detailed(40, 300);
    int calls = 0;
    qt::JpegBehindRows refused(tall.rgba.data(), stride, 40, 300, 90, qt::PixelLayout::Rgbx,
                               [&](const std::uint8_t*, std::size_t) { return ++calls < 4; });
    refused.rowsDone(300);
    EXPECT_FALSE(refused.finish());
    EXPECT_EQ(calls, 4) << "nothing more after a refusal";
}

// A page taller than several bands, with text and shapes across the band
// edges: the file the export writes band by band shows what the whole
// snapshot encoded shows, to the pixel.
TEST_F(Codec, ASnapshotExportedBandByBandIsTheWholeSnapshot) {
    ui::Scene scene(720, 1280);
    auto& page = scene.root().addContainer("PAGE");
    page.setPos(40, 700);
    page.setScale(0.5, 0.5);
    page.add(std::make_unique<ui::ShapeNode>("PAPER", ui::Rect{0, 0, 300, 520}, ui::Color::rgb(0xffffff)));
    ui::TextStyle style;
    style.color = ui::Color::rgb(0x202020);
    style.size = 23;
    for (int i = 0; i < 12; ++i) {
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

    const fs::path folder = fs::temp_directory_path() / ("hb-jpeg-bands-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "page.jpg";
    ASSERT_TRUE(device::files::createExclusive(file, 0600));
    ASSERT_TRUE(renderer.writeSnapshotJpeg(page, scale, 450, 780, 100, codec, file));
    const auto banded = device::files::readWholeBytes(file);
    fs::remove_all(folder);
    ASSERT_TRUE(banded);
    const auto back = codec.decode(*banded), whole = codec.decode(codec.encodeJpeg(snapshot, 100));
    ASSERT_TRUE(back && whole);
    EXPECT_EQ(back->rgba, whole->rgba);
    // A size that is not the snapshot's is refused.
    EXPECT_FALSE(renderer.writeSnapshotJpeg(page, scale, 450, 779, 100, codec, file));
}
