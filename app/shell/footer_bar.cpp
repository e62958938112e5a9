/*
 * Draws the bottom bar and answers its one connected tap, the word mark's, which runs whatever
 * catalogue step is stored at that moment. The nodes are made in build, so setUp and
 * writeCaptions, which write through them, must run after it. slideIn then hands the whole bar to
 * the Shell, which carries out the move.
 */
#include "app/shell/footer_bar.hpp"

#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

// A text that yields nothing for this language leaves the caption as it was, which is empty after
// build.
void writeCaption(const build::Control& button, const Tr& text, const std::string& lang) {
    if (const auto chosen = inLanguage(text, lang)) button.caption->setText(*chosen);
}

}  // namespace

void FooterBar::build(ui::Node& f) {
    build::panel(f, "RULE", {-450, -170, 900, 2}, theme::goldDeep, 0);
    forSale_ = build::captionedButton(f, "MENU_ELADO_LOVAK_BT", {-436, -135, 290, 100}, "", build::ButtonLook::Quiet);
    auction_ = build::captionedButton(f, "MENU_AUKCIO_BT", {146, -135, 290, 100}, "", build::ButtonLook::Quiet);

    auto& brand = build::group(f, "FOOTER_MENU_KESTROVA");
    build::panel(brand, "BT", {-140, -150, 280, 130}, ui::Color::rgb(0x000000, 0))
        .onTap([this] { run(actions_.catalogue); });
    build::rowLabel(brand, "WORD_MARK", {-140, -150, 280, 130}, std::string(texts::brandWordMark),
                    theme::centred(theme::coloured(theme::sized(theme::title(), 40), theme::gold)));
    for (double x : {-124.0, 84.0}) build::panel(brand, "RULE", {x, -86, 40, 2}, theme::goldDeep, 0);
}

void FooterBar::setUp() {
    forSale_.node->setVisible(false);
    auction_.node->setVisible(false);
    // The two buttons' taps belong to the catalogue and the auction, which are not built yet.
}

void FooterBar::writeCaptions() {
    const std::string& lang = shell_.select_LANG();
    writeCaption(forSale_, texts::footerForSale, lang);
    writeCaption(auction_, texts::footerAuction, lang);
}

void FooterBar::slideIn() {
    const Area a = shell_.area();
    // The design's origin is its bottom middle, so this point sets the bar flush with the lower
    // edge.
    shell_.slide(node(), a.W / 2, a.H);
}

}  // namespace hb::app::shell
