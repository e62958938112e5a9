#pragma once
// The drawing area: the root of the display list, its size, the pointer and
// keyboard input fed in by the front end, the input focus, and the record of
// what changed since the last frame.
//
// Damage: each node that changes is noted once per frame, before its first
// change, with the extent it painted until then (Node::stageInk); when the
// frame is taken, its extent now is added. The union of those rectangles holds
// every pixel that differs from the last frame. A size change, or markDirty,
// asks for a whole frame instead.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/node.hpp"

namespace hb::ui {

class Scene {
public:
    Scene(double width, double height);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    const Node& root() const { return *root_; }
    Node& at(std::string_view path) { return root_->at(path); }
    Node* find(std::string_view path) { return root_->find(path); }

    double width() const { return width_; }
    double height() const { return height_; }
    // Sets the drawing area's size; runs the size listeners when it changed.
    void setSize(double width, double height);
    ListenerId onResize(std::function<void()> listener);
    void offResize(ListenerId id);

    // Pointer input in drawing-area units.
    void press(Point p);
    void move(Point p);
    void release(Point p);
    // Listeners that hear every move / release, wherever the pointer is.
    ListenerId onStage(PointerKind kind, PointerHandler handler);
    void offStage(ListenerId id);
    // Travel beyond which a press and release are a drag, not a tap.
    double tapSlop() const { return tapSlop_; }
    void setTapSlop(double s) { tapSlop_ = s; }

    // The topmost visible, hit-enabled node whose drawn content holds p.
    Node* hitTest(Point p);

    // Keyboard input goes to the focused input text field.
    TextNode* focus() const { return focus_; }
    // The caret moves with the focus: both fields are repainted.
    void setFocus(TextNode* field);
    void keyText(std::string_view utf8);
    void keyBackspace();
    // The editing keys. Tab and Enter go to the next input field of the form
    // (the shown, hit-enabled input fields under the same child of the root, in
    // tree order); Tab goes round, Back-tab goes back; Enter on the last field
    // runs its submit action, if it has one. Enter in a field whose style
    // wraps (a multi-line text) breaks the line instead. A field that gets the
    // focus this way hears a tap of its own (not its containers'), as if
    // tapped, so a field that empties itself on a tap still does; its caret is
    // then at the end, and the focus follower hears of it. A tap on a field
    // places the caret after the tap's listeners ran.
    enum class EditKey { Left, Right, Home, End, Backspace, Delete, Tab, BackTab, Enter };
    void keyEdit(EditKey key);
    // Hears of each field that Tab or Enter gives the focus to, so that what
    // scrolls the field's screen can bring it into sight.
    void setFocusFollower(std::function<void(TextNode&)> follower) { focusFollower_ = std::move(follower); }
    // Pasted text: one line of it goes in at the caret.
    void keyPaste(std::string_view utf8);
    // Who measures text for editing (the front end); the fallback when none.
    const TextMetrics& textMetrics() const { return textMetrics_ ? *textMetrics_ : fallbackTextMetrics(); }
    void setTextMetrics(const TextMetrics* metrics) { textMetrics_ = metrics; }

    // What a frame must repaint, in drawing-area units.
    struct Damage {
        bool full = false;        // everything
        std::vector<Rect> rects;  // else these, each inside the drawing area
        bool empty() const { return !full && rects.empty(); }
    };
    // Hands over what changed since the last call and starts a new record.
    Damage takeDamage();
    // Something waits to be painted.
    bool dirty() const { return full_ || !rects_.empty() || !pending_.empty(); }
    // The next frame repaints everything.
    void markDirty() { full_ = true; }

    // How far a text field's painting reaches, in its own units (a line may run
    // past the box). Set by the front end; without one the box counts.
    using TextMeasure = std::function<Rect(const TextNode&)>;
    void setTextMeasure(TextMeasure measure);
    Rect textInk(const TextNode& text) const { return textMeasure_ ? textMeasure_(text) : Rect{}; }
    bool measuresText() const { return static_cast<bool>(textMeasure_); }

private:
    friend class Node;
    void bubble(Node* target, PointerKind kind, Point p);
    void moveFocus(bool forward, bool wrap);
    void noteChange(Node& node);
    void noteAdded(Node& node);
    void addDamage(const Rect& r);

    std::unique_ptr<Node> root_;
    double width_, height_;
    double tapSlop_ = 16;
    bool full_ = true;
    std::vector<Rect> rects_;
    std::vector<Node*> pending_;  // noted, their new extent still to add
    TextMeasure textMeasure_;
    ListenerId nextId_ = 1;
    std::vector<std::pair<ListenerId, std::function<void()>>> resizeListeners_;
    struct StageListener {
        ListenerId id;
        PointerKind kind;
        PointerHandler handler;
    };
    std::vector<StageListener> stageListeners_;
    Node* pressed_ = nullptr;
    Point pressPoint_;
    bool dragged_ = false;
    TextNode* focus_ = nullptr;
    std::function<void(TextNode&)> focusFollower_;
    const TextMetrics* textMetrics_ = nullptr;
};

// Draws a node (and what it contains) into a picture: what a snapshot of a
// screen element is. Implemented by the front end.
class Renderer {
public:
    virtual ~Renderer() = default;
    // The node's stage-aligned bounds drawn at `scale` pixels per drawing-area unit,
    // ignoring where the node sits and whether it is in view.
    virtual image::Image snapshot(const Node& node, double scale = 1.0) const = 0;
    // The snapshot at `scale` written as a JPEG of `quality` (0..100) into
    // `file`, an empty file made for it, when it comes out exactly width x
    // height pixels; false when it does not, or cannot be encoded or written.
    // This base encodes the snapshot through `codec`; a renderer may encode
    // its drawing straight, without the picture in between.
    virtual bool writeSnapshotJpeg(const Node& node, double scale, int width, int height, int quality,
                                   const image::ImageCodec& codec, const std::filesystem::path& file) const;
};

}  // namespace hb::ui
