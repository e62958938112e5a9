#pragma once
// JPEG encoding row by row with libjpeg-turbo, the library under Qt's own
// JPEG plugin, with the settings that plugin writes (baseline, 4:2:0 colour,
// 96 dpi): 4-byte pixels are read as they lie in memory, so no picture is
// converted first, and rows may be handed over while the rest of the picture
// is still being drawn.
//
// JpegEncoder takes the rows in order on the caller's thread. JpegBehindRows
// encodes a picture that another thread draws from the top: the drawer says
// how many rows are final, and a few threads of its own encode the stripes of
// rows already final side by side. The stripes are joined by restart markers
// into one baseline JPEG of the same pixels as JpegEncoder's (a picture of one
// stripe is its very file). Neither touches the application's loop.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hb::qt {

// Where the colour bytes of a 4-byte pixel lie; the fourth byte is left out.
enum class PixelLayout {
    Rgbx,  // RGBA8888
    Bgrx,  // QImage::Format_RGB32 / ARGB32 on a little-endian machine
};

// The longest side a JPEG frame header can hold.
constexpr int kJpegLargestSide = 65500;

// The layout of QImage's 32-bit formats on this machine.
PixelLayout qRgbLayout();

// Receives the encoded bytes in order; false stops the encoding as failed.
using JpegSink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

class JpegEncoder {
public:
    // quality is held to 0..100; a size outside 1..kJpegLargestSide fails at the first rows.
    JpegEncoder(int width, int height, int quality, PixelLayout layout, JpegSink sink);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // The next `count` rows, `stride` bytes apart; false once anything failed.
    bool writeRows(const std::uint8_t* first, std::size_t stride, int count);
    // Ends the picture: false unless every row came and every byte was taken.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

class JpegBehindRows {
public:
    // `pixels` (rows `stride` bytes apart) must outlive finish(); a row is
    // read only after rowsDone() has counted it, and never changed after that.
    JpegBehindRows(const std::uint8_t* pixels, std::size_t stride, int width, int height, int quality,
                   PixelLayout layout, JpegSink sink);
    // Closes the picture as it is and waits for the threads: a picture whose
    // rows were not all done is left unfinished.
    ~JpegBehindRows();
    JpegBehindRows(const JpegBehindRows&) = delete;
    JpegBehindRows& operator=(const JpegBehindRows&) = delete;

    // The first `rows` rows are final.
    void rowsDone(int rows);
    // Waits for the encoding to end: true when all rows were done and encoded.
    bool finish();

private:
    struct Stripe {
        int top = 0, rows = 0;
        std::vector<std::uint8_t> bytes;  // a JPEG of its own until it is given on
        bool encoded = false;
    };

    void work();
    void giveEncoded();
    bool give(std::size_t index);
    void stop();

    const std::uint8_t* pixels_;
    std::size_t stride_;
    int width_, height_, quality_;
    PixelLayout layout_;
    JpegSink sink_;
    std::vector<Stripe> stripes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int done_ = 0;
    std::size_t taken_ = 0, given_ = 0;  // stripes taken by an encoder, given to the sink
    bool closed_ = false, failed_ = false;
    std::mutex giving_;  // one thread at a time gives stripes to the sink, in order
    std::vector<std::thread> threads_;
};

}  // namespace hb::qt
