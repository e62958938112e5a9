#include <algorithm>
#include <cmath>

#include "platform/ui/node.hpp"
#include "platform/ui/scene.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::ui {

double alignedOffset(Align align, double boxWidth, double lineWidth) {
    switch (align) {
    case Align::Center: return (boxWidth - lineWidth) / 2;
    case Align::Right: return boxWidth - lineWidth;
    case Align::Left: break;
    }
    return 0;
}

double minimumTextPixels(double drawingAreaWidth) { return kMinimumTextPixelsAt720 * drawingAreaWidth / 720; }

TextNode::TextNode(std::string name, Rect box, TextStyle style, std::string text)
    : Node(std::move(name), NodeKind::Text), box_(box), style_(style), text_(std::move(text)), caret_(text_.size()) {}

const TextMetrics& TextNode::metrics() const {
    const Scene* s = scene();
    return s ? s->textMetrics() : fallbackTextMetrics();
}

double TextNode::minimumTextSize() const {
    const Scene* s = scene();
    // A node outside any scene is drawn as if on a phone 720 wide.
    const double pixels = minimumTextPixels(s ? s->width() : 720);
    const double perUnit = std::abs(toStage({0, 1}).y - toStage({0, 0}).y);
    return perUnit > 0 ? pixels / perUnit : pixels;
}

void TextNode::setText(std::string t) {
    // The same text in the state a write leaves (untyped, unselected, the
    // caret at its end, unscrolled) changes nothing: drawn again, it would
    // still throw away the pictures of every group holding it.
    if (t == text_ && !userEntry_ && !selected_ && caret_ == text_.size() && scroll_ == 0 && scrollDue_ == input_)
        return;
    // A whole new text starts unscrolled: the scroll of the text it replaces
    // is never needed, so it is not worked out.
    scrollDue_ = false;
    scroll_ = 0;
    change();
    text_ = std::move(t);
    userEntry_ = false;
    selected_ = false;
    caret_ = text_.size();
    keepCaretInView();
}

void TextNode::setUserText(std::string t) {
    change();
    selected_ = false;
    text_ = std::move(t);
    if (maxChars_ > 0) text_.resize(utf8::prefixBytes(text_, maxChars_));
    caret_ = text_.size();
    edited();
}

void TextNode::edited() {
    userEntry_ = true;
    keepCaretInView();
    if (onChange_) onChange_();
}

std::string TextNode::displayText() const {
    if (!masked()) return text_;
    std::string masked;
    for (std::size_t i = 1, n = metrics().clusterBoundaries(text_).size(); i < n; ++i) masked += "\u2022";
    return masked;
}

std::size_t TextNode::caretCluster(const std::vector<std::size_t>& boundaries) const {
    const auto at = std::lower_bound(boundaries.begin(), boundaries.end(), caret_);
    return static_cast<std::size_t>(at - boundaries.begin());
}

std::size_t TextNode::charactersBeforeCaret() const { return caretCluster(metrics().clusterBoundaries(text_)); }

void TextNode::setCaret(std::size_t byteOffset) {
    change();
    selected_ = false;
    const auto b = metrics().clusterBoundaries(text_);
    const auto after = std::upper_bound(b.begin(), b.end(), std::min(byteOffset, text_.size()));
    caret_ = *(after - 1);
    keepCaretInView();
}

void TextNode::moveCaret(CaretMove move) {
    change();
    selected_ = false;
    const auto b = metrics().clusterBoundaries(text_);
    const std::size_t k = caretCluster(b);
    switch (move) {
    case CaretMove::Left: caret_ = b[k > 0 ? k - 1 : 0]; break;
    case CaretMove::Right: caret_ = b[std::min(k + 1, b.size() - 1)]; break;
    case CaretMove::Home: caret_ = 0; break;
    case CaretMove::End: caret_ = text_.size(); break;
    }
    keepCaretInView();
}

double TextNode::editLineOffset(double textWidth, double caretX) const {
    settleScroll();
    return offsetFor(textWidth, caretX);
}

double TextNode::offsetFor(double textWidth, double caretX) const {
    const double room = box_.w - caretWidth();
    if (textWidth <= room) return alignedOffset(style_.align, box_.w, textWidth);
    const double shift = std::clamp(scroll_, caretX - room, caretX);
    return -std::clamp(shift, 0.0, textWidth - room);
}

bool TextNode::masked() const { return password_ && userEntry_; }

// A masked text shows one bullet, three bytes, per character.
std::size_t TextNode::shownCaret() const { return masked() ? 3 * charactersBeforeCaret() : caret_; }

void TextNode::keepCaretInView() {
    if (input_) scrollDue_ = true;
}

// Every change settles first, so this sees the state the last change left.
void TextNode::settleScroll() const {
    if (!scrollDue_) return;
    scrollDue_ = false;
    const auto here = metrics().placeOf(displayText(), shownCaret(), style_);
    scroll_ = std::max(0.0, -offsetFor(here.lineWidth, here.x));
}

void TextNode::placeCaretAt(Point local) {
    change();
    selected_ = false;
    if (style_.wrap && !masked()) {
        caret_ = metrics().boundaryNearestIn(text_, caret_, local.x - box_.x, local.y - box_.y, style_, box_.w, box_.h);
        keepCaretInView();
        return;
    }
    const std::string shown = displayText();
    const auto here = metrics().placeOf(shown, shownCaret(), style_);
    const double lineX = box_.x + editLineOffset(here.lineWidth, here.x);
    const std::size_t at = metrics().boundaryNearest(shown, local.x - lineX, style_);
    if (masked()) {
        const auto b = metrics().clusterBoundaries(text_);
        caret_ = b[std::min(at / 3, b.size() - 1)];
    } else {
        caret_ = at;
    }
    keepCaretInView();
}

void TextNode::replaceRange(std::size_t from, std::size_t to, std::string_view utf8Text) {
    change();
    if (selected_) {
        from = 0;
        to = text_.size();
        selected_ = false;
    }
    to = std::min(to, text_.size());
    from = std::min(from, to);
    std::string_view insert = utf8Text;
    if (maxChars_ > 0) {
        const std::size_t kept = utf8::codePoints(text_) - utf8::codePoints(std::string_view(text_).substr(from, to - from));
        const std::size_t room = maxChars_ > kept ? maxChars_ - kept : 0;
        insert = insert.substr(0, utf8::prefixBytes(insert, room));
    }
    text_.replace(from, to - from, insert);
    caret_ = from + insert.size();
    edited();
}

void TextNode::typeText(std::string_view utf8Text) { replaceRange(caret_, caret_, utf8Text); }

void TextNode::paste(std::string_view utf8Text) { typeText(utf8::singleLine(utf8Text)); }

void TextNode::selectAll() {
    if (text_.empty()) return;
    change();
    selected_ = true;
    caret_ = text_.size();
    keepCaretInView();
}

void TextNode::dropSelection() {
    if (!selected_) return;
    change();
    selected_ = false;
}

void TextNode::backspace() {
    if (selected_) return replaceRange(0, text_.size(), {});
    const auto b = metrics().clusterBoundaries(text_);
    const std::size_t k = caretCluster(b);
    if (k > 0) replaceRange(b[k - 1], caret_, {});
}

void TextNode::deleteForward() {
    if (selected_) return replaceRange(0, text_.size(), {});
    const auto b = metrics().clusterBoundaries(text_);
    const std::size_t k = caretCluster(b);
    if (k + 1 < b.size()) replaceRange(caret_, b[k + 1], {});
}

}  // namespace hb::ui
