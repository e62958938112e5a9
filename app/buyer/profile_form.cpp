/*
 * Connects the shared buyer form page to the loaded profile in Accounts. Data flows from that copy
 * into the inputs at each fill; ticks and language go back at the tap, typed texts only at the
 * save. build() must run before the other methods, since they work on the drawn controls.
 */
#include "app/buyer/profile_form.hpp"

#include <string>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/profile_form_texts.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {
namespace {

// Falls back to Hungarian, so a caption is never blank for an unknown language.
std::string chosen(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

}  // namespace

void ProfileForm::build(ui::Node& p) {
    build::face(p);
    page_.draw(
        p, false, [this](Tick box) { tapped(box); }, [this](const char* code) { chooseLanguage(code); });
    save_ = build::captionedButton(p, "BT_MENTES", {40, kOwnControlsTop + 40, 560, 100}, "");
    save_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    save_.tap->onTap([this] { U_E_USER_EDIT_MENTES(); });
}

void ProfileForm::label(const std::string& lang, bool byHungarianButton) {
    page_.label(lang, byHungarianButton);
    save_.caption->setText(chosen(texts::save, lang));
}

void ProfileForm::U_A_PROFIL_EDIT_START() {
    label(app_.shell().select_LANG(), false);
    app_.shell().drag("u_profil_edit").zero();
    U_A_PROFIL_EDIT();
}

// Both boxes of a pair are set from one flag, so exactly one of each pair is ticked.
void ProfileForm::U_A_PROFIL_EDIT() {
    const accounts::CustomerProfileRecord& loaded = app_.accounts().load();
    page_.fill(loaded);
    page_.setTicked(PrivateTick, loaded.user_ceg_maganszemely);
    page_.setTicked(CompanyTick, !loaded.user_ceg_maganszemely);
    page_.setTicked(EuYesTick, loaded.user_ceg_tagjaeunak);
    page_.setTicked(EuNoTick, !loaded.user_ceg_tagjaeunak);
}

// switchPair() answers for the first box of the pair, private person or EU yes, whichever box was
// tapped.
void ProfileForm::tapped(Tick box) {
    const bool first = page_.switchPair(box);
    if (box == PrivateTick || box == CompanyTick)
        app_.accounts().choosePrivatePerson(first);
    else
        app_.accounts().chooseEuCompany(first);
}

void ProfileForm::EDIT_BT_U_E_MAGANSZEMELY() { tapped(PrivateTick); }
void ProfileForm::EDIT_BT_U_E_MAGANSZEMELY_CEG() { tapped(CompanyTick); }
void ProfileForm::EDIT_BT_U_E_EU_IGEN() { tapped(EuYesTick); }
void ProfileForm::EDIT_BT_U_E_EU_NEM() { tapped(EuNoTick); }

// The refill at the end takes the inputs from the loaded copy again, not from what was typed
// since.
void ProfileForm::chooseLanguage(const char* code) {
    app_.shell().chooseLanguage(code);
    app_.accounts().chooseProfileLanguage(code);
    label(code, true);
    U_A_PROFIL_EDIT();
}

void ProfileForm::U_E_USER_EDIT_HU() { chooseLanguage("hu"); }
void ProfileForm::U_E_USER_EDIT_EN() { chooseLanguage("en"); }
void ProfileForm::U_E_USER_EDIT_DE() { chooseLanguage("de"); }

void ProfileForm::U_E_USER_EDIT_MENTES() {
    accounts::CustomerProfileRecord typed;
    page_.typedInto(typed);
    // Must come before the save, which writes both stored copies from the loaded profile.
    app_.accounts().takeTypedProfile(typed);
    // The savers keep the stored staff decision on offers.
    saveBothCopiesAndLeave(app_, node());
}

}  // namespace hb::app::buyer
