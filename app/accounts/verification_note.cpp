/*
 * Draws the note's empty lines once, then fills them and brings the note into view for each
 * registration. The label pointers are set in build, so build must have run before show.
 */
#include "app/accounts/verification_note.hpp"

#include "app/accounts/login_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

void VerificationNote::build(ui::Node& note) {
    build::face(note).setStroke(theme::goldDeep, 2);
    build::roundIconButton(note, "BACK_BT", {212, -300, 80, 80}, build::Icon::Close).tap->onTap([this] {
        VERIFIED_EMAIL_TX_BACK();
    });
    constexpr auto wrap = ui::Fit::WrapShrinkThenEllipsis;
    // Each label runs from -270 to 270, which leaves 50 free on both sides of the 640-wide note.
    greeting_ = &build::label(note, "TX1", {-270, -200, 540, 84}, "", theme::panelTitle(), wrap);
    build::stroke(note, {-270, -100}, {-150, -100}, 4, theme::gold);
    thanks_ = &build::label(note, "TX2", {-270, -70, 540, 72}, "", theme::bold(theme::sized(theme::body(), 28)), wrap);
    message_ = &build::label(note, "TX3", {-270, 10, 540, 200}, "",
                             theme::coloured(theme::sized(theme::body(), 26), theme::textMuted), wrap);
}

void VerificationNote::show(const std::string& userName) {
    const std::string& lang = app_.shell().select_LANG();
    // The name follows the greeting directly, so any space between them must be part of the
    // greeting text. A line with no text in this language keeps what it showed before.
    if (const auto greeting = inLanguage(texts::noteGreeting, lang)) greeting_->setText(*greeting + userName);
    if (const auto thanks = inLanguage(texts::noteThanks, lang)) thanks_->setText(*thanks);
    if (const auto message = inLanguage(texts::noteMessage, lang)) message_->setText(*message);
    app_.shell().openScreen(node());
}

void VerificationNote::VERIFIED_EMAIL_TX_BACK() { app_.shell().parkScreen(node()); }

}  // namespace hb::app::accounts
