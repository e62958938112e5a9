#include "platform/ui/picture_loader.hpp"

namespace hb::ui {

PictureLoader::PictureLoader(std::string name, PictureFetcher& fetcher, const image::ImageCodec& codec)
    : fetcher_(fetcher),
      codec_(codec),
      owned_(std::make_unique<BitmapNode>(std::move(name), Rect{})),
      node_(owned_.get()) {}

void PictureLoader::placeInto(Node& holder) {
    if (owned_) {
        holder.add(std::move(owned_));
    }
}

PictureLoader::Tag PictureLoader::load(const std::string& url) {
    unload();
    const Tag tag = ++tag_;
    loading_ = true;
    fetcher_.fetch(url, [this, alive = std::weak_ptr<bool>(alive_), tag, url](std::optional<image::Bytes> bytes) {
        if (alive.expired() || tag != tag_) return;  // a newer load took this slot
        loading_ = false;
        std::optional<image::Image> img;
        if (bytes) img = codec_.decode(*bytes);
        if (!img || img->empty()) {
            if (onIoError_) onIoError_(tag, url);
            return;
        }
        naturalW_ = img->width;
        naturalH_ = img->height;
        node_->setBox({0, 0, static_cast<double>(naturalW_), static_cast<double>(naturalH_)});
        node_->setImage(std::make_shared<const image::Image>(std::move(*img)));
        if (onComplete_) onComplete_(tag, naturalW_, naturalH_);
    });
    return tag;
}

void PictureLoader::unload() {
    ++tag_;
    loading_ = false;
    naturalW_ = naturalH_ = 0;
    node_->setImage(nullptr);
    node_->setBox({});
}

}  // namespace hb::ui
