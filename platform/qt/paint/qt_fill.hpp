#pragma once
// Fills written straight into a raster picture's pixels: a translucent
// rectangle on whole device pixels, a large solid ellipse with antialiased edges, and an
// opaque picture laid at an opacity (a background's layers cross-fading).
//
// Qt's raster engine hands every fill of more than about a hundred rows to its
// thread pool; for a full-screen background at start-up, starting and waking
// those threads costs more than the fill, and a fading picture costs its
// threads twice the time of the frame. These fill on the calling thread,
// with the blends Qt uses (source over, premultiplied).
//
// Each answers false and draws nothing where it does not apply, so that the
// caller draws through QPainter instead: a painter not on a QImage (for a
// window, its backing store's) of the window's formats (RGB32, ARGB32
// premultiplied) at a pixel ratio of 1, a transform beyond a scale and a
// move, a clip that is not one rectangle, a composition other than source
// over, an ellipse under a hundred rows tall or not antialiased.
#include <QColor>
#include <QPainter>
#include <QRect>

namespace hb::qt::fill {

// `pixels` in device pixels; the painter's opacity and clip apply. An opaque
// colour, and a rectangle under a hundred rows, are left to Qt, which fills
// them on this thread already.
bool rectangle(QPainter& p, const QRect& pixels, const QColor& colour);
// `box` in the painter's units; its opacity and clip apply. The edges are
// antialiased by the exact width of each of sixteen lines per pixel row.
bool ellipse(QPainter& p, const QRectF& box, const QColor& colour);
// An opaque picture (RGB32, a pixel ratio of 1) laid at the device pixel
// `at`, the painter untransformed; its opacity and clip apply.
bool opaquePicture(QPainter& p, const QPoint& at, const QImage& picture);
// The same for a picture of straight RGBA bytes (RGBA8888) whose every pixel
// is opaque, at full opacity only: Qt converts such a picture span by span on
// its thread pool, where its rows are only reordered bytes.
bool opaqueRgbaPicture(QPainter& p, const QPoint& at, const QImage& picture);
// A premultiplied picture (ARGB32 premultiplied, a pixel ratio of 1) laid
// source over at the device pixel `at`, the painter untransformed, at full
// opacity only; its clip applies. Runs of opaque pixels are copied.
bool premultipliedPicture(QPainter& p, const QPoint& at, const QImage& picture);
// Whether every pixel of an RGBA8888 picture is opaque.
bool everyPixelOpaque(const QImage& picture);

}  // namespace hb::qt::fill
