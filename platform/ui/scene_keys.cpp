// The scene's editing keys and the focus moves between the fields of a form.
#include <algorithm>

#include "platform/ui/scene.hpp"

namespace hb::ui {
namespace {

bool isField(const Node& n) {
    return n.kind() == NodeKind::Text && static_cast<const TextNode&>(n).input() && n.hitEnabled() &&
           n.shownInTree();
}

void collectFields(Node& n, std::vector<TextNode*>& out) {
    if (!n.visible()) return;
    if (isField(n)) out.push_back(static_cast<TextNode*>(&n));
    for (const auto& c : n.children()) collectFields(*c, out);
}

// The child of the root that holds the node: its screen, the extent of a form.
Node& screenOf(Node& n) {
    Node* s = &n;
    while (s->parent() && s->parent()->parent()) s = s->parent();
    return *s;
}

}  // namespace

void Scene::keyEdit(EditKey key) {
    if (!focus_ || !focus_->shownInTree()) return;
    switch (key) {
    case EditKey::Left: focus_->moveCaret(TextNode::CaretMove::Left); break;
    case EditKey::Right: focus_->moveCaret(TextNode::CaretMove::Right); break;
    case EditKey::Home: focus_->moveCaret(TextNode::CaretMove::Home); break;
    case EditKey::End: focus_->moveCaret(TextNode::CaretMove::End); break;
    case EditKey::Backspace: focus_->backspace(); break;
    case EditKey::Delete: focus_->deleteForward(); break;
    case EditKey::Tab: moveFocus(true, true); break;
    case EditKey::BackTab: moveFocus(false, true); break;
    case EditKey::Enter:
        if (static_cast<const TextNode*>(focus_)->style().wrap)
            focus_->typeText("\n");
        else
            moveFocus(true, false);
        break;
    }
}

void Scene::keyPaste(std::string_view utf8) {
    if (!focus_ || !focus_->shownInTree()) return;
    focus_->paste(utf8);
}

void Scene::moveFocus(bool forward, bool wrap) {
    std::vector<TextNode*> fields;
    collectFields(screenOf(*focus_), fields);
    const auto at = std::find(fields.begin(), fields.end(), focus_);
    if (at == fields.end()) return;
    const auto i = static_cast<std::ptrdiff_t>(at - fields.begin());
    const auto n = static_cast<std::ptrdiff_t>(fields.size());
    std::ptrdiff_t next = forward ? i + 1 : i - 1;
    if (next < 0 || next >= n) {
        if (!wrap) {
            // Copied: the action may take the field away.
            if (const auto submit = focus_->submitAction()) submit();
            return;
        }
        next = (next + n) % n;
    }
    TextNode* field = fields[static_cast<std::size_t>(next)];
    if (field == focus_) return;
    setFocus(field);
    const Rect area = field->tapArea();
    const Point centre = field->toStage({area.x + area.w / 2, area.y + area.h / 2});
    field->dispatch(PointerEvent{PointerKind::Tap, centre, field, field});
    if (focus_ != field) return;
    field->moveCaret(TextNode::CaretMove::End);
    if (focusFollower_) focusFollower_(*field);
}

}  // namespace hb::ui
