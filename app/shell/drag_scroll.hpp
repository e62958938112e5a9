#pragma once
// Drag scrolling: the content follows the finger with a short eased glide,
// stops at its top (left) edge and at a lower limit, and stays where the drag
// leaves it. One rule, many instances; each instance has its content element,
// axis, limit and five state fields.
#include <string>
#include <vector>

#include "platform/tween/tweener.hpp"
#include "platform/ui/scene.hpp"

namespace hb::app::shell {

enum class DragAxis { Vertical, Horizontal };

struct DragScrollRow {
    const char* instance;  // handler suffix x: onMouseDown_<x>
    const char* state;     // state suffix s: mouse_down_<s>
    const char* content;   // dotted path of the content element from the drawing area
    DragAxis axis;
    double limit;          // L; 0 means the drawing area's height H at the moment of the test, in the content's units
    int owner;             // the subsystem that zeroes it
};

// The 26 instances.
const std::vector<DragScrollRow>& dragScrollTable();

class DragScroll {
public:
    DragScroll(const DragScrollRow& row, ui::Node& content, ui::Scene& scene, tween::Tweener& tweener);
    DragScroll(const DragScroll&) = delete;
    DragScroll& operator=(const DragScroll&) = delete;
    ~DragScroll();

    const DragScrollRow& row() const { return row_; }
    ui::Node& content() const { return content_; }

    // The owner's zeroing when it opens or refills the screen: the flag false,
    // the four numbers 0. Moves nothing.
    void zero();
    // The catalogue's and the public sheet's zeroing: the flag,
    // movie_LastPos and mouse_DifPos only.
    void zeroPressAndTarget();
    // The last target brought within this instance's bounds at this moment.
    double boundedTarget() const;
    // Slides the content, within its bounds, so that `part` (a box of it in
    // drawing-area units) stands between `top` and `bottom` of the drawing
    // area; a part already there moves nothing.
    void bringIntoView(const ui::Rect& part, double top, double bottom);

    void onMouseDown(const ui::PointerEvent& e);
    void onMouseMove(const ui::PointerEvent& e);
    void onMouseUp(const ui::PointerEvent& e);

    bool mouse_down = false;
    double mouse_LastPos = 0;
    double movie_LastPos = 0;
    double mouse_OriPos = 0;
    double mouse_DifPos = 0;

private:
    double limit() const;
    // One unit of the content's parent in drawing-area units.
    double unit() const;
    double extent() const;
    double pointer(const ui::PointerEvent& e) const;
    void slideTo(double target);
    void stopListening();

    DragScrollRow row_;
    ui::Node& content_;
    ui::Scene& scene_;
    tween::Tweener& tweener_;
    ui::ListenerId pressListener_ = 0, moveListener_ = 0, releaseListener_ = 0;
};

}  // namespace hb::app::shell
