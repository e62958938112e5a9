/*
 * Builds a dialog with three empty lines and slides it in and out; setLines writes through the
 * label pointers that build stores, so build must run first, and the texts stay until the next
 * setLines.
 */
#include "app/shell/warning_dialog.hpp"

#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {

void WarningDialog::build(ui::Node& d) {
    build::face(d).setStroke(theme::goldDeep, 2);
    // Boxes are laid around the node's origin: -44 + 88 / 2 = 0 centres this one across.
    build::panel(d, "ALERT_RING", {-44, -284, 88, 88}, ui::Color::rgb(0x000000, 0), 44).setStroke(theme::gold, 3);
    build::icon(d, "ALERT", {-44, -284, 88, 88}, build::Icon::Alert);
    constexpr auto wrap = ui::Fit::WrapShrinkThenEllipsis;
    lines_[0] = &build::label(d, "TX1", {-280, -176, 560, 80}, "", theme::centred(theme::title(), 30), wrap);
    lines_[1] = &build::label(d, "TX2", {-280, -90, 560, 72}, "", theme::centred(theme::heading()), wrap);
    lines_[2] = &build::label(d, "TX3", {-280, -8, 560, 180}, "", theme::centred(theme::body()), wrap);
    build::captionedButton(d, "BACK_BT", {-150, 196, 300, 88}, std::string(texts::warningBack)).tap->onTap([this] {
        FIGYELMEZTETES_BACK();
    });
}

void WarningDialog::setLines(std::string title, std::string name, std::string message) {
    lines_[0]->setText(std::move(title));
    lines_[1]->setText(std::move(name));
    lines_[2]->setText(std::move(message));
}

void WarningDialog::START_FIGYELMEZTETES() {
    const Area a = shell_.area();
    // The origin is the dialog's middle, so half the area centres it: 720 x 1280 gives (360, 640).
    shell_.slide(node(), a.W / 2, a.H / 2);
}

void WarningDialog::FIGYELMEZTETES_BACK() {
    const Area a = shell_.area();
    // The same x keeps the exit vertical; a height of 1280 gives y = -2560.
    shell_.slide(node(), a.W / 2, -2 * a.H);
}

}  // namespace hb::app::shell
