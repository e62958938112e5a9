#pragma once
// FIGYELMEZTETES_MC: the warning dialog, 640 x 640 around its centre: a
// warning sign, three lines (title, the horse's name, the message) and the
// back button. It blocks nothing.
#include <string>

#include "app/common/screen.hpp"

namespace hb::app::shell {

class Shell;

class WarningDialog : public Screen {
public:
    explicit WarningDialog(Shell& shell) : shell_(shell) {}

    // The three lines, written by the one who warns before START_FIGYELMEZTETES.
    void setLines(std::string title, std::string name, std::string message);
    void START_FIGYELMEZTETES();
    void FIGYELMEZTETES_BACK();

private:
    void build(ui::Node& backing) override;
    Shell& shell_;
    ui::TextNode* lines_[3] = {};
};

}  // namespace hb::app::shell
