/*
 * Turns one row table into the shared part of two forms. The constructor makes the input and tick
 * fields, draw() places them with captions, markers and language buttons, and label() and fill()
 * put words and values in. draw() has to come before label(), hideMarkers() and languageButton(),
 * which use node pointers it stores. What the user types stays in the inputs until typedInto()
 * copies it out, and the tick state is kept as the visibility of the tick marks. Rows, captions
 * and markers share one index, the Input value.
 */
#include "app/buyer/buyer_form_page.hpp"

#include <vector>

#include "platform/utf8/utf8.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/buyer_form_texts.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {
namespace {

using form::Field;
using form::Part;

// Rows: a caption line, then the input under it.
constexpr double kLeft = 40, kWidth = 560, kCaptionH = 34, kInputH = 76, kPitch = 118;
// Worked through: 12 personal rows of 118 from y 490 end at 1906, the company heading stands at
// 1926 and its rows start at 1986.
constexpr double kLanguageTop = 210, kPairTop = 310, kPersonalTop = 430, kRowsTop = 490;
// Works because CompanyName is the first company row in Input; a personal row added after it would
// be laid out under the company heading.
constexpr std::size_t kPersonalRows = CompanyName;  // rows before the company heading
constexpr double kCompanyHeadingTop = kRowsTop + kPersonalRows * kPitch + 20;
constexpr double kCompanyRowsTop = kCompanyHeadingTop + 60;
// Nine company rows from 1986 end at 3048, which puts the EU question at 3058.
constexpr double kEuTop = kCompanyRowsTop + (kInputRows - kPersonalRows) * kPitch + 10;
// The EU question and its pair need 50 + 96 = 146 units, so 160 leaves a small gap. They end by
// 3218 against the limit of 3260; one more row adds 118 and stops the build until kOwnControlsTop
// is raised.
static_assert(kEuTop + 160 <= kOwnControlsTop);

// Rows from CompanyName on count from the company section's own top: row 11 lies at 490 + 11 * 118
// = 1788, row 12 at 1986.
double rowTop(std::size_t row) {
    return row < kPersonalRows ? kRowsTop + row * kPitch : kCompanyRowsTop + (row - kPersonalRows) * kPitch;
}
// The input starts 38 below the row's top and is 76 high, so it ends 4 units before the next row.
ui::Rect inputBox(std::size_t row) { return {kLeft, rowTop(row) + kCaptionH + 4, kWidth, kInputH}; }

// A row's place in the table is its Input value, so the two orders must change together; otherwise
// texts land in the wrong profile members.
struct InputRow {
    const char* row;
    // Read by fill() and written by typedInto(). Null for the birth date, whose three members are
    // named separately, so test it before use.
    std::string Profile::*member;
    Tr caption;
    // Decides whether draw() gives the row a marker, and is what needOf() answers.
    Need need;
};
using R = Profile;
using N = Need;
// In the order of the form; the birth date is drawn from its own row below.
const InputRow kRows[kInputRows] = {
    {"TX_email", &R::user_email, texts::email, N::Never},
    {"TX_csaladi_nev", &R::user_csaladi_nev, texts::familyName, N::PrivatePerson},
    {"TX_kereszt_nev", &R::user_kereszt_nev, texts::firstName, N::PrivatePerson},
    {"TX_titulus", &R::user_titulus, texts::title, N::Never},
    {"TX_telefon", &R::user_phone, texts::mobile, N::PrivatePerson},
    {"TX_orszag", &R::user_orszag, texts::country, N::PrivatePerson},
    {"TX_orszagkod", &R::user_orszagkod, texts::countryCode, N::Never},
    {"TX_iranyitoszam", &R::user_iszam, texts::postcode, N::PrivatePerson},
    {"TX_varos", &R::user_varos, texts::city, N::PrivatePerson},
    {"TX_utca", &R::user_cim, texts::address, N::PrivatePerson},
    {"TX_displayname", &R::user_name, texts::displayName, N::PrivatePerson},
    {"TX_szuletesi_datum", nullptr, texts::birthYear, N::Never},
    {"TX_ceg_nev", &R::user_ceg_nev, texts::companyName, N::Company},
    {"TX_ceg_adoszam", &R::user_ceg_adoszam, texts::taxNumber, N::Company},
    {"TX_ceg_eu_adoszam", &R::user_ceg_eu_adoszam, texts::euTaxNumber, N::Never},
    {"TX_ceg_telefon", &R::user_ceg_telefon, texts::mobile, N::Company},
    {"TX_ceg_orszag", &R::user_ceg_orszag, texts::country, N::Company},
    {"TX_ceg_orszagkod", &R::user_ceg_orszagkod, texts::countryCode, N::Never},
    {"TX_ceg_iranyitoszam", &R::user_ceg_iszam, texts::postcode, N::Company},
    {"TX_ceg_varos", &R::user_ceg_varos, texts::city, N::Company},
    {"TX_ceg_utca", &R::user_ceg_cim, texts::address, N::Company},
};

// Field i must come from row i, since draw(), fill() and textOf() reach the inputs by Input value.
std::vector<Field<Profile>> inputFields() {
    std::vector<Field<Profile>> fields;
    for (std::size_t i = 0; i < kInputRows; ++i) {
        const InputRow& r = kRows[i];
        // The birth date has no single member: one field of three parts, numbered 0 year, 1 month,
        // 2 day.
        if (i == Birth)
            fields.push_back(form::date<Profile>(r.row, Part<Profile>{"TX_EV", &R::user_szuletesi_ev},
                                                 Part<Profile>{"TX_HONAP", &R::user_szuletesi_honap},
                                                 Part<Profile>{"TX_NAP", &R::user_szuletesi_nap})
                                 .at(inputBox(i)));
        else
            fields.push_back(form::text<Profile>(r.row, "inputTX", r.member, {}).at(inputBox(i)));
    }
    return fields;
}

constexpr double kPairW = 270, kPairH = 96;
// Listed in the order of Tick: draw() casts a field's index to Tick, and switchPair() expects
// partners next to each other.
std::vector<Field<Ticks>> tickFields() {
    const double euPairTop = kEuTop + 50;
    return {
        form::tick<Ticks>("CB_maganszemely", "CB_COLOR", &Ticks::privatePerson, texts::privatePerson)
            .at({kLeft, kPairTop, kPairW, kPairH}),
        form::tick<Ticks>("CB_ceg", "CB_COLOR", &Ticks::company, texts::companyChoice)
            .at({kLeft + kWidth - kPairW, kPairTop, kPairW, kPairH}),
        form::tick<Ticks>("CB_eu_igen", "CB_COLOR", &Ticks::euYes, texts::yes).at({kLeft, euPairTop, kPairW, kPairH}),
        form::tick<Ticks>("CB_eu_nem", "CB_COLOR", &Ticks::euNo, texts::no)
            .at({kLeft + kWidth - kPairW, euPairTop, kPairW, kPairH}),
    };
}

// A language code without a text falls back to the Hungarian one, so no caption is left blank for
// an unknown code.
std::string chosen(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

constexpr ui::Fit kLine = ui::Fit::ShrinkThenEllipsis;

}  // namespace

// The row indexes the table directly, so it must be below kInputRows.
Need needOf(Input row) { return kRows[row].need; }

BuyerFormPage::BuyerFormPage() : inputs_(inputFields()), ticks_(tickFields()) {}

// The handlers are copied into the tap callbacks, so the caller's own function objects need not
// outlive this call.
void BuyerFormPage::draw(ui::Node& page, bool markers, std::function<void(Tick)> onTick,
                         std::function<void(const char* code)> onLanguage) {
    const auto heading = theme::oneLine(theme::heading());
    const auto caption = theme::oneLine(theme::sized(theme::strong(), 22));

    constexpr const char* kLangNodes[] = {"LANG_HUN_MC", "LANG_ENG_MC", "LANG_GER_MC"};
    constexpr const char* kCodes[] = {"hu", "en", "de"};
    constexpr Tr kLangCaptions[] = {texts::langHu, texts::langEn, texts::langDe};
    for (std::size_t i = 0; i < 3; ++i) {
        // Counted back from the right edge: x is 290, 400 and 510, and the last button ends at
        // 600, level with the inputs.
        const ui::Rect box{kLeft + kWidth - (3 - static_cast<double>(i)) * 110 + 20, kLanguageTop, 90, 76};
        languages_[i] = build::captionedButton(page, kLangNodes[i], box, std::string(kLangCaptions[i].hu),
                                               build::ButtonLook::Quiet, "LANG_BT");
        languages_[i].tap->onTap([onLanguage, code = kCodes[i]] { onLanguage(code); });
    }

    personal_ = &build::label(page, "TX_szemelyes", {kLeft, kPersonalTop, kWidth, 44}, "", heading, kLine);
    company_ = &build::label(page, "TX_ceges", {kLeft, kCompanyHeadingTop, kWidth, 44}, "", heading, kLine);
    euQuestion_ = &build::label(page, "TX_euceg", {kLeft, kEuTop, kWidth, 40}, "", caption, kLine);

    // Drawn before the captions and markers, which are added to the nodes of its rows.
    inputs_.draw(page);
    for (std::size_t i = 0; i < kInputRows; ++i) {
        ui::Node& holder = inputs_.row(i);
        const double top = rowTop(i);
        if (i == Birth) {
            // Each part's caption over its own input.
            constexpr const char* kNames[] = {"inputnameTX_ev", "inputnameTX_honap", "inputnameTX_nap"};
            for (std::size_t p = 0; p < 3; ++p) {
                // Each date caption takes its x and width from the part's input, so it stays above
                // it however the row is divided.
                const ui::Rect in = inputs_.text(i, p).tapArea();
                auto& t = build::label(holder, kNames[p], {in.x, top, in.w, kCaptionH}, "", caption, kLine);
                if (p == 0)
                    captions_[i] = &t;
                else
                    dateCaptions_[p - 1] = &t;
            }
            continue;
        }
        captions_[i] = &build::label(holder, "inputnameTX", {kLeft, top, kWidth, kCaptionH}, "", caption, kLine);
        // Inputs that are never required keep a null marker, which hideMarkers() and users of
        // marker() have to allow for.
        if (markers && kRows[i].need != Need::Never) {
            const ui::Rect in = inputBox(i);
            auto& m = build::panel(holder, "RED_A", {kLeft - 24, in.y + 8, 12, in.h - 16}, theme::danger, 6);
            // Out of the way of taps, and hidden until a form shows it.
            m.setHitEnabled(false);
            m.setVisible(false);
            markers_[i] = &m;
        }
    }

    ticks_.draw(page);
    for (std::size_t t = 0; t < ticks_.size(); ++t)
        ticks_.tapArea(t).onTap([onTick, t] { onTick(static_cast<Tick>(t)); });
}

// Sets texts on existing nodes, so it can run again on each language change; typed values are not
// touched.
void BuyerFormPage::label(const std::string& lang, bool byHungarianButton) {
    personal_->setText(chosen(texts::personal, lang));
    company_->setText(chosen(texts::company, lang));
    euQuestion_->setText(chosen(texts::euQuestion, lang));
    for (std::size_t i = 0; i < kInputRows; ++i) {
        // The flag matters for the company's country code alone; the personal one keeps its
        // example code.
        const bool plainCode = i == CompanyCountryCode && byHungarianButton;
        captions_[i]->setText(chosen(plainCode ? texts::countryCodePlain : kRows[i].caption, lang));
    }
    dateCaptions_[0]->setText(chosen(texts::birthMonth, lang));
    dateCaptions_[1]->setText(chosen(texts::birthDay, lang));
    ticks_.showPlaceholders(lang);
}

// Replaces what stands in the inputs but leaves the ticks alone; a form sets those itself.
void BuyerFormPage::fill(const Profile& values) {
    for (std::size_t i = 0; i < kInputRows; ++i) {
        if (i == Birth) {
            inputs_.fill(i, values.user_szuletesi_ev, 0);
            inputs_.fill(i, values.user_szuletesi_honap, 1);
            inputs_.fill(i, values.user_szuletesi_nap, 2);
        } else {
            // Reached for rows other than Birth, whose null member must not be followed.
            inputs_.fill(i, values.*kRows[i].member);
        }
    }
}

void BuyerFormPage::typedInto(Profile& typed) const {
    inputs_.write(typed, form::Entry::AsShown);
    // A record with an ill-formed byte could not be stored at all.
    for (const InputRow& r : kRows)
        if (r.member) typed.*r.member = utf8::repaired(typed.*r.member);
    // The table loop skips the birth date, so its three parts are repaired here.
    for (auto part : {&R::user_szuletesi_ev, &R::user_szuletesi_honap, &R::user_szuletesi_nap})
        typed.*part = utf8::repaired(typed.*part);
}

const std::string& BuyerFormPage::textOf(Input row, std::size_t part) const { return inputs_.text(row, part).text(); }

// The pair ends with exactly one box ticked whatever it held before, as the partner gets the
// tapped box's old state. Tapping a ticked EuNoTick unticks it, ticks EuYesTick and answers true.
bool BuyerFormPage::switchPair(Tick tapped) {
    const Tick first = tapped == PrivateTick || tapped == CompanyTick ? PrivateTick : EuYesTick;
    // The first box's partner is the next Tick value: PrivateTick 0 with CompanyTick 1, EuYesTick
    // 2 with EuNoTick 3.
    const Tick partner = tapped == first ? static_cast<Tick>(first + 1) : first;
    const bool wasTicked = ticked(tapped);
    setTicked(tapped, !wasTicked);
    setTicked(partner, wasTicked);
    return ticked(first);
}

void BuyerFormPage::hideMarkers() {
    for (ui::Node* m : markers_)
        if (m) m->setVisible(false);
}

// The saves are only queued here, so the form must have put its values into the loaded profile
// before the 0.2 s are up. The catalogue is opened in this same call, ahead of them.
void saveBothCopiesAndLeave(App& app, ui::Node& form) {
    constexpr double kSaveDelay = 0.2, kParkDelay = 0.5;
    auto& accounts = app.accounts();
    auto& loop = app.platform().loop;
    loop.after(kSaveDelay, [&accounts] { accounts.SAVE_USER_DATA(); });
    loop.after(kSaveDelay, [&accounts] { accounts.SAVE_UGYFEL_DATA(); });
    app.shell().parkScreen(form, kParkDelay);
    app.market().U_MENU_ELADO_LO_LISTA();
}

}  // namespace hb::app::buyer
