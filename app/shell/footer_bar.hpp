#pragma once
// FOOTER_MC: the footer, a 900 x 170 design, x from -450 to 450 and y from
// -170 to 0: the brand's word mark in the middle (back to the catalogue), a
// menu button on either side.
#include <utility>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/shell/hooks.hpp"

namespace hb::app::shell {

class Shell;

struct FooterActions {
    Step catalogue;  // the word mark: back to the catalogue
};

class FooterBar : public Screen {
public:
    explicit FooterBar(Shell& shell) : shell_(shell) {}

    // The start state: both menu buttons hidden.
    void setUp();
    void connect(FooterActions actions) { actions_ = std::move(actions); }
    // Entering the application: the captions in the user's language, the bar
    // sliding in at the bottom.
    void writeCaptions();
    void slideIn();

private:
    void build(ui::Node& backing) override;
    Shell& shell_;
    FooterActions actions_;
    build::Control forSale_, auction_;
};

}  // namespace hb::app::shell
