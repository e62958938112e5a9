/*
 * Draws a two-line notice bar and slides it between the top edge and a place far above: a lost
 * connection fills and shows it, while reconnecting or the close button withdraws it.
 */
#include "app/shell/error_banner.hpp"

#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

// The banner is withdrawn this far above the top edge, whatever the height.
constexpr double kWithdrawnY = -2000;

// Writes the line for the language; an unknown language leaves it as it was.
bool writeIn(ui::TextNode& line, const Tr& text, const std::string& lang) {
    const auto chosen = inLanguage(text, lang);
    if (chosen) line.setText(*chosen);
    return chosen.has_value();
}

}  // namespace

void ErrorBanner::build(ui::Node& e) {
    build::panel(e, "EDGE", {-320, 0, 8, 180}, theme::gold, 0);
    build::panel(e, "RULE", {-320, 178, 640, 2}, theme::goldDeep, 0);
    build::panel(e, "SIGNAL_RING", {-294, 54, 72, 72}, ui::Color::rgb(0x000000, 0), 36).setStroke(theme::gold, 3);
    build::icon(e, "SIGNAL", {-294, 54, 72, 72}, build::Icon::Signal);
    // The connection methods write through title_ and advice_, so build must run before them.
    title_ = &build::label(e, "TX1", {-206, 42, 418, 36}, "", theme::sized(theme::title(), 28),
                           ui::Fit::ShrinkThenEllipsis);
    advice_ = &build::label(e, "TX2", {-206, 86, 418, 60}, "",
                            theme::coloured(theme::sized(theme::body(), 22), theme::textMuted),
                            ui::Fit::WrapShrinkThenEllipsis);
    // The handler captures this, so the banner must outlive the button.
    build::roundIconButton(e, "BACK_BT", {228, 52, 76, 76}, build::Icon::Close).tap->onTap([this] { ERROR_BACK(); });
}

void ErrorBanner::ERROR_NO_INTERNET() {
    const std::string& lang = shell_.select_LANG();
    writeIn(*title_, texts::noInternetTitle, lang);
    writeIn(*advice_, texts::noInternetAdvice, lang);
    // The drawing runs from -320 to 320, so its reference point goes to mid-width: unscaled at W =
    // 640, the edges land on 0 and 640.
    shell_.slide(node(), shell_.area().W / 2, 0);
}

void ErrorBanner::CONNECTED_INTERNET() {
    // In an unknown language both old lines stay, so a title never loses its matching advice.
    if (writeIn(*title_, texts::connected, shell_.select_LANG())) advice_->setText("");
    shell_.slide(node(), shell_.area().W / 2, kWithdrawnY, 0.5, 1);
}

void ErrorBanner::ERROR_BACK() { shell_.slide(node(), shell_.area().W / 2, kWithdrawnY); }

}  // namespace hb::app::shell
