/*
 * Fills one dialog for two cases: show() takes the name and the verified flag, picks the texts in
 * the shell's language, leaves one of two overlapping buttons visible and opens the screen. A tap
 * runs the callback connected for that button, then parks the dialog. build() must have run before
 * show(), which writes through the pointers set there.
 */
#include "app/market/registration_prompt.hpp"

#include "app/app.hpp"
#include "app/market/offer_texts.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

// Both action buttons use this box, so just one of them may be visible at a time.
constexpr ui::Rect kButtonBox{-270, 170, 540, 96};

// A language for which inLanguage() gives nothing falls back to the Hungarian text.
std::string chosen(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

}  // namespace

void RegistrationPrompt::build(ui::Node& p) {
    build::face(p).setStroke(theme::goldDeep, 2);
    build::roundIconButton(p, "BACK_BT", {212, -300, 80, 80}, build::Icon::Close).tap->onTap([this] {
        U_REG_FNISH_BACK();
    });
    constexpr auto wrap = ui::Fit::WrapShrinkThenEllipsis;
    title_ = &build::label(p, "TX_cim", {-270, -250, 470, 90}, "", theme::panelTitle(), wrap);
    build::stroke(p, {-270, -150}, {-150, -150}, 4, theme::gold);
    text_ = &build::label(p, "TX_leiras", {-270, -125, 540, 270}, "", theme::body(), wrap);
    resend_button_ = build::captionedButton(p, "BT_VERIFYEMAILSEND", kButtonBox, "");
    resend_button_.tap->onTap([this] { U_E_USER_EMAIL_VERIFY_SEND(); });
    continue_button_ = build::captionedButton(p, "BT_FINISH", kButtonBox, "");
    continue_button_.tap->onTap([this] { U_E_START_USER_ADATLAP_REG(); });
    // The German captions are long.
    for (const build::Control* b : {&resend_button_, &continue_button_}) b->caption->setFit(ui::Fit::ShrinkThenEllipsis);
}

void RegistrationPrompt::show(const std::string& name, bool emailVerified) {
    const std::string& lang = app_.shell().select_LANG();
    title_->setText(chosen(texts::dear, lang) + name);
    text_->setText(chosen(emailVerified ? texts::continueText : texts::resendText, lang));
    // The two flags are opposites, which keeps the buttons in the shared box from covering each
    // other.
    resend_button_.node->setVisible(!emailVerified);
    continue_button_.node->setVisible(emailVerified);
    (emailVerified ? continue_button_ : resend_button_).caption->setText(
        chosen(emailVerified ? texts::continueCaption : texts::resendCaption, lang));
    app_.shell().openScreen(node());
}

// Read from the button itself, so it answers for the case show() last set and needs no flag of its
// own.
bool RegistrationPrompt::offersResend() const { return resend_button_.node->visible(); }

void RegistrationPrompt::U_REG_FNISH_BACK() { app_.shell().parkScreen(node()); }

void RegistrationPrompt::U_E_START_USER_ADATLAP_REG() {
    // The completion form is the buyer account's: it resets and comes in.
    if (continue_) continue_();
    app_.shell().parkScreen(node());
}

void RegistrationPrompt::U_E_USER_EMAIL_VERIFY_SEND() {
    // With no callback connected the tap still closes the dialog.
    if (resend_) resend_();
    app_.shell().parkScreen(node());
}

}  // namespace hb::app::market
