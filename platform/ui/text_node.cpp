#include "platform/ui/node.hpp"

namespace hb::ui {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += !continuation(c);
    return n;
}

// The first `n` code points of s.
std::string_view firstCodePoints(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if (!continuation(static_cast<unsigned char>(s[i])) && seen++ == n) break;
    }
    return s.substr(0, i);
}

}  // namespace

TextNode::TextNode(std::string name, Rect box, TextStyle style, std::string text)
    : Node(std::move(name), NodeKind::Text), box_(box), style_(style), text_(std::move(text)) {}

void TextNode::setText(std::string t) {
    text_ = std::move(t);
    userEntry_ = false;
}

void TextNode::setUserText(std::string t) {
    text_ = std::move(t);
    if (maxChars_ > 0 && codePoints(text_) > maxChars_) text_ = std::string(firstCodePoints(text_, maxChars_));
    userEntry_ = true;
    if (onChange_) onChange_();
}

std::string TextNode::displayText() const {
    if (!password_ || !userEntry_) return text_;
    std::string masked;
    for (std::size_t i = 0, n = codePoints(text_); i < n; ++i) masked += "\u2022";
    return masked;
}

void TextNode::typeText(std::string_view utf8) { setUserText(text_ + std::string(utf8)); }

void TextNode::backspace() {
    if (text_.empty()) return;
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && continuation(static_cast<unsigned char>(text_[cut]))) --cut;
    setUserText(text_.substr(0, cut));
}

}  // namespace hb::ui
