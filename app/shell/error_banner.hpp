#pragma once
// ERROR_MC: the error banner, the one report of a back-end failure, on a
// 640 x 180 design over the header's place. It blocks nothing; where it ends
// up is decided by the move rule alone: a newer move of it replaces one under
// way or still waiting out its delay, so a failure reported during a
// success's 1 s wait keeps the banner in view until its back button is tapped.
#include "app/common/screen.hpp"

namespace hb::app::shell {

class Shell;

class ErrorBanner : public Screen {
public:
    explicit ErrorBanner(Shell& shell) : shell_(shell) {}

    // The failure's two lines in the user's language, the banner in view.
    void ERROR_NO_INTERNET();
    // The success line; the banner withdraws 1 s later.
    void CONNECTED_INTERNET();
    // Its back button: the banner withdraws.
    void ERROR_BACK();

private:
    void build(ui::Node& backing) override;
    Shell& shell_;
    ui::TextNode* title_ = nullptr;
    ui::TextNode* advice_ = nullptr;
};

}  // namespace hb::app::shell
