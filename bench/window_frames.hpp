#pragma once
// What the application's window does for one frame, for the benchmarks: the
// part of the scene that changed (or all of it after a size change) is
// repainted onto the picture the window showed before, by the same calls the
// Qt front end makes (the pictures of the layers no frame shows after the
// second frame too). A frame in which nothing changed paints nothing.
#include <QImage>

#include <cstddef>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"

namespace hb::bench {

class WindowFrames {
public:
    explicit WindowFrames(ui::Scene& scene);
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // Paints the frame that follows a batch of loop tasks (`tasksRan`) or a
    // change of the scene; returns the pixels repainted.
    long paint(bool tasksRan = true);
    const QImage& shown() const { return image_; }
    // Cached pictures (layers, groups, sprites, scaled bitmaps) the last frame
    // painted anew.
    int newPictures() const;
    // What the renderer's pictures take after the last frame that painted.
    std::size_t pictureBytes() const { return bytes_; }

private:
    ui::Scene& scene_;
    qt::QtRenderer renderer_;
    QImage image_;
    qt::FrameStats stats_;
    int painted_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace hb::bench
