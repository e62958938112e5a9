#pragma once
// The links typed for the pedigree sites are opened only when they are
// absolute web addresses: "http:" or "https:" (any letter case), "//", a host,
// and no blank or control character anywhere. Anything else opens nothing.
//
// An empty link field asked to open gets a prompt: a muted line over the
// field while it stays empty, never part of its text, so a paste lands in an
// empty field and no prompt is ever stored as a link.
#include <string>
#include <string_view>

namespace hb::ui {
class TextNode;
}

namespace hb::app::horse_register {

bool isAbsoluteWebAddress(std::string_view link);

class LinkPrompt {
public:
    // Drawn over `link`, in its holder, hidden until asked for.
    LinkPrompt(ui::TextNode& link, std::string text);

    // Shown from now on whenever the link is empty.
    void ask();
    // Not shown until asked again (a new opening).
    void withdraw();
    // The link's text was set by code: shown or hidden by it.
    void follow();

private:
    ui::TextNode& link_;
    ui::TextNode* prompt_ = nullptr;
    bool asked_ = false;
};

}  // namespace hb::app::horse_register
