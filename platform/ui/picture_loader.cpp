/*
 * Fills a bitmap node with a picture fetched by URL and decoded on the loop or on a worker thread.
 * A load empties the slot, takes a fresh tag, then goes through the fetch, the header check and
 * the decode to one common end that fills the node and runs a handler. The fetched bytes and a
 * worker's result are each checked against the current tag, so the latest load or unload wins. A
 * worker itself touches neither the node nor the handlers.
 */
#include "platform/ui/picture_loader.hpp"

#include <algorithm>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hb::ui {
namespace {

// One off-loop decode of the process at a time: a camera photo's decode needs
// megabytes of working pictures, and a dragged list may bring several back at once.
std::mutex& decodeTurn() {
    static std::mutex turn;
    return turn;
}

}  // namespace

void returnFreedPictureMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

PictureLoader::PictureLoader(std::string name, PictureFetcher& fetcher, const image::ImageCodec& codec,
                             loop::Loop* loop)
    : fetcher_(fetcher),
      codec_(codec),
      loop_(loop),
      owned_(std::make_unique<BitmapNode>(std::move(name), Rect{})),
      node_(owned_.get()) {}

PictureLoader::~PictureLoader() {
    // Waits for decodes still running, because a worker uses the codec by reference. A result
    // delivered after the loader is gone finds alive_ expired and stops there.
    for (Worker& w : workers_) w.thread.join();
}

void PictureLoader::placeInto(Node& holder) {
    // node_ still points at the bitmap once the holder owns it, so the holder's tree must outlive
    // later loads and unloads.
    if (owned_) holder.add(std::move(owned_));
}

PictureLoader::Tag PictureLoader::load(const std::string& url, Sizer keep, Decode where) {
    // Must come before the tag is read: it advances tag_, which turns away whatever was under way.
    unload();
    const Tag tag = tag_;
    loading_ = true;
    fetcher_.fetch(url, [this, alive = std::weak_ptr<bool>(alive_), tag, url, keep = std::move(keep),
                         where](std::optional<image::Bytes> bytes) {
        // A newer load or an unload took the slot, or the loader is gone.
        if (alive.expired() || tag != tag_) return;
        arrived(tag, url, keep, where, std::move(bytes));
    });
    return tag;
}

void PictureLoader::arrived(Tag tag, const std::string& url, const Sizer& keep, Decode where,
                            std::optional<image::Bytes> bytes) {
    std::optional<image::Size> natural;
    if (bytes) natural = codec_.pictureSize(*bytes);
    // Missing bytes, an unreadable header and an empty size all end as an I/O error.
    if (!natural || natural->width <= 0 || natural->height <= 0) return show(tag, url, {}, std::nullopt);
    image::Size room = keep ? keep(*natural) : *natural;
    // The sizer can only reduce: for a 4000x3000 picture, an answer of 0x5000 becomes 1x3000.
    room.width = std::clamp(room.width, 1, natural->width);
    room.height = std::clamp(room.height, 1, natural->height);
    if (where == Decode::OffLoop && loop_) return decodeOffLoop(tag, url, *natural, room, std::move(*bytes));
    std::optional<image::Image> img = codec_.decodeToFit(*bytes, room.width, room.height);
    bytes.reset();
    show(tag, url, *natural, std::move(img));
}

void PictureLoader::decodeOffLoop(Tag tag, const std::string& url, image::Size natural, image::Size room,
                                  image::Bytes bytes) {
    // Only workers that have set their flag are joined, so the loop does not wait here for a
    // decode.
    std::erase_if(workers_, [](Worker& w) {
        if (!w.ended->load()) return false;
        w.thread.join();
        return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto work = [this, &codec = codec_, alive = std::weak_ptr<bool>(alive_), tag, url, natural, room,
                 bytes = std::move(bytes), ticket = loop_->startWork(), ended]() mutable {
        auto img = std::make_shared<std::optional<image::Image>>();
        {
            const std::lock_guard turn(decodeTurn());
            *img = codec.decodeToFit(bytes, room.width, room.height);
        }
        // Lets the compressed bytes go before the result waits for the loop.
        bytes = {};
        ticket.finish([this, alive, tag, url, natural, img] {
            if (alive.expired() || tag != tag_) return;
            show(tag, url, natural, std::move(*img));
        });
        ended->store(true);
    };
    workers_.push_back({std::thread(std::move(work)), ended});
}

void PictureLoader::show(Tag tag, const std::string& url, image::Size natural, std::optional<image::Image> img) {
    loading_ = false;
    if (!img || img->empty()) {
        if (onIoError_) onIoError_(tag, url);
        return;
    }
    naturalW_ = natural.width;
    naturalH_ = natural.height;
    // The box takes the picture's own size even when fewer pixels were kept.
    node_->setBox({0, 0, static_cast<double>(naturalW_), static_cast<double>(naturalH_)});
    node_->setImage(std::make_shared<const image::Image>(std::move(*img)));
    if (onComplete_) onComplete_(tag, naturalW_, naturalH_);
}

void PictureLoader::unload() {
    ++tag_;
    loading_ = false;
    naturalW_ = naturalH_ = 0;
    node_->setImage(nullptr);
    node_->setBox({});
    // What a renderer kept of the picture (a scaled copy) goes with it.
    node_->paintCache().reset();
}

image::Size PictureLoader::keptSize() const {
    const image::ImagePtr& img = node_->image();
    return img ? image::Size{img->width, img->height} : image::Size{};
}

}  // namespace hb::ui
