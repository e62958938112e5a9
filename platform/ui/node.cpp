#include "platform/ui/node.hpp"

#include <stdexcept>

#include "platform/ui/scene.hpp"

namespace hb::ui {

Node::Node(std::string name, NodeKind kind) : name_(std::move(name)), kind_(kind) {}

Node::~Node() = default;

std::string Node::path() const {
    if (!parent_) return {};
    const std::string above = parent_->path();
    return above.empty() ? name_ : above + "." + name_;
}

void Node::adopt(std::unique_ptr<Node> child) {
    if (!child) throw std::invalid_argument("null child");
    child->parent_ = this;
    children_.push_back(std::move(child));
}

Node& Node::addContainer(std::string name) { return add(std::make_unique<Node>(std::move(name))); }

void Node::moveToTop(Node& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children_.erase(it);
            children_.push_back(std::move(owned));
            return;
        }
    }
}

Node* Node::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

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

Rect Node::localBounds() const {
    Rect children;
    for (const auto& c : children_)
        if (c->visible_) children = children.united(c->boundsInParent());
    if (clip_) children = children.intersected(*clip_);
    return ownBounds().united(children);
}

Rect Node::boundsInParent() const {
    const Rect b = localBounds();
    if (b.empty()) return {};
    return {x_ + b.x * scaleX_, y_ + b.y * scaleY_, b.w * scaleX_, b.h * scaleY_};
}

void Node::setWidth(double w) {
    const double base = localBounds().w;
    if (base > 0) scaleX_ = w / base;
}

void Node::setHeight(double h) {
    const double base = localBounds().h;
    if (base > 0) scaleY_ = h / base;
}

Point Node::toStage(Point p) const {
    for (const Node* n = this; n && n->parent_; n = n->parent_) p = {n->x_ + p.x * n->scaleX_, n->y_ + p.y * n->scaleY_};
    return p;
}

Point Node::fromStage(Point p) const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n->parent_; n = n->parent_) chain.push_back(n);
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
    return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
}

bool Node::shownInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

ListenerId Node::on(PointerKind kind, PointerHandler handler) {
    static ListenerId next = 1;
    const ListenerId id = next++;
    listeners_.push_back({id, kind, std::move(handler)});
    return id;
}

void Node::off(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Node::onTap(std::function<void()> handler) {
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
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        if (stillThere) handler(event);
    }
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

ShapeNode::ShapeNode(std::string name, Rect box, Color fill, double radius, Form form)
    : Node(std::move(name), NodeKind::Shape), box_(box), fill_(fill), radius_(radius), form_(form) {}

BitmapNode::BitmapNode(std::string name, Rect box) : Node(std::move(name), NodeKind::Bitmap), box_(box) {}

}  // namespace hb::ui
