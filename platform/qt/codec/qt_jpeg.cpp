/*
 * Encodes JPEGs row by row into a sink and decodes them at a reduced size, both on libjpeg. The
 * library reports errors by a call that must not return, so both sides longjmp back to a setjmp
 * and turn the error into false. The encoder sets up its header at the first writeRows or finish,
 * needs exactly its height in rows before finish, and stays failed after an error. Decoding picks
 * a scale in eighths, then writes rows directly, through RowShrinker, or into a larger picture
 * that Qt scales.
 */
#include "platform/qt/codec/qt_jpeg.hpp"
#include "platform/qt/codec/rgba_shrink.hpp"

#include <QSysInfo>

// jpeglib.h needs the definitions of stdio.h first.
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hb::qt {

namespace {

// The most bytes a sink receives in one call; only the last piece is shorter.
constexpr std::size_t kOutputChunk = 64 * 1024;

// pub has to stay the first member: libjpeg knows only its address, and jumpOut casts that back to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. It may run only while the frame that
// called setjmp is still active.
[[noreturn]] void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }
// Keeps libjpeg's messages off stderr.
void silent(j_common_ptr) {}

}  // namespace

PixelLayout qRgbLayout() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PixelLayout::Bgrx : PixelLayout::Rgbx;
}

// Lives on the heap at a fixed address, because cinfo keeps pointers to errors, destination and
// the State itself.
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
        // After an error the libjpeg object is in an unknown state, so later steps are refused and
        // only destruction remains.
        if (failed) return false;
        if (setjmp(errors.jump)) {
            failed = true;
            return false;
        }
        step();
        return true;
    }

    // Nothing to hand over counts as success; an empty sink fails at the first bytes.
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
        // ERREXIT jumps to the setjmp in guarded, so a sink's refusal ends the running step as a
        // libjpeg error.
        if (!s.give(s.chunk.size())) ERREXIT(cinfo, JERR_FILE_WRITE);
        initDestination(cinfo);
        return TRUE;
    }
    static void termDestination(j_compress_ptr cinfo) {
        State& s = of(cinfo);
        // Runs inside jpeg_finish_compress and sends the filled part: with 65000 of 65536 bytes
        // free, 536 go out.
        if (!s.give(s.chunk.size() - s.destination.free_in_buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
    }

    bool start() {
        // Both writeRows and finish come through here; only the first call does the set-up, later
        // ones report whether it still holds.
        if (started) return !failed;
        started = true;
        // The assignment marks the encoder failed and its negation returns false.
        if (width < 1 || height < 1 || width > kJpegLargestSide || height > kJpegLargestSide) return !(failed = true);
        return guarded([this] {
            cinfo.image_width = static_cast<JDIMENSION>(width);
            cinfo.image_height = static_cast<JDIMENSION>(height);
            cinfo.input_components = 4;
            // Has to precede jpeg_set_defaults, which chooses the file's colour space and sampling
            // from the input's.
            cinfo.in_color_space = layout == PixelLayout::Rgbx ? JCS_EXT_RGBX : JCS_EXT_BGRX;
            jpeg_set_defaults(&cinfo);
            // TRUE caps the quantisation values at 255, as baseline JPEG requires.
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
    // The error handlers are in place before this, since creation itself can fail. It clears cinfo
    // apart from err and client_data, so dest is set afterwards.
    s.created = s.guarded([&s] { jpeg_create_compress(&s.cinfo); });
    s.cinfo.client_data = &s;
    s.destination.init_destination = State::initDestination;
    s.destination.empty_output_buffer = State::emptyOutput;
    s.destination.term_destination = State::termDestination;
    s.cinfo.dest = &s.destination;
}

JpegEncoder::~JpegEncoder() {
    // If creation failed there is no libjpeg object to destroy.
    if (s_->created) jpeg_destroy_compress(&s_->cinfo);
}

bool JpegEncoder::writeRows(const std::uint8_t* first, std::size_t stride, int count) {
    State& s = *s_;
    if (!s.start()) return false;
    // Rows past the height fail the whole encoding: at row 96 of 100, a count of 4 passes and 5
    // does not. A count of 0 is accepted.
    if (count < 0 || static_cast<long>(s.cinfo.next_scanline) + count > s.height) return !(s.failed = true);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    for (int done = 0; done < count;) {
        const int n = std::min(kRowsAtOnce, count - done);
        // Only pointers are gathered, no pixels: 40 rows go as 16, 16 and 8. The const_cast is
        // needed because libjpeg's row type isn't const, though it only reads them.
        for (int i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(first + static_cast<std::size_t>(done + i) * stride);
        // All n rows are taken in one call, because emptyOutput never asks libjpeg to suspend.
        if (!s.guarded([&] { jpeg_write_scanlines(&s.cinfo, rows, static_cast<JDIMENSION>(n)); })) return false;
        done += n;
    }
    return true;
}

bool JpegEncoder::finish() {
    State& s = *s_;
    if (!s.start()) return false;
    // Missing rows make the failure permanent; they can't be supplied after finish.
    if (static_cast<int>(s.cinfo.next_scanline) != s.height) return !(s.failed = true);
    return s.guarded([&s] { jpeg_finish_compress(&s.cinfo); });
}

// For 4000x3000 and a wanted 1000x750, one eighth gives 500x375, too small; two give 1000x750, so
// 2 is returned. When none of the three covers the size, the full scale is used.
int jpegEighthsFor(image::Size natural, image::Size want) {
    for (int n : {1, 2, 4}) {
        // libjpeg-turbo's output size at n/8: each side rounded up.
        const long w = (static_cast<long>(natural.width) * n + 7) / 8, h = (static_cast<long>(natural.height) * n + 7) / 8;
        if (w >= want.width && h >= want.height) return n;
    }
    return 8;
}

namespace {

// Where the decoded rows go: straight into the fitted picture when the eighth
// gives its size; through the shrinker when it is at most twice as large on
// each side (always so but for a size below an eighth); otherwise into the
// whole reduced picture, for Qt's smooth scale.
struct Destination {
    // reduced stays empty unless Qt has to do the last scaling; decodeJpegToFit tells the cases
    // apart by that.
    image::Image fitted, reduced;
    std::optional<RowShrinker> shrinker;
};

// Apart, so that nothing with a destructor lives in the frame longjmp leaves.
bool decodeInto(const image::Bytes& bytes, int width, int height, Destination& to, image::Size& natural) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    errors.pub.output_message = silent;
    // Errors raised by the libjpeg calls below arrive here, and rows decoded so far are left in
    // the caller's Destination. Warnings about damaged data don't jump; decoding goes on.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Reads from the caller's bytes in place, so they must stay unchanged until the decompressor
    // is destroyed.
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set before the later steps, so the caller may have the size even when decoding then fails.
    natural = {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
    const image::Size fit = natural.width <= width && natural.height <= height
                                ? natural
                                : image::fitInside(natural.width, natural.height, width, height);
    if (fit.width <= 0 || fit.height <= 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.scale_num = static_cast<unsigned>(jpegEighthsFor(natural, fit));
    cinfo.scale_denom = 8;
    // The fourth byte written 0xFF: opaque RGBA as it stands.
    cinfo.out_color_space = JCS_EXT_RGBX;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    // libjpeg's rounded output size, known once decompression has started.
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    const auto allocate = [](image::Image& picture, int pw, int ph) {
        picture.width = pw;
        picture.height = ph;
        picture.rgba.resize(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
    };
    const bool exact = w == fit.width && h == fit.height;
    // From 4000x3000, a fit of 900x675 is read at 1000x750 and shrunk here. A fit of 200x150 is
    // read at 500x375, more than twice as wide, and goes to reduced.
    const bool shrinks = !exact && w <= 2 * fit.width && h <= 2 * fit.height;
    allocate(to.fitted, fit.width, fit.height);
    if (shrinks)
        to.shrinker.emplace(w, h, to.fitted.rgba.data(), fit.width, fit.height);
    else if (!exact)
        allocate(to.reduced, w, h);
    image::Image& whole = exact ? to.fitted : to.reduced;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        // The shrinker lends a row to decode into and must be told by rowDone before the next is
        // asked for. Otherwise output_scanline, which libjpeg advances, picks the row.
        JSAMPROW row = shrinks ? to.shrinker->nextRow() : whole.rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (shrinks) to.shrinker->rowDone();
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// A picture smaller than half the reduced one: Qt's smooth scale of it whole.
image::Image smoothScaled(const image::Image& picture, int w, int h) {
    // RGBX keeps the fourth byte out of the blending; converting back afterwards restores the byte
    // order the row copy expects.
    const QImage view(picture.rgba.data(), picture.width, picture.height, picture.width * 4, QImage::Format_RGBX8888);
    const QImage scaled = view.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBX8888);
    image::Image out;
    if (scaled.isNull()) return out;
    out.width = w;
    out.height = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y), scaled.constScanLine(y), row);
    return out;
}

}  // namespace

std::optional<image::Image> decodeJpegToFit(const image::Bytes& bytes, int width, int height, image::Size& natural) {
    // The two bytes every JPEG starts with sort out other formats cheaply; QtCodec::decodeToFit
    // then tries Qt's reader. natural is left untouched here.
    if (width <= 0 || height <= 0 || bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    Destination to;
    if (!decodeInto(bytes, width, height, to, natural) || to.fitted.empty()) return std::nullopt;
    if (!to.reduced.empty()) {
        image::Image fitted = smoothScaled(to.reduced, to.fitted.width, to.fitted.height);
        if (fitted.empty()) return std::nullopt;
        return fitted;
    }
    // A member isn't moved implicitly on return; without std::move the pixels would be copied.
    return std::move(to.fitted);
}

}  // namespace hb::qt
