#include "bench/window_frames.hpp"

namespace hb::bench {

WindowFrames::WindowFrames(ui::Scene& scene) : scene_(scene) {
    scene_.setTextMeasure([this](const ui::TextNode& text) { return renderer_.textInk(text); });
}

WindowFrames::~WindowFrames() { scene_.setTextMeasure(nullptr); }

// The window repaints what changed, whether or not tasks ran.
long WindowFrames::paint(bool) {
    const QSize size(static_cast<int>(scene_.width()), static_cast<int>(scene_.height()));
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        scene_.markDirty();
    }
    const QRegion area = qt::frameRegion(scene_.takeDamage(), QRect(QPoint(0, 0), size));
    stats_ = {};
    if (area.isEmpty()) return 0;
    stats_ = renderer_.repaint(image_, scene_, area);
    bytes_ = stats_.pictureBytes;
    // As the window does once its first frames are out (the first here paints the pictures in view).
    if (++painted_ == 1) renderer_.prepareUnshownLayers(scene_, image_.devicePixelRatio());
    long pixels = 0;
    for (const QRect& r : area) pixels += static_cast<long>(r.width()) * r.height();
    return pixels;
}

int WindowFrames::newPictures() const {
    return stats_.layersPainted + stats_.groupsPainted + stats_.spritesPainted + stats_.bitmapsScaled;
}

}  // namespace hb::bench
