#pragma once
// One picture slot's loader: fetches a picture by URL, decodes it and shows it
// in its bitmap node. A new load replaces the old content at once; each load
// gets a tag, and every completion carries the tag of its own request, so a
// caller can drop a completion that belongs to an earlier request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

class PictureLoader {
public:
    using Tag = std::uint64_t;
    using CompleteHandler = std::function<void(Tag tag, int naturalWidth, int naturalHeight)>;
    using ErrorHandler = std::function<void(Tag tag, const std::string& url)>;

    PictureLoader(std::string name, PictureFetcher& fetcher, const image::ImageCodec& codec);

    // The bitmap that shows the picture; its owner places it into a holder.
    BitmapNode& node() { return *node_; }
    // Moves the bitmap node into `holder` (the loader keeps driving it).
    void placeInto(Node& holder);

    // Starts a load and returns its tag. The bitmap empties at once; on success
    // it shows the picture at its natural size, origin at the top-left corner.
    Tag load(const std::string& url);
    void unload();
    Tag currentTag() const { return tag_; }
    bool loading() const { return loading_; }
    int naturalWidth() const { return naturalW_; }
    int naturalHeight() const { return naturalH_; }

    void onComplete(CompleteHandler h) { onComplete_ = std::move(h); }
    void onIoError(ErrorHandler h) { onIoError_ = std::move(h); }

private:
    PictureFetcher& fetcher_;
    const image::ImageCodec& codec_;
    std::unique_ptr<BitmapNode> owned_;  // until placed into a holder
    BitmapNode* node_;
    Tag tag_ = 0;
    bool loading_ = false;
    int naturalW_ = 0, naturalH_ = 0;
    CompleteHandler onComplete_;
    ErrorHandler onIoError_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hb::ui
