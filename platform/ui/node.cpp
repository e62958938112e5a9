/*
 * Keeps a tree of nodes in which each owns its children and has a position and scale within its
 * parent. Bounds and ink are gathered from the children upwards and cached, while points and areas
 * are converted through the chain of parents to the stage. A change is announced through
 * willChange before it is made: the scene is told, stale caches are dropped and drawing versions
 * rise up to the root. Pointer listeners are kept per node and run by dispatch.
 */
#include "platform/ui/node.hpp"

#include <stdexcept>

#include "platform/ui/scene.hpp"

namespace hb::ui {

Node::Node(std::string name, NodeKind kind) : name_(std::move(name)), kind_(kind) {}

Node::~Node() = default;

// The root's own name is left out: "play" in "menu" under the root gives "menu.play", and the root
// itself an empty path.
std::string Node::path() const {
    if (!parent_) return {};
    const std::string above = parent_->path();
    return above.empty() ? name_ : above + "." + name_;
}

void Node::adopt(std::unique_ptr<Node> child) {
    if (!child) throw std::invalid_argument("null child");
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Nothing of this node's own drawing changes, and the newcomer was never
    // painted: only its new extent counts.
    dropCachesUpwards(true);
    touchVersions(Change::Content);
    // Reached through the list, as `child` was moved from above.
    if (Scene* s = scene()) s->noteAdded(*children_.back());
}

Node& Node::addContainer(std::string name) { return add(std::make_unique<Node>(std::move(name))); }

void Node::moveToTop(Node& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            if (it + 1 == children_.end()) return;
            // Only the stacking changes, not the extent, so the bounds caches can stay. Moving the
            // owning pointer leaves the node's address as it was.
            child.willChange(Change::Look);
            auto owned = std::move(*it);
            children_.erase(it);
            children_.push_back(std::move(owned));
            return;
        }
    }
}

// Among children of the same name, the first added or lowest in the order wins.
Node* Node::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Takes one name per turn: "a.b" looks up "a", then "b" within it. An empty path gives this node,
// a missing step null. A name that itself contains a dot cannot be found.
Node* Node::find(std::string_view dottedPath) {
    Node* n = this;
    while (n && !dottedPath.empty()) {
        const auto dot = dottedPath.find('.');
        n = n->child(dottedPath.substr(0, dot));
        dottedPath = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    }
    return n;
}

Node& Node::at(std::string_view dottedPath) {
    if (Node* n = find(dottedPath)) return *n;
    const std::string here = path();
    throw std::out_of_range("no node '" + std::string(dottedPath) + "' under '" + (here.empty() ? "<root>" : here) +
                            "'");
}

const Node& Node::at(std::string_view dottedPath) const { return const_cast<Node*>(this)->at(dottedPath); }

// The member pointer picks which extent is gathered, bounds or ink. Hidden children do not count,
// and the clip cuts only the children, not the node's own drawing.
Rect Node::withChildren(Rect own, Rect (Node::*inParentOf)() const) const {
    Rect children;
    for (const auto& c : children_)
        if (c->visible_) children = children.united(((*c).*inParentOf)());
    if (clip_) children = children.intersected(*clip_);
    return own.united(children);
}

Rect Node::localBounds() const {
    if (!cachesValid_ || !boundsCache_) boundsCache_ = withChildren(ownBounds(), &Node::boundsInParent);
    // One flag covers both caches. Measuring a node also measures its visible children, so a valid
    // node has valid visible children; dropCachesUpwards relies on this.
    cachesValid_ = true;
    return *boundsCache_;
}

Rect Node::boundsInParent() const {
    const Rect b = localBounds();
    if (b.empty()) return {};
    return {x_ + b.x * scaleX_, y_ + b.y * scaleY_, b.w * scaleX_, b.h * scaleY_};
}

// The base is the width before this node's own scale, so repeated calls do not add up: a base of
// 50 set to 100 gives scale 2 each time. With an empty base there is nothing to scale and the call
// does nothing.
void Node::setWidth(double w) {
    const double base = localBounds().w;
    if (base > 0) setScale(w / base, scaleY_);
}

void Node::setHeight(double h) {
    const double base = localBounds().h;
    if (base > 0) setScale(scaleX_, h / base);
}

Rect Node::inkBounds() const {
    if (!cachesValid_ || !inkCache_) inkCache_ = withChildren(ownInk(), &Node::inkInParent);
    cachesValid_ = true;
    return *inkCache_;
}

Rect Node::inkInParent() const { return inParent(inkBounds()); }

Rect Node::ownInk() const {
    const Rect own = ownBounds();
    if (kind_ != NodeKind::Text) return own;
    const Scene* s = scene();
    // Ink may reach past the text's box, so both are joined; measuring it needs the scene, and
    // without one the box alone counts.
    return s ? own.united(s->textInk(static_cast<const TextNode&>(*this))) : own;
}

Rect Node::stageInk() const {
    Rect r = inkBounds();
    for (const Node* n = this; n->parent_ && !r.empty(); n = n->parent_) {
        r = n->inParent(r);
        // The clip is in the parent's units, so it is applied only after the conversion. The
        // node's own clip is already in inkBounds.
        if (n->parent_->clip_) r = r.intersected(*n->parent_->clip_);
    }
    return r;
}

Rect Node::inParent(const Rect& r) const {
    if (r.empty()) return {};
    double l = x_ + r.x * scaleX_, t = y_ + r.y * scaleY_, w = r.w * scaleX_, h = r.h * scaleY_;
    // A negative scale mirrors the area: x 100, width 20 and scale -1 give left 100 and width -20,
    // turned into left 80 and width 20.
    if (w < 0) l += w, w = -w;
    if (h < 0) t += h, h = -h;
    return {l, t, w, h};
}

void Node::setClip(std::optional<Rect> r) {
    willChange(Change::Content);
    clip_ = r;
}

// Must run before the field is changed: the scene can then still measure the old area, and the
// caches dropped afterwards are not refilled from old values. A move or scale leaves the node's
// extent in its own units alone, so dropping starts at the parent.
void Node::willChange(Change what) {
    if (Scene* s = scene()) s->noteChange(*this);
    if (what != Change::Look) dropCachesUpwards(what == Change::Content);
    touchVersions(what);
}

// Drops the caches that the change makes stale, from the node (or its parent)
// upwards. A node whose caches are already gone has none above it either,
// unless it is hidden, and then what lies below it does not reach its parent.
void Node::dropCachesUpwards(bool own) {
    const Node* n = own ? this : parent_;
    for (bool first = true; n; n = n->parent_, first = false) {
        // After one change has emptied a node and all above it, a second one before the next
        // measuring stops at the parent.
        if (!n->cachesValid_ && !first) return;
        n->cachesValid_ = false;
        n->boundsCache_.reset();
        n->inkCache_.reset();
    }
}

void Node::touchVersions(Change what) {
    // Other changes alter how the node sits in its parent, not its own drawing, so only the
    // versions above it rise.
    if (what == Change::Content) ++drawingVersion_;
    for (Node* n = parent_; n; n = n->parent_) ++n->drawingVersion_;
}

Point Node::toStage(Point p) const {
    // The root's position and scale are not applied. With x 10 and scale 2 in a parent at x 100
    // and scale 1, 5 becomes 20, then 120.
    for (const Node* n = this; n && n->parent_; n = n->parent_) p = {n->x_ + p.x * n->scaleX_, n->y_ + p.y * n->scaleY_};
    return p;
}

Point Node::fromStage(Point p) const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n->parent_; n = n->parent_) chain.push_back(n);
    // Undoes toStage, so it has to go from the top down: 120 becomes 20, then 5. A zero scale
    // cannot be undone and gives 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        p = {n->scaleX_ != 0 ? (p.x - n->x_) / n->scaleX_ : 0, n->scaleY_ != 0 ? (p.y - n->y_) / n->scaleY_ : 0};
    }
    return p;
}

Rect Node::stageBounds() const {
    const Rect b = localBounds();
    if (b.empty()) return {};
    const Point a = toStage({b.x, b.y});
    const Point z = toStage({b.right(), b.bottom()});
    // Negative scales can swap the two corners, hence the minimum and the absolute size. Clips of
    // the parents are not applied, unlike in stageInk.
    return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
}

bool Node::shownInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

ListenerId Node::on(PointerKind kind, PointerHandler handler) {
    // Shared by all nodes, so an id is never the same on two of them.
    static ListenerId next = 1;
    const ListenerId id = next++;
    listeners_.push_back({id, kind, std::move(handler)});
    return id;
}

void Node::off(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Node::onTap(std::function<void()> handler) {
    // Replaces every tap listener, including those added through on().
    std::erase_if(listeners_, [](const Listener& l) { return l.kind == PointerKind::Tap; });
    on(PointerKind::Tap, [h = std::move(handler)](const PointerEvent&) { h(); });
}

bool Node::hasListeners(PointerKind kind) const {
    for (const auto& l : listeners_)
        if (l.kind == kind) return true;
    return false;
}

void Node::dispatch(const PointerEvent& event) {
    // Listeners may add or remove listeners while they run: run a copy, and
    // skip any that an earlier one removed.
    std::vector<std::pair<ListenerId, PointerHandler>> run;
    for (const auto& l : listeners_)
        if (l.kind == event.kind) run.emplace_back(l.id, l.handler);
    for (auto& [id, handler] : run) {
        // Looked up by id, since positions may have shifted. The copy also keeps a handler alive
        // while it removes itself; one added meanwhile first hears the next event.
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        if (stillThere) handler(event);
    }
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Only the topmost node's pointer is read; it is null while the tree belongs to no scene.
    return n->scene_;
}

ShapeNode::ShapeNode(std::string name, Rect box, Color fill, double radius, Form form)
    : Node(std::move(name), NodeKind::Shape), box_(box), fill_(fill), radius_(radius), form_(form) {}

BitmapNode::BitmapNode(std::string name, Rect box) : Node(std::move(name), NodeKind::Bitmap), box_(box) {}

}  // namespace hb::ui
