#include "platform/ui/picture_loader.hpp"

#include <algorithm>

namespace hb::ui {

PictureLoader::PictureLoader(std::string name, PictureFetcher& fetcher, const image::ImageCodec& codec)
    : fetcher_(fetcher),
      codec_(codec),
      owned_(std::make_unique<BitmapNode>(std::move(name), Rect{})),
      node_(owned_.get()) {}

PictureLoader::~PictureLoader() = default;

void PictureLoader::placeInto(Node& holder) {
    if (owned_) holder.add(std::move(owned_));
}

PictureLoader::Tag PictureLoader::load(const std::string& url, Sizer keep) {
    unload();
    const Tag tag = tag_;
    loading_ = true;
    fetcher_.fetch(url, [this, alive = std::weak_ptr<bool>(alive_), tag, url,
                         keep = std::move(keep)](std::optional<image::Bytes> bytes) {
        // A newer load or an unload took the slot, or the loader is gone.
        if (alive.expired() || tag != tag_) return;
        arrived(tag, url, keep, std::move(bytes));
    });
    return tag;
}

void PictureLoader::arrived(Tag tag, const std::string& url, const Sizer& keep, std::optional<image::Bytes> bytes) {
    loading_ = false;
    std::optional<image::Size> natural;
    if (bytes) natural = codec_.pictureSize(*bytes);
    std::optional<image::Image> img;
    if (natural && natural->width > 0 && natural->height > 0) {
        image::Size room = keep ? keep(*natural) : *natural;
        room.width = std::clamp(room.width, 1, natural->width);
        room.height = std::clamp(room.height, 1, natural->height);
        img = codec_.decodeToFit(*bytes, room.width, room.height);
    }
    bytes.reset();
    if (!img || img->empty()) {
        if (onIoError_) onIoError_(tag, url);
        return;
    }
    naturalW_ = natural->width;
    naturalH_ = natural->height;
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
