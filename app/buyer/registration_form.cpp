/*
 * Runs the form that completes a buyer's registration: personal or company data, two consents and
 * a finish button. Every showing and every change of language goes through showReset(), which puts
 * inputs, ticks and consent marks back to their starting state. Taps on the pairs and consents are
 * passed to Accounts at once, while typed texts stay in the page until the finish. The finish
 * checks the consents first, then the required inputs, and only then completes the registration
 * and saves.
 */
#include "app/buyer/registration_form.hpp"

#include <cctype>
#include <string_view>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/registration_form_texts.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {
namespace {

using Choice = accounts::Accounts::BuyerChoice;
// These values index consents_, so they must keep the order of the rows in kConsents.
enum Consent : std::size_t { Terms, Privacy };

constexpr double kLeft = 40, kWidth = 560;
// The form's own controls are stacked from kOwnControlsTop, each top derived from the one above:
// the button ends up 150 + 20 + 110 + 20 + 70 + 10 = 380 below it. Changing one height moves
// everything under it.
constexpr double kTermsTop = kOwnControlsTop, kTermsH = 150;
constexpr double kPrivacyTop = kTermsTop + kTermsH + 20, kPrivacyH = 110;
constexpr double kMessageTop = kPrivacyTop + kPrivacyH + 20, kMessageH = 70;
constexpr double kButtonTop = kMessageTop + kMessageH + 10;

const form::Field<Consents> kConsents[] = {
    form::tick<Consents>("CB_feltetelek", "CB_COLOR", &Consents::terms, texts::acceptTerms)
        .at({kLeft, kTermsTop, kWidth, kTermsH}),
    form::tick<Consents>("CB_adatfelhasznalas", "CB_COLOR", &Consents::privacy, texts::acceptPrivacy)
        .at({kLeft, kPrivacyTop, kWidth, kPrivacyH}),
};

// Falls back to the Hungarian text when the language has none.
std::string chosen(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

// The terms page opens only in the browser: an http: or https: address.
bool isWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

}  // namespace

RegistrationForm::RegistrationForm(App& app) : app_(app), consents_(kConsents) {}

void RegistrationForm::build(ui::Node& p) {
    build::face(p);
    page_.draw(
        p, true, [this](Tick box) { tapped(box); }, [this](const char* code) { chooseLanguage(code); });

    consents_.draw(p);
    consents_.tapArea(Terms).onTap([this] { BT_U_E_SZERZODES_ELFOGAD(); });
    consents_.tapArea(Privacy).onTap([this] { BT_U_E_ADATKEZELES_ELFOGAD(); });
    // The terms caption on two lines where a language needs them, and the
    // link under it, inside the terms row.
    ui::Node& terms = consents_.row(Terms);
    auto& termsCaption = terms.as<ui::TextNode>("cb_nameTX");
    // The caption ends at 90 and the link area starts at 96 and ends at 146, inside the row's 150,
    // so the two do not overlap.
    termsCaption.setBox({76, 10, kWidth - 100, 80});
    termsCaption.setFit(ui::Fit::WrapShrinkThenEllipsis);
    auto& privacyCaption = consents_.row(Privacy).as<ui::TextNode>("cb_nameTX");
    privacyCaption.setBox({76, 10, kWidth - 100, kPrivacyH - 20});
    privacyCaption.setFit(ui::Fit::WrapShrinkThenEllipsis);
    // A fully transparent panel takes the tap on the link. The link's text has its own hit turned
    // off below, so it does not catch the press in front of the panel.
    auto& linkArea = build::panel(terms, "BT_2", {200, 96, kWidth - 220, 50}, ui::Color::rgb(0x000000, 0));
    linkArea.onTap([this] { BT_U_E_SZERZODES_LINK(); });
    link_ = &build::label(terms, "linkTX", {200, 102, kWidth - 220, 38}, "", theme::link(),
                          ui::Fit::ShrinkThenEllipsis);
    link_->setHitEnabled(false);

    message_ = &build::label(p, "TX_elfogadta", {kLeft, kMessageTop, kWidth, kMessageH}, "",
                             theme::centred(theme::strong()), ui::Fit::WrapShrinkThenEllipsis);
    complete_ = build::captionedButton(p, "BT_BEFEJEZES", {kLeft, kButtonTop, kWidth, 100}, "");
    complete_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    complete_.tap->onTap([this] { U_E_FINISH_USER_ADATLAP_REG(); });
}

// Labels the form in the given language and returns it to its starting state. The inputs are
// filled from a fresh record, so only what is copied into it survives: e-mail and name, and for
// Hungarian also the phone and HUN as both country codes.
void RegistrationForm::showReset(const std::string& lang, bool byHungarianButton) {
    page_.label(lang, byHungarianButton);
    consents_.showPlaceholders(lang);
    link_->setText(chosen(texts::termsLink, lang));
    complete_.caption->setText(chosen(texts::complete, lang));

    const accounts::CustomerProfileRecord& loaded = app_.accounts().load();
    const bool hungarian = lang == "hu";
    accounts::CustomerProfileRecord start;
    start.user_email = loaded.user_email;
    start.user_name = loaded.user_name;
    if (hungarian) {
        start.user_phone = loaded.user_phone;
        start.user_orszagkod = "HUN";
        start.user_ceg_orszagkod = "HUN";
    }
    page_.fill(start);

    // Private person is the starting choice, and neither EU box is ticked until the buyer taps
    // one.
    page_.setTicked(PrivateTick, true);
    for (Tick t : {CompanyTick, EuYesTick, EuNoTick}) page_.setTicked(t, false);
    consents_.mark(Terms).setVisible(false);
    consents_.mark(Privacy).setVisible(false);
    // What the reset shows is what counts: no choice, no marker left over
    // from an earlier visit.
    auto& accounts = app_.accounts();
    accounts.setBuyerChoice(Choice::PrivatePerson, true);
    accounts.setBuyerChoice(Choice::EuCompany, false);
    page_.hideMarkers();
}

void RegistrationForm::U_E_FINISH_REG_CLEAR() {
    app_.shell().drag("ausereg").zero();
    // All three language buttons are shown again for a new visit before showReset() labels the
    // page.
    for (std::size_t i = 0; i < 3; ++i) page_.languageButton(i).setVisible(true);
    message_->setText("");
    showReset(app_.shell().select_LANG(), false);
}

// The shell and the profile both learn the language before the form is reset in it.
void RegistrationForm::chooseLanguage(const char* code) {
    app_.shell().chooseLanguage(code);
    app_.accounts().chooseProfileLanguage(code);
    showReset(code, true);
}

void RegistrationForm::U_E_USER_FINISHREG_HU() { chooseLanguage("hu"); }
void RegistrationForm::U_E_USER_FINISHREG_EN() { chooseLanguage("en"); }
void RegistrationForm::U_E_USER_FINISHREG_DE() { chooseLanguage("de"); }

// One result serves the whole pair: it tells whether the first box is the ticked one, and that is
// stored as the pair's choice.
void RegistrationForm::tapped(Tick box) {
    const bool first = page_.switchPair(box);
    const bool privatePair = box == PrivateTick || box == CompanyTick;
    app_.accounts().setBuyerChoice(privatePair ? Choice::PrivatePerson : Choice::EuCompany, first);
}

void RegistrationForm::BT_U_E_MAGANSZEMELY() { tapped(PrivateTick); }
void RegistrationForm::BT_U_E_MAGANSZEMELY_CEG() { tapped(CompanyTick); }
void RegistrationForm::BT_U_E_EU_IGEN() { tapped(EuYesTick); }
void RegistrationForm::BT_U_E_EU_NEM() { tapped(EuNoTick); }

// The mark's visibility is itself the state of the consent; the finish reads it back from there,
// and Accounts gets a copy.
void RegistrationForm::toggleConsent(std::size_t consent) {
    ui::Node& mark = consents_.mark(consent);
    mark.setVisible(!mark.visible());
    app_.accounts().setBuyerChoice(consent == Terms ? Choice::Terms : Choice::Privacy, mark.visible());
}

void RegistrationForm::BT_U_E_SZERZODES_ELFOGAD() { toggleConsent(Terms); }
void RegistrationForm::BT_U_E_ADATKEZELES_ELFOGAD() { toggleConsent(Privacy); }

void RegistrationForm::BT_U_E_SZERZODES_LINK() {
    const auto page = inLanguage(texts::termsPage, app_.shell().select_LANG());
    if (!page) return;
    const std::string url = app_.platform().settings.siteUrl + *page;
    // The address is checked first, so the opener is never called with something other than http
    // or https. Both a refused address and a failed opening are only traced.
    if (!isWebAddress(url) || !app_.platform().opener.open(url))
        app_.platform().log.trace("BT_U_E_SZERZODES_LINK", "the terms page is no web address, not opened");
}

// Goes through the rows in input order and returns the first empty one that the chosen kind of
// buyer must fill. For a private person the company rows are skipped, and the other way round;
// rows with neither need are never asked for.
std::optional<Input> RegistrationForm::firstMissing() const {
    const Need need = app_.accounts().user_ceg_maganszemely() ? Need::PrivatePerson : Need::Company;
    for (std::size_t i = 0; i < kInputRows; ++i) {
        const auto row = static_cast<Input>(i);
        if (needOf(row) == need && page_.textOf(row).empty()) return row;
    }
    return std::nullopt;
}

void RegistrationForm::say(const Tr& message) { message_->setText(chosen(message, app_.shell().select_LANG())); }

void RegistrationForm::U_E_FINISH_USER_ADATLAP_REG() {
    // Old markers go first, so at most the one set below is showing after a failed try.
    page_.hideMarkers();
    // Each failed check shows its message and returns, so the buyer is told one thing at a time
    // and nothing is saved.
    if (!consents_.mark(Terms).visible()) return say(texts::termsMissing);
    if (!consents_.mark(Privacy).visible()) return say(texts::privacyMissing);
    if (const auto missing = firstMissing()) {
        // The marker is used without a null check, so every row with a need must have one.
        page_.marker(*missing)->setVisible(true);
        return say(texts::dataMissing);
    }
    say(texts::thanks);
    accounts::CustomerProfileRecord typed;
    page_.typedInto(typed);
    // The typed data is handed to Accounts before the save starts.
    app_.accounts().completeRegistration(typed);
    saveBothCopiesAndLeave(app_, node());
}

}  // namespace hb::app::buyer
