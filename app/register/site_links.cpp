#include "app/register/site_links.hpp"

#include <cctype>
#include <utility>

#include "app/common/builder.hpp"

namespace hb::app::horse_register {
namespace {

bool startsWithLetters(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isAbsoluteWebAddress(std::string_view link) {
    for (const char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithLetters(link, "https://"))
        rest = link.substr(8);
    else if (startsWithLetters(link, "http://"))
        rest = link.substr(7);
    else
        return false;
    // A host must follow: not empty, not another slash, not a query or fragment.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

LinkPrompt::LinkPrompt(ui::TextNode& link, std::string text) : link_(link) {
    // The entry's own size and place, in the muted colour a prompt has.
    prompt_ = &build::label(*link.parent(), "promptTX", link.box(), std::move(text),
                            theme::coloured(link.style(), theme::textMuted), ui::Fit::ShrinkThenEllipsis);
    prompt_->setHitEnabled(false);  // a tap on it is the field's
    prompt_->setVisible(false);
    link_.onChange([this] { follow(); });
}

void LinkPrompt::ask() {
    asked_ = true;
    follow();
}

void LinkPrompt::withdraw() {
    asked_ = false;
    follow();
}

void LinkPrompt::follow() { prompt_->setVisible(asked_ && link_.text().empty()); }

}  // namespace hb::app::horse_register
