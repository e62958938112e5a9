/*
 * Turns pointer and key input into events on the node tree, and collects the rectangles to repaint
 * between frames. A press picks the target and the focused field, moves decide whether the gesture
 * has become a drag, and the release settles whether a tap follows. Key input goes to the focused
 * field while it is shown. For painting, a node's extent is recorded before its first change and
 * again when the damage is taken, so both its old and new places are repainted. The end of the
 * code writes a node's snapshot to a JPEG file.
 */
#include "platform/ui/scene.hpp"

#include <fstream>

#include <cmath>

namespace hb::ui {
namespace {

// The topmost hit under p, p given in n's parent's units.
Node* hit(Node& n, Point p) {
    // Turns away the whole subtree, so children of a node that is not hit-enabled are not hit
    // either.
    if (!n.visible() || !n.hitEnabled()) return nullptr;
    // Such a node covers no area, and the next step divides by the scale.
    if (n.scaleX() == 0 || n.scaleY() == 0) return nullptr;
    // With n at x 100 and scale 2, a p.x of 150 becomes 25 in n's units.
    const Point local{(p.x - n.x()) / n.scaleX(), (p.y - n.y()) / n.scaleY()};
    if (n.clip() && !n.clip()->contains(local)) return nullptr;
    const auto& kids = n.children();
    // Later children lie on top, so they are asked first, and before the node's own content. A
    // child reaching outside its parent's box can still be hit, unless a clip cuts it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* h = hit(**it, local)) return h;
    Rect own;
    switch (n.kind()) {
        case NodeKind::Shape: own = static_cast<ShapeNode&>(n).box(); break;
        case NodeKind::Text: own = static_cast<TextNode&>(n).tapArea(); break;
        case NodeKind::Bitmap: own = static_cast<BitmapNode&>(n).box(); break;
        // A container has no area of its own: it is reached by bubbling from a child.
        case NodeKind::Container: break;
    }
    return own.contains(local) ? &n : nullptr;
}

// A node counts as containing itself; a null inner gives false.
bool contains(const Node* outer, const Node* inner) {
    for (; inner; inner = inner->parent())
        if (inner == outer) return true;
    return false;
}

}  // namespace

Scene::Scene(double width, double height)
    : root_(std::make_unique<Node>("")), width_(width), height_(height) {
    root_->scene_ = this;
}

void Scene::noteChange(Node& node) {
    // One entry per node and frame is enough. A node moved from x 10 to 200 and then to 300 before
    // a frame records 10 here and 300 in takeDamage; 200 was never painted.
    if (full_ || node.damagePending_) return;
    node.damagePending_ = true;
    pending_.push_back(&node);
    if (node.shownInTree()) addDamage(node.stageInk());
}

// A new node has no old extent to repaint, so it only waits for takeDamage to record its new one.
void Scene::noteAdded(Node& node) {
    if (full_ || node.damagePending_) return;
    node.damagePending_ = true;
    pending_.push_back(&node);
}

void Scene::addDamage(const Rect& r) {
    const Rect inside = r.intersected({0, 0, width_, height_});
    if (!inside.empty()) rects_.push_back(inside);
}

Scene::Damage Scene::takeDamage() {
    for (Node* n : pending_) {
        // Measured now, after the changes, which gives the new extent. A node hidden meanwhile
        // adds nothing more, as noteChange already recorded the place it leaves.
        if (!full_ && n->shownInTree()) addDamage(n->stageInk());
        // Cleared even for a full repaint, otherwise the node's later changes would go unrecorded.
        n->damagePending_ = false;
    }
    pending_.clear();
    Damage d;
    d.full = full_;
    if (!full_) d.rects = std::move(rects_);
    rects_.clear();
    full_ = false;
    return d;
}

void Scene::setTextMeasure(TextMeasure measure) {
    textMeasure_ = std::move(measure);
    // Every text extent known so far was measured without it.
    std::function<void(Node&)> drop = [&](Node& n) {
        n.cachesValid_ = false;
        n.boundsCache_.reset();
        n.inkCache_.reset();
        for (const auto& c : n.children()) drop(*c);
    };
    drop(*root_);
    markDirty();
}

void Scene::setFocus(TextNode* field) {
    // Pressing the field that already has the focus returns here and leaves its selection alone.
    if (field == focus_) return;
    if (focus_) {
        focus_->dropSelection();
        static_cast<Node*>(focus_)->willChange(Node::Change::Content);
    }
    focus_ = field;
    if (focus_) static_cast<Node*>(focus_)->willChange(Node::Change::Content);
}

void Scene::setSize(double width, double height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markDirty();
    // Listeners may add or remove listeners while they run; iterating over a copy keeps the loop
    // valid.
    auto copy = resizeListeners_;
    for (auto& [id, l] : copy) l();
}

ListenerId Scene::onResize(std::function<void()> listener) {
    resizeListeners_.emplace_back(nextId_, std::move(listener));
    // The counter also serves the stage listeners, so an id is unique across both lists.
    return nextId_++;
}

void Scene::offResize(ListenerId id) {
    std::erase_if(resizeListeners_, [id](const auto& e) { return e.first == id; });
}

ListenerId Scene::onStage(PointerKind kind, PointerHandler handler) {
    stageListeners_.push_back({nextId_, kind, std::move(handler)});
    return nextId_++;
}

void Scene::offStage(ListenerId id) {
    std::erase_if(stageListeners_, [id](const StageListener& l) { return l.id == id; });
}

Node* Scene::hitTest(Point p) {
    // Starts at the root's children, so the root itself is never a target and p needs no
    // conversion.
    const auto& kids = root_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* h = hit(**it, p)) return h;
    return nullptr;
}

void Scene::bubble(Node* target, PointerKind kind, Point p) {
    // The chain is fixed before any listener runs, so a listener that moves
    // or hides nodes does not change who hears this event.
    std::vector<Node*> chain;
    for (Node* n = target; n; n = n->parent()) chain.push_back(n);
    PointerEvent e{kind, p, target, nullptr};
    for (Node* n : chain) {
        e.current = n;
        n->dispatch(e);
    }
    // Stage listeners hear moves and releases only, also when the target is null and the chain is
    // empty.
    if (kind == PointerKind::Tap || kind == PointerKind::Press) return;
    auto copy = stageListeners_;
    e.current = nullptr;
    for (auto& l : copy) {
        if (l.kind != kind) continue;
        // A listener removed by an earlier one in this round is skipped; one added now waits for
        // the next event.
        const bool stillThere = std::any_of(stageListeners_.begin(), stageListeners_.end(),
                                            [&](const StageListener& s) { return s.id == l.id; });
        if (stillThere) l.handler(e);
    }
}

void Scene::press(Point p) {
    Node* target = hitTest(p);
    pressed_ = target;
    pressPoint_ = p;
    dragged_ = false;
    TextNode* field = nullptr;
    for (Node* n = target; n; n = n->parent()) {
        if (n->kind() == NodeKind::Text && static_cast<TextNode*>(n)->input()) {
            field = static_cast<TextNode*>(n);
            break;
        }
    }
    // Runs before the press bubbles, so listeners already see the new focus. A press outside any
    // input field clears it.
    setFocus(field);
    if (target) bubble(target, PointerKind::Press, p);
}

void Scene::move(Point p) {
    // Once set, this stays set until the next press: a finger that strays past the slop and comes
    // back makes no tap.
    if (pressed_ && std::hypot(p.x - pressPoint_.x, p.y - pressPoint_.y) > tapSlop_) dragged_ = true;
    bubble(hitTest(p), PointerKind::Move, p);
}

void Scene::release(Point p) {
    // Checked again because the pointer may have travelled since the last move.
    if (pressed_ && std::hypot(p.x - pressPoint_.x, p.y - pressPoint_.y) > tapSlop_) dragged_ = true;
    Node* target = hitTest(p);
    Node* pressed = pressed_;
    // Decided before the release bubbles, since its listeners may move or hide nodes.
    const bool tap = pressed && target && !dragged_;
    pressed_ = nullptr;
    bubble(target, PointerKind::Release, p);
    if (!tap) return;
    // A tap belongs to the innermost node that holds both the press and the release.
    Node* common = pressed;
    while (common && !contains(common, target)) common = common->parent();
    // Nodes that share only the root get no tap, nor does a node that a release listener has just
    // hidden.
    if (common && common != root_.get() && common->shownInTree()) bubble(common, PointerKind::Tap, p);
    // Comes after the tap's listeners, so it acts on whichever field has the focus by then.
    if (focus_ && contains(focus_, target) && focus_->shownInTree()) focus_->placeCaretAt(focus_->fromStage(p));
}

void Scene::keyText(std::string_view utf8) {
    if (focus_ && focus_->shownInTree()) focus_->typeText(utf8);
}

void Scene::keyBackspace() {
    if (focus_ && focus_->shownInTree()) focus_->backspace();
}

bool Renderer::writeSnapshotJpeg(const Node& node, double scale, int width, int height, int quality,
                                 const image::ImageCodec& codec, const std::filesystem::path& file) const {
    const image::Image picture = snapshot(node, scale);
    // The snapshot must have exactly the expected pixel size, or nothing is written.
    if (picture.empty() || picture.width != width || picture.height != height) return false;
    const image::Bytes jpeg = codec.encodeJpeg(picture, quality);
    if (jpeg.empty()) return false;
    // Not truncated on opening: ext4 pushes such a file to the disk at its
    // close, and a temporary file need never reach it.
    std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Opening for both reading and writing does not create a file, so it must already exist;
    // otherwise the stream has failed and the result is false.
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    // Closing flushes the buffer, so a late write error still shows in the result.
    out.close();
    return !out.fail();
}

}  // namespace hb::ui
