#pragma once
// One picture slot's loader: fetches a picture by URL, decodes it and shows it
// in its bitmap node. A new load replaces the old content at once; each load
// gets a tag, and every completion carries the tag of its own request, so a
// completion of a replaced or unloaded request never arrives.
//
// A picture is kept at the size it is shown at, not at its camera size: the
// load's sizer is told the picture's own size (from its header) and answers
// the pixels to keep; the picture is decoded reduced to fit them. The bitmap's
// box and the completion still give the picture's own size, so a fit made
// from them keeps the picture's proportions.
//
// A load may decode off the loop (a picture coming back while a finger drags
// its list, which must not hold a frame): the decode runs on a worker thread,
// one decode of the process at a time, and its picture is shown on the loop
// under the load's tag like any other completion.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/image.hpp"
#include "platform/loop/loop.hpp"
#include "platform/ui/node.hpp"

namespace hb::ui {

// Brings the bytes behind a URL: a file-store URL, a file: URL or an https: URL.
// Answers once, later, on the loop; nullopt on any failure.
class PictureFetcher {
public:
    virtual ~PictureFetcher() = default;
    virtual void fetch(const std::string& url, std::function<void(std::optional<image::Bytes>)> done) = 0;
};

// Hands the pages that pictures let go of back to the system: the C library
// keeps freed memory for its next allocations otherwise, so a process that
// let a screen's pictures go would go on holding them. A step for a moment
// at rest (a page that stopped, a screen parked), not for inside a frame.
void returnFreedPictureMemory();

class PictureLoader {
public:
    using Tag = std::uint64_t;
    using CompleteHandler = std::function<void(Tag tag, int naturalWidth, int naturalHeight)>;
    using ErrorHandler = std::function<void(Tag tag, const std::string& url)>;
    // The picture's own size in, the largest pixel size to keep out.
    using Sizer = std::function<image::Size(image::Size natural)>;
    enum class Decode { OnLoop, OffLoop };

    // Without `loop` every decode runs on the loop.
    PictureLoader(std::string name, PictureFetcher& fetcher, const image::ImageCodec& codec,
                  loop::Loop* loop = nullptr);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // The bitmap that shows the picture; its owner places it into a holder.
    BitmapNode& node() { return *node_; }
    // Moves the bitmap node into `holder` (the loader keeps driving it); a
    // second call keeps it where it is.
    void placeInto(Node& holder);

    // Starts a load and returns its tag. The bitmap empties at once; on success
    // it shows the picture with its box at the picture's own size, origin at
    // the top-left corner. Without a sizer the picture is kept whole.
    Tag load(const std::string& url, Sizer keep = {}, Decode where = Decode::OnLoop);
    // Empties the bitmap and what a renderer kept of it; a load under way is dropped.
    void unload();
    Tag currentTag() const { return tag_; }
    bool loading() const { return loading_; }
    int naturalWidth() const { return naturalW_; }
    int naturalHeight() const { return naturalH_; }
    // The pixels kept of the picture shown (0 while there is none).
    image::Size keptSize() const;

    void onComplete(CompleteHandler h) { onComplete_ = std::move(h); }
    void onIoError(ErrorHandler h) { onIoError_ = std::move(h); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    void arrived(Tag tag, const std::string& url, const Sizer& keep, Decode where, std::optional<image::Bytes> bytes);
    void decodeOffLoop(Tag tag, const std::string& url, image::Size natural, image::Size room, image::Bytes bytes);
    void show(Tag tag, const std::string& url, image::Size natural, std::optional<image::Image> img);

    PictureFetcher& fetcher_;
    const image::ImageCodec& codec_;
    loop::Loop* loop_;
    std::unique_ptr<BitmapNode> owned_;  // until placed into a holder
    BitmapNode* node_;
    Tag tag_ = 0;
    bool loading_ = false;
    int naturalW_ = 0, naturalH_ = 0;
    CompleteHandler onComplete_;
    ErrorHandler onIoError_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Worker> workers_;  // joined at the next off-loop decode and with the loader
};

}  // namespace hb::ui
