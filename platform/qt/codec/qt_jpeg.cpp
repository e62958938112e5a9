#include "platform/qt/codec/qt_jpeg.hpp"

#include <QSysInfo>

// jpeglib.h needs the definitions of stdio.h first.
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace hb::qt {

namespace {

constexpr std::size_t kOutputChunk = 64 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }
void silent(j_common_ptr) {}

}  // namespace

PixelLayout qRgbLayout() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PixelLayout::Bgrx : PixelLayout::Rgbx;
}

struct JpegEncoder::State {
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    jpeg_destination_mgr destination{};
    std::vector<std::uint8_t> chunk = std::vector<std::uint8_t>(kOutputChunk);
    JpegSink sink;
    int width, height, quality;
    PixelLayout layout;
    bool created = false, started = false, failed = false;

    // Runs a libjpeg step; false when libjpeg reported an error (it jumps
    // back here, past its own frames only).
    template <class Step>
    bool guarded(Step&& step) {
        if (failed) return false;
        if (setjmp(errors.jump)) {
            failed = true;
            return false;
        }
        step();
        return true;
    }

    bool give(std::size_t bytes) { return bytes == 0 || (sink && sink(chunk.data(), bytes)); }

    static State& of(j_compress_ptr cinfo) { return *static_cast<State*>(cinfo->client_data); }
    static void initDestination(j_compress_ptr cinfo) {
        State& s = of(cinfo);
        s.destination.next_output_byte = s.chunk.data();
        s.destination.free_in_buffer = s.chunk.size();
    }
    // A full chunk goes out whole, whatever free_in_buffer says.
    static boolean emptyOutput(j_compress_ptr cinfo) {
        State& s = of(cinfo);
        if (!s.give(s.chunk.size())) ERREXIT(cinfo, JERR_FILE_WRITE);
        initDestination(cinfo);
        return TRUE;
    }
    static void termDestination(j_compress_ptr cinfo) {
        State& s = of(cinfo);
        if (!s.give(s.chunk.size() - s.destination.free_in_buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
    }

    bool start() {
        if (started) return !failed;
        started = true;
        if (width < 1 || height < 1 || width > kJpegLargestSide || height > kJpegLargestSide) return !(failed = true);
        return guarded([this] {
            cinfo.image_width = static_cast<JDIMENSION>(width);
            cinfo.image_height = static_cast<JDIMENSION>(height);
            cinfo.input_components = 4;
            cinfo.in_color_space = layout == PixelLayout::Rgbx ? JCS_EXT_RGBX : JCS_EXT_BGRX;
            jpeg_set_defaults(&cinfo);
            jpeg_set_quality(&cinfo, std::clamp(quality, 0, 100), TRUE);
            cinfo.density_unit = 1;
            cinfo.X_density = cinfo.Y_density = 96;
            jpeg_start_compress(&cinfo, TRUE);
        });
    }
};

JpegEncoder::JpegEncoder(int width, int height, int quality, PixelLayout layout, JpegSink sink)
    : s_(std::make_unique<State>()) {
    State& s = *s_;
    s.sink = std::move(sink);
    s.width = width;
    s.height = height;
    s.quality = quality;
    s.layout = layout;
    s.cinfo.err = jpeg_std_error(&s.errors.pub);
    s.errors.pub.error_exit = jumpOut;
    s.errors.pub.output_message = silent;
    s.created = s.guarded([&s] { jpeg_create_compress(&s.cinfo); });
    s.cinfo.client_data = &s;
    s.destination.init_destination = State::initDestination;
    s.destination.empty_output_buffer = State::emptyOutput;
    s.destination.term_destination = State::termDestination;
    s.cinfo.dest = &s.destination;
}

JpegEncoder::~JpegEncoder() {
    if (s_->created) jpeg_destroy_compress(&s_->cinfo);
}

bool JpegEncoder::writeRows(const std::uint8_t* first, std::size_t stride, int count) {
    State& s = *s_;
    if (!s.start()) return false;
    if (count < 0 || static_cast<long>(s.cinfo.next_scanline) + count > s.height) return !(s.failed = true);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    for (int done = 0; done < count;) {
        const int n = std::min(kRowsAtOnce, count - done);
        for (int i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(first + static_cast<std::size_t>(done + i) * stride);
        if (!s.guarded([&] { jpeg_write_scanlines(&s.cinfo, rows, static_cast<JDIMENSION>(n)); })) return false;
        done += n;
    }
    return true;
}

bool JpegEncoder::finish() {
    State& s = *s_;
    if (!s.start()) return false;
    if (static_cast<int>(s.cinfo.next_scanline) != s.height) return !(s.failed = true);
    return s.guarded([&s] { jpeg_finish_compress(&s.cinfo); });
}

namespace {

// Apart, so that nothing with a destructor lives in the frame longjmp leaves.
bool decodeInto(const image::Bytes& bytes, int width, int height, QImage& out, image::Size& natural) {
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
    natural = {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
    const image::Size want = image::fitInside(natural.width, natural.height, width, height);
    if (want.width <= 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.scale_denom = 8;
    cinfo.scale_num = 8;
    for (unsigned n = 1; n <= 8; ++n) {
        if (cinfo.image_width * n / 8 >= static_cast<unsigned>(want.width) &&
            cinfo.image_height * n / 8 >= static_cast<unsigned>(want.height)) {
            cinfo.scale_num = n;
            break;
        }
    }
    cinfo.out_color_space = qRgbLayout() == PixelLayout::Bgrx ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB32);
    if (out.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage decodeJpegAtEighths(const image::Bytes& bytes, int width, int height, image::Size& natural) {
    if (width <= 0 || height <= 0 || bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return {};
    QImage out;
    if (!decodeInto(bytes, width, height, out, natural)) return {};
    return out;
}

}  // namespace hb::qt
