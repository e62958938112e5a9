// The error banner, the one report of a back-end failure, and the warning
// dialog. Neither blocks anything; where the banner ends up is decided by the
// move rule alone: a newer move of it replaces one under way or still waiting
// out its delay, so a failure reported during a success's 1 s wait keeps the
// banner in view until its back button is tapped.
#include "app/app.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

// The banner is withdrawn this far above the top edge, whatever the height.
constexpr double kBannerWithdrawnY = -2000;

// Writes the line for the language; an unknown language leaves it as it was.
bool writeIn(ui::Node& screen, const char* field, const Tr& text, const std::string& lang) {
    const auto chosen = inLanguage(text, lang);
    if (chosen) screen.as<ui::TextNode>(field).setText(*chosen);
    return chosen.has_value();
}

}  // namespace

void Shell::setUpBanner() {
    screens.ERROR_MC->at("BACK_BT.BT").onTap([this] { ERROR_BACK(); });
    screens.FIGYELMEZTETES_MC->at("BACK_BT.BT").onTap([this] { FIGYELMEZTETES_BACK(); });
}

void Shell::ERROR_NO_INTERNET() {
    ui::Node& banner = *screens.ERROR_MC;
    writeIn(banner, "TX1", texts::noInternetTitle, select_LANG);
    writeIn(banner, "TX2", texts::noInternetAdvice, select_LANG);
    slide(banner, area().W / 2, 0);
}

void Shell::CONNECTED_INTERNET() {
    ui::Node& banner = *screens.ERROR_MC;
    if (writeIn(banner, "TX1", texts::connected, select_LANG)) banner.as<ui::TextNode>("TX2").setText("");
    slide(banner, area().W / 2, kBannerWithdrawnY, 0.5, 1);
}

void Shell::ERROR_BACK() { slide(*screens.ERROR_MC, area().W / 2, kBannerWithdrawnY); }

void Shell::START_FIGYELMEZTETES() {
    const Area a = area();
    slide(*screens.FIGYELMEZTETES_MC, a.W / 2, a.H / 2);
}

void Shell::FIGYELMEZTETES_BACK() {
    const Area a = area();
    slide(*screens.FIGYELMEZTETES_MC, a.W / 2, -2 * a.H);
}

}  // namespace hb::app::shell
