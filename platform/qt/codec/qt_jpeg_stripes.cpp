// JpegBehindRows: stripes of a picture encoded side by side as JPEGs of their
// own, then joined. A stripe's scan begins as a restart interval begins (no
// bits pending, colour predictions at zero) and ends as one ends (the last
// byte filled with ones), so its scan is the interval as is; the first
// stripe's headers, given the whole height and the restart interval, head
// the joined file.
#include <algorithm>
#include <optional>

#include "platform/qt/codec/qt_jpeg.hpp"

namespace hb::qt {

namespace {

// Whole rows of 4:2:0 blocks, and few, so that the stripe left to encode
// once the drawing ends is short.
constexpr int kBlockRows = 16;
constexpr int kStripeRows = 4 * kBlockRows;
constexpr int kMostThreads = 3;
static_assert((kJpegLargestSide + kBlockRows - 1) / kBlockRows * (kStripeRows / kBlockRows) <= 0xFFFF,
              "a stripe's blocks must fit a restart interval");

constexpr std::uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kBaselineFrame = 0xC0, kRestartInterval = 0xDD,
                       kStartOfScan = 0xDA, kRestart0 = 0xD0;

// Where the parts of a stripe's own file lie: its frame header, its scan
// header, the scan, and the end-of-image marker.
struct Parts {
    std::size_t frame = 0, scanHeader = 0, scan = 0, end = 0;
};

std::optional<Parts> partsOf(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != kStartOfImage || b[b.size() - 2] != 0xFF || b.back() != kEndOfImage)
        return std::nullopt;
    Parts p;
    p.end = b.size() - 2;
    bool framed = false;
    for (std::size_t at = 2; at + 4 <= p.end;) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t kind = b[at + 1];
        const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        if (length < 2 || at + 2 + length > p.end) return std::nullopt;
        if (kind == kBaselineFrame) {
            if (length < 8) return std::nullopt;
            p.frame = at;
            framed = true;
        }
        if (kind == kStartOfScan) {
            if (!framed) return std::nullopt;
            p.scanHeader = at;
            p.scan = at + 2 + length;
            return p;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::size_t threadsFor(std::size_t stripes) {
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left to the drawing.
    const std::size_t spare = cores > 1 ? cores - 1 : 1;
    return std::clamp<std::size_t>(std::min(spare, stripes), 1, kMostThreads);
}

}  // namespace

JpegBehindRows::JpegBehindRows(const std::uint8_t* pixels, std::size_t stride, int width, int height, int quality,
                               PixelLayout layout, JpegSink sink)
    : pixels_(pixels),
      stride_(stride),
      width_(width),
      height_(height),
      quality_(quality),
      layout_(layout),
      sink_(std::move(sink)) {
    // The joined frame header holds the height; the width each stripe checks.
    if (height < 1 || height > kJpegLargestSide) {
        failed_ = true;
        return;
    }
    for (int top = 0; top < height; top += kStripeRows)
        stripes_.push_back(Stripe{top, std::min(kStripeRows, height - top), {}, false});
    const std::size_t threads = threadsFor(stripes_.size());
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

JpegBehindRows::~JpegBehindRows() { stop(); }

void JpegBehindRows::stop() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

void JpegBehindRows::rowsDone(int rows) {
    {
        const std::lock_guard lock(mutex_);
        done_ = std::max(done_, std::min(rows, height_));
    }
    changed_.notify_all();
}

bool JpegBehindRows::finish() {
    stop();
    return !failed_ && given_ == stripes_.size();
}

void JpegBehindRows::work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [this] { return stripes_[taken_].top + stripes_[taken_].rows <= done_; };
            changed_.wait(lock, [&] { return failed_ || closed_ || taken_ == stripes_.size() || ready(); });
            // Once closed, rows not done never will be.
            if (failed_ || taken_ == stripes_.size() || !ready()) return;
            index = taken_++;
        }
        Stripe& stripe = stripes_[index];
        JpegEncoder encoder(width_, stripe.rows, quality_, layout_, [&stripe](const std::uint8_t* b, std::size_t n) {
            stripe.bytes.insert(stripe.bytes.end(), b, b + n);
            return true;
        });
        const bool encoded =
            encoder.writeRows(pixels_ + static_cast<std::size_t>(stripe.top) * stride_, stride_, stripe.rows) &&
            encoder.finish();
        {
            const std::lock_guard lock(mutex_);
            stripe.encoded = true;
            failed_ = failed_ || !encoded;
        }
        if (!encoded) {
            changed_.notify_all();
            return;
        }
        giveEncoded();
    }
}

void JpegBehindRows::giveEncoded() {
    const std::lock_guard giving(giving_);
    for (;;) {
        std::size_t index = 0;
        {
            const std::lock_guard lock(mutex_);
            if (failed_ || given_ == stripes_.size() || !stripes_[given_].encoded) return;
            index = given_;
        }
        const bool given = give(index);
        {
            const std::lock_guard lock(mutex_);
            std::vector<std::uint8_t>().swap(stripes_[index].bytes);
            if (given) ++given_;
            failed_ = failed_ || !given;
        }
        if (!given) {
            changed_.notify_all();
            return;
        }
    }
}

bool JpegBehindRows::give(std::size_t index) {
    std::vector<std::uint8_t>& b = stripes_[index].bytes;
    if (stripes_.size() == 1) return sink_(b.data(), b.size());
    const std::optional<Parts> parts = partsOf(b);
    if (!parts) return false;
    // The last stripe keeps its end-of-image marker.
    const std::size_t end = index + 1 == stripes_.size() ? b.size() : parts->end;
    if (index == 0) {
        b[parts->frame + 5] = static_cast<std::uint8_t>(height_ >> 8);
        b[parts->frame + 6] = static_cast<std::uint8_t>(height_);
        const unsigned blocks = static_cast<unsigned>((width_ + kBlockRows - 1) / kBlockRows) *
                                (kStripeRows / kBlockRows);
        const std::uint8_t interval[] = {0xFF, kRestartInterval, 0, 4, static_cast<std::uint8_t>(blocks >> 8),
                                         static_cast<std::uint8_t>(blocks)};
        return sink_(b.data(), parts->scanHeader) && sink_(interval, sizeof interval) &&
               sink_(b.data() + parts->scanHeader, end - parts->scanHeader);
    }
    // The marker that ends the stripe before goes over the last two bytes of this one's scan header.
    const std::size_t from = parts->scan - 2;
    b[from] = 0xFF;
    b[from + 1] = static_cast<std::uint8_t>(kRestart0 + ((index - 1) & 7));
    return sink_(b.data() + from, end - from);
}

}  // namespace hb::qt
