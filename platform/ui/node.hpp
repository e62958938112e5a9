#pragma once
// The display list: a tree of named nodes, drawn once at start-up and addressed
// by dotted path, like the drawings of a layout editor.
//
// Geometry: a node's (x, y) is the position of its reference point (the origin
// of its own drawing) in its parent's units. Its content is drawn in design
// units around that origin; localBounds() is that content's extent. width() and
// height() are the extent in the parent's units (bounds times scale), and
// setWidth()/setHeight() change the scale, so a drawing made at its design size
// is fitted to any size. A container's bounds are the union of its visible
// children, so they grow and shrink as rows are filled in or hidden.
//
// Events: a press, move or release goes to the topmost visible node under the
// pointer and then to each node that contains it (bubbling). A tap is a press
// and a release on the same node with the pointer travelling less than the tap
// slop in between; it bubbles the same way. Hidden nodes, and nodes inside
// hidden nodes, take no events. A node may add and remove listeners at run time.
//
// Painting bookkeeping: every setter that changes what is painted tells the
// scene before it changes anything, so the scene can record the node's old and
// new painted extent (Scene::takeDamage). Bounds are cached and the caches of
// the node's chain are dropped on a change; nodes are never removed from a tree,
// so the scene may keep pointers to them. drawingVersion() moves whenever what
// the subtree draws in its own units changes: on any change inside it and on a
// change of the node's own content, never on the node's own position, scale,
// alpha, tint or visibility (those change only how the drawing is placed). A
// renderer may keep a picture of a node until its version moves; a subtree can
// be marked as a cached layer, for which it does.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.hpp"
#include "platform/ui/text_metrics.hpp"
#include "platform/ui/types.hpp"

namespace hb::ui {

class Scene;
class Node;

enum class PointerKind { Press, Move, Release, Tap };

struct PointerEvent {
    PointerKind kind = PointerKind::Press;
    Point stage;              // drawing-area units
    Node* target = nullptr;   // the node under the pointer
    Node* current = nullptr;  // the node whose listener runs
};

using PointerHandler = std::function<void(const PointerEvent&)>;
using ListenerId = std::uint64_t;

enum class NodeKind { Container, Shape, Text, Bitmap };

// What a renderer keeps for one node between frames (a layer's picture, a
// scaled bitmap, a text layout). The display list only keeps it with the node.
struct PaintCache {
    virtual ~PaintCache() = default;
};

class Node {
public:
    explicit Node(std::string name, NodeKind kind = NodeKind::Container);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    NodeKind kind() const { return kind_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // "HEADER_MC.BACK_BT": the path from the root's children down to this node.
    std::string path() const;

    // Tree building. add() returns the added node, typed.
    template <class T>
    T& add(std::unique_ptr<T> child) {
        T& ref = *child;
        adopt(std::move(child));
        return ref;
    }
    Node& addContainer(std::string name);
    void moveToTop(Node& child);

    // Lookup. A dotted path is resolved from this node down, one child name per
    // step, so names such as "BT" may repeat under different parents.
    // at() throws std::out_of_range naming the path when a step is missing.
    Node& at(std::string_view dottedPath);
    const Node& at(std::string_view dottedPath) const;
    Node* find(std::string_view dottedPath);
    Node* child(std::string_view name) const;
    template <class T>
    T& as(std::string_view dottedPath) {
        return dynamic_cast<T&>(at(dottedPath));
    }

    // Geometry.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { setPos(v, y_); }
    void setY(double v) { setPos(x_, v); }
    void setPos(double x, double y) {
        if (x == x_ && y == y_) return;
        willChange(Change::Place);
        x_ = x;
        y_ = y;
    }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double sx, double sy) {
        if (sx == scaleX_ && sy == scaleY_) return;
        willChange(Change::Place);
        scaleX_ = sx;
        scaleY_ = sy;
    }
    // Content extent in the node's own units, around its reference point.
    Rect localBounds() const;
    double width() const { return localBounds().w * scaleX_; }
    double height() const { return localBounds().h * scaleY_; }
    // No effect while the node has no extent (nothing to scale).
    void setWidth(double w);
    void setHeight(double h);
    void setSize(double w, double h) {
        setWidth(w);
        setHeight(h);
    }
    // Bounds in the parent's units.
    Rect boundsInParent() const;
    // Conversions between this node's units and drawing-area units.
    Point toStage(Point local) const;
    Point fromStage(Point stage) const;
    // Bounds in drawing-area units.
    Rect stageBounds() const;
    // What painting the subtree may cover, in own units: the bounds, widened by
    // text that runs past its box (as the scene's text measure tells).
    Rect inkBounds() const;
    // inkBounds in drawing-area units, cut by the clips of the ancestors.
    Rect stageInk() const;

    double alpha() const { return alpha_; }
    void setAlpha(double a) {
        a = std::clamp(a, 0.0, 1.0);
        if (a == alpha_) return;
        willChange(Change::Look);
        alpha_ = a;
    }
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        if (v == visible_) return;
        willChange(Change::Visibility);
        visible_ = v;
    }
    // Visible itself and every ancestor visible.
    bool shownInTree() const;
    const Tint& tint() const { return tint_; }
    void setTint(Tint t) {
        if (t.amount == tint_.amount && (t.color == tint_.color || t.amount <= 0)) return;
        willChange(Change::Look);
        tint_ = t;
    }
    // Children are drawn and hit only inside the clip (own units).
    const std::optional<Rect>& clip() const { return clip_; }
    void setClip(std::optional<Rect> r);
    // A node that is not hit-enabled lets the pointer through to what lies below.
    bool hitEnabled() const { return hitEnabled_; }
    void setHitEnabled(bool e) { hitEnabled_ = e; }

    // A subtree that does not change while it moves or fades (see the top).
    bool cachedLayer() const { return cachedLayer_; }
    void setCachedLayer(bool on) { cachedLayer_ = on; }
    // A page taller than the window that is dragged or slid: a renderer may
    // draw it from bands of its picture near the view while its drawing holds
    // (DragScroll marks its content). Off by default: a page that holds no
    // scrolling would only keep the bands' memory.
    bool paintedInBands() const { return paintedInBands_; }
    void setPaintedInBands(bool on) { paintedInBands_ = on; }
    std::uint64_t drawingVersion() const { return drawingVersion_; }
    std::unique_ptr<PaintCache>& paintCache() const { return paintCache_; }

    // Listeners.
    ListenerId on(PointerKind kind, PointerHandler handler);
    void off(ListenerId id);
    // Shorthand: replaces every tap listener with this one (start-up wiring).
    void onTap(std::function<void()> handler);
    bool hasListeners(PointerKind kind) const;
    // Runs this node's listeners of the event's kind. Used by the scene.
    void dispatch(const PointerEvent& event);

    Scene* scene() const;

protected:
    // The content this node draws itself (shape, text, bitmap); empty for containers.
    virtual Rect ownBounds() const { return {}; }

    // How a change reaches the caches: a move (position or scale) or a change
    // of visibility alters the parent's bounds, not the node's own; a look
    // (alpha, tint, stacking) alters no bounds; content (what the node itself
    // draws, its clip, its children) alters its own bounds and everything above.
    enum class Change { Place, Look, Visibility, Content };
    // Call before the change is made: the scene reads the extent painted so far.
    void willChange(Change what);

private:
    friend class Scene;
    void adopt(std::unique_ptr<Node> child);
    void dropCachesUpwards(bool own);
    void touchVersions(Change what);
    Rect ownInk() const;
    Rect inkInParent() const;
    // `own` united with the children's extents in this node's units, cut by the clip.
    Rect withChildren(Rect own, Rect (Node::*inParentOf)() const) const;
    // A rectangle of own units in the parent's, whatever the sign of the scale.
    Rect inParent(const Rect& r) const;

    std::string name_;
    NodeKind kind_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on the root only
    std::vector<std::unique_ptr<Node>> children_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true, hitEnabled_ = true;
    Tint tint_;
    std::optional<Rect> clip_;
    bool cachedLayer_ = false;
    bool paintedInBands_ = false;
    bool damagePending_ = false;  // the scene holds it for the next frame
    std::uint64_t drawingVersion_ = 0;
    // Valid while cachesValid_; a valid node's visible children are valid too.
    mutable bool cachesValid_ = false;
    mutable std::optional<Rect> boundsCache_, inkCache_;
    mutable std::unique_ptr<PaintCache> paintCache_;
    struct Listener {
        ListenerId id;
        PointerKind kind;
        PointerHandler handler;
    };
    std::vector<Listener> listeners_;
};

// A filled rectangle with rounded corners, or a circle (ellipse of its box).
class ShapeNode : public Node {
public:
    enum class Form { RoundedRect, Ellipse };
    ShapeNode(std::string name, Rect box, Color fill, double radius = 0, Form form = Form::RoundedRect);

    const Rect& box() const { return box_; }
    void setBox(Rect b) {
        willChange(Change::Content);
        box_ = b;
    }
    Color fill() const { return fill_; }
    void setFill(Color c) {
        if (c == fill_) return;
        willChange(Change::Content);
        fill_ = c;
    }
    double radius() const { return radius_; }
    Form form() const { return form_; }
    // Optional outline, drawn inside the box.
    Color stroke() const { return stroke_; }
    double strokeWidth() const { return strokeWidth_; }
    void setStroke(Color c, double w) {
        willChange(Change::Content);
        stroke_ = c;
        strokeWidth_ = w;
    }

protected:
    Rect ownBounds() const override { return box_; }

private:
    Rect box_;
    Color fill_;
    double radius_;
    Form form_;
    Color stroke_{};
    double strokeWidth_ = 0;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 24;
    Color color = Color::rgb(0xffffff);
    bool bold = false;
    Align align = Align::Left;
    bool wrap = false;
};

// Where a line of `lineWidth` starts in a box of `boxWidth` under the alignment.
double alignedOffset(Align align, double boxWidth, double lineWidth);

// How a text that does not fit its box is drawn. Every rule but None keeps
// the text inside the box (the painter also clips it there) and never draws it
// smaller than the minimum readable size (see minimumTextPixels), enlarging a
// style that is smaller still.
enum class Fit {
    // As styled: each paragraph on one line, or wrapped at the box width when
    // the style wraps; never shrunk, cut or clipped. For texts of a known length.
    None,
    // One line, vertically centred in the box: shrinks until it fits or reaches
    // the minimum size, then ends in "…". Line breaks count as spaces.
    ShrinkThenEllipsis,
    // Lines wrapped at the box width, from the top of the box: shrink until all
    // fit the box's height or the minimum size is reached, then the last line
    // that fits ends in "…".
    WrapShrinkThenEllipsis,
};

// The minimum readable size of fitted text, in drawing-area units: 14 at a
// drawing area 720 wide, in proportion to the width, as the screens scale with
// the width (12.44 design units of a 640-wide page at any width).
inline constexpr double kMinimumTextPixelsAt720 = 14;
double minimumTextPixels(double drawingAreaWidth);

// A text field with a fixed box. An input field is edited by the user once it
// has the focus; the scene tells a user's entry from text set by code, so that
// password masking covers only what the user typed, never a placeholder or an
// error text that code put into the field.
//
// Editing works on user-perceived characters (grapheme clusters, as the
// scene's TextMetrics finds them): the caret is a byte offset into the stored
// UTF-8 text that always stands between two clusters, so an accented letter
// or an emoji is one step. The focused field shows one line at its style's
// size, scrolled sideways so that the caret stays inside the box.
class TextNode : public Node {
public:
    TextNode(std::string name, Rect box, TextStyle style, std::string text = {});

    const std::string& text() const { return text_; }
    // Text put there by code: shown as it is, even in a password field. The
    // caret goes to the end.
    void setText(std::string t);
    // The user's own entry (keyboard, paste): masked in a password field. The
    // caret goes to the end.
    void setUserText(std::string t);
    bool holdsUserEntry() const { return userEntry_; }
    // What is painted: the text, or one bullet per character of a masked entry.
    std::string displayText() const;

    const Rect& box() const { return box_; }
    void setBox(Rect b) {
        change();
        box_ = b;
    }
    const TextStyle& style() const { return style_; }
    // Counts as a change: the caller may write through it.
    TextStyle& style() {
        change();
        return style_;
    }
    Fit fit() const { return fit_; }
    void setFit(Fit f) {
        change();
        fit_ = f;
    }
    // The smallest size a fitted text is drawn at, in this node's units (from
    // its scale on the drawing area).
    double minimumTextSize() const;
    bool input() const { return input_; }
    void setInput(bool i) {
        change();
        input_ = i;
    }
    bool password() const { return password_; }
    void setPassword(bool p) {
        change();
        password_ = p;
    }
    std::size_t maxChars() const { return maxChars_; }
    void setMaxChars(std::size_t n) { maxChars_ = n; }

    // Where the pointer hits the field: the box, or the given area (own units)
    // where the field's drawn backing is larger than its text's box. Counts in
    // the node's bounds.
    Rect tapArea() const { return tapArea_ ? box_.united(*tapArea_) : box_; }
    void setTapArea(std::optional<Rect> area) {
        change();
        tapArea_ = area;
    }

    // Editing of the focused field. Each edit runs the change handler.
    std::size_t caret() const { return caret_; }
    // How many characters stand before the caret.
    std::size_t charactersBeforeCaret() const;
    // Moves the caret to the cluster boundary at or before the byte offset.
    void setCaret(std::size_t byteOffset);
    enum class CaretMove { Left, Right, Home, End };
    void moveCaret(CaretMove move);
    // Puts the caret at the cluster boundary nearest to the point (own units)
    // on the line the focused field shows.
    void placeCaretAt(Point local);
    // Inserts at the caret, within maxChars, and moves the caret past it.
    void typeText(std::string_view utf8);
    // Inserts one line of pasted text (see utf8::singleLine).
    void paste(std::string_view utf8);
    // Replaces the bytes [from, to) of the text (an input method's correction).
    void replaceRange(std::size_t from, std::size_t to, std::string_view utf8);
    // Deletes the character before / after the caret.
    void backspace();
    void deleteForward();

    // The whole text selected, as a field offers a prefilled value for
    // replacing: the next typing, paste or deletion replaces all of it. A
    // caret move, a tap, a new text or the focus leaving drops it.
    bool selected() const { return selected_; }
    void selectAll();
    void dropSelection();

    // The line the focused field shows: the caret's width, and where the line
    // starts in the box for a line `textWidth` wide with the caret `caretX`
    // from its start (aligned while it fits, else scrolled).
    double caretWidth() const { return std::max(1.0, style_.size / 14); }
    double editLineOffset(double textWidth, double caretX) const;
    // How far the shown line is scrolled to the left (own units).
    double scroll() const {
        settleScroll();
        return scroll_;
    }

    // Runs after every user edit.
    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    // The form's main action: runs on Enter when no input field follows this
    // one in its form.
    void onSubmit(std::function<void()> handler) { onSubmit_ = std::move(handler); }
    const std::function<void()>& submitAction() const { return onSubmit_; }

protected:
    Rect ownBounds() const override { return tapArea(); }

private:
    const TextMetrics& metrics() const;
    bool masked() const;
    std::size_t shownCaret() const;
    std::size_t caretCluster(const std::vector<std::size_t>& boundaries) const;
    void edited();
    // The scroll that keeps the caret in view is worked out when it is next
    // read or before the next change, not at each change: text put into
    // fields that are never edited is not laid out for it.
    void keepCaretInView();
    void settleScroll() const;
    double offsetFor(double textWidth, double caretX) const;
    void change() {
        settleScroll();
        willChange(Change::Content);
    }

    Rect box_;
    std::optional<Rect> tapArea_;
    TextStyle style_;
    Fit fit_ = Fit::None;
    std::string text_;
    std::size_t caret_ = 0;
    mutable double scroll_ = 0;
    mutable bool scrollDue_ = false;
    bool userEntry_ = false, input_ = false, password_ = false, selected_ = false;
    std::size_t maxChars_ = 0;  // 0: no limit
    std::function<void()> onChange_, onSubmit_;
};

// A picture shown in a box of its own units. An empty bitmap has the box as
// bounds, so a slot keeps its size before its picture arrives.
class BitmapNode : public Node {
public:
    BitmapNode(std::string name, Rect box);

    const image::ImagePtr& image() const { return image_; }
    void setImage(image::ImagePtr img) {
        willChange(Change::Content);
        image_ = std::move(img);
    }
    const Rect& box() const { return box_; }
    void setBox(Rect b) {
        willChange(Change::Content);
        box_ = b;
    }

protected:
    Rect ownBounds() const override { return box_; }

private:
    Rect box_;
    image::ImagePtr image_;
};

}  // namespace hb::ui
