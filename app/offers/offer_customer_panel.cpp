/*
 * Draws a scrolling, read-only view of one customer's stored profile and fills it from the
 * database. A constant table gives each value its place, label and record member; the form draws
 * its rows from it, and index constants find the tick boxes that follow the values. An opening
 * parks the two offer screens, takes a ticket, clears to placeholders and reads after a short
 * delay, so that an answer for an earlier opening is dropped. showCustomer() is the one place that
 * puts a record on the screen. build() must have run before anything is cleared or shown, because
 * both use nodes it sets.
 */
#include "app/offers/offer_customer_panel.hpp"

#include <array>
#include <string>
#include <variant>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/values.hpp"
#include "app/offers/offer_list_texts.hpp"
#include "app/offers/offer_records.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

using accounts::CustomerProfileRecord;
using backend::Json;
using form::Field;
using ui::Rect;
using C = CustomerProfileRecord;
namespace texts = offer_list_texts;

// Every value field a label above a box 64 high, one every 108 units.
constexpr double kLeft = 40, kWidth = 560, kBoxH = 64, kPitch = 108;
constexpr double kPersonalTop = 190;
// The 34 leaves room for the label above the box. The first personal box starts at 238 + 34 = 272,
// the twelfth at 272 + 11 * 108 = 1460.
Rect at(double top, int k) { return {kLeft, top + 34 + k * kPitch, kWidth, kBoxH}; }

// The panel's value fields: the row, the value's node, the key, the value
// every opening shows (as the placeholder), and the label.
struct Shown {
    Field<C> field;
    // Null when one label is not enough: the birth date gets three, which build() draws.
    const char* label;
};

// The groups: the company's heading and its two boxes under the 12 personal
// rows, its 9 rows under them, and the EU heading and boxes last.
constexpr double kPersonalRows = kPersonalTop + 48;
// 238 + 34 + 1296 + 30 = 1598. A row added to the personal group must raise the 12 as well, or it
// runs into the company's heading.
constexpr double kCompanyTop = kPersonalRows + 34 + 12 * kPitch + 30;
// 1598 + 140 = 1738. The tick boxes fill 50 to 130 of that gap, under the heading.
constexpr double kCompanyRows = kCompanyTop + 140;
// 1738 + 34 + 972 + 30 = 2774. The 9 counts the eight company rows of kShown and kCompanyStreet.
constexpr double kEuTop = kCompanyRows + 34 + 9 * kPitch + 30;

// The position in this array is the field's index in the form, by which build() finds the label
// and showCustomer() the value. The number given to at() only places the row within its group, so
// the two must be kept in step by hand.
const std::array<Shown, 20> kShown{{
    {form::text<C>("TX_email", "inputTX", &C::user_email, {}).at(at(kPersonalRows, 0)), "EMAIL"},
    {form::text<C>("TX_csaladi_nev", "inputTX", &C::user_csaladi_nev, {}).at(at(kPersonalRows, 1)), "CSALÁDI NÉV"},
    {form::text<C>("TX_kereszt_nev", "inputTX", &C::user_kereszt_nev, {}).at(at(kPersonalRows, 2)), "KERESZTNÉV"},
    {form::text<C>("TX_titulus", "inputTX", &C::user_titulus, {}).at(at(kPersonalRows, 3)), "TITULUS"},
    {form::text<C>("TX_telefon", "inputTX", &C::user_phone, {}).at(at(kPersonalRows, 4)), "MOBILTELEFONSZÁM"},
    {form::text<C>("TX_orszag", "inputTX", &C::user_orszag, {"Magyarország", "Magyarország", "Magyarország"})
         .at(at(kPersonalRows, 5)),
     "ORSZÁG"},
    {form::text<C>("TX_orszagkod", "inputTX", &C::user_orszagkod, {"HUN", "HUN", "HUN"}).at(at(kPersonalRows, 6)),
     "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3"},
    {form::text<C>("TX_iranyitoszam", "inputTX", &C::user_iszam, {}).at(at(kPersonalRows, 7)), "IRÁNYÍTÓSZÁM"},
    {form::text<C>("TX_varos", "inputTX", &C::user_varos, {}).at(at(kPersonalRows, 8)), "VÁROS"},
    {form::text<C>("TX_utca", "inputTX", &C::user_cim, {}).at(at(kPersonalRows, 9)), "CÍM"},
    {form::text<C>("TX_displayname", "inputTX", &C::user_name, {}).at(at(kPersonalRows, 10)), "MEGJELENŐ NÉV"},
    {form::date<C>("TX_szuletesi_datum", {"TX_EV", &C::user_szuletesi_ev, {}}, {"TX_HONAP", &C::user_szuletesi_honap, {}},
                   {"TX_NAP", &C::user_szuletesi_nap, {}})
         .at(at(kPersonalRows, 11)),
     nullptr},
    {form::text<C>("TX_ceg_nev", "inputTX", &C::user_ceg_nev, {}).at(at(kCompanyRows, 0)), "CÉG NÉV"},
    {form::text<C>("TX_ceg_adoszam", "inputTX", &C::user_ceg_adoszam, {}).at(at(kCompanyRows, 1)), "ADÓSZÁM"},
    {form::text<C>("TX_ceg_eu_adoszam", "inputTX", &C::user_ceg_eu_adoszam, {}).at(at(kCompanyRows, 2)),
     "EU ADÓSZÁM"},
    {form::text<C>("TX_ceg_telefon", "inputTX", &C::user_ceg_telefon, {}).at(at(kCompanyRows, 3)),
     "MOBILTELEFONSZÁM"},
    {form::text<C>("TX_ceg_orszag", "inputTX", &C::user_ceg_orszag, {}).at(at(kCompanyRows, 4)), "ORSZÁG"},
    {form::text<C>("TX_ceg_orszagkod", "inputTX", &C::user_ceg_orszagkod, {"HUN", "HUN", "HUN"})
         .at(at(kCompanyRows, 5)),
     "ORSZÁGKÓD ISO 3166-1 alpha-3"},
    {form::text<C>("TX_ceg_iranyitoszam", "inputTX", &C::user_ceg_iszam, {}).at(at(kCompanyRows, 6)),
     "IRÁNYÍTÓSZÁM"},
    {form::text<C>("TX_ceg_varos", "inputTX", &C::user_ceg_varos, {}).at(at(kCompanyRows, 7)), "VÁROS"},
}};
// The street address of the company comes last of its group.
const Shown kCompanyStreet{form::text<C>("TX_ceg_utca", "inputTX", &C::user_ceg_cim, {}).at(at(kCompanyRows, 8)),
                           "CÍM"};

// The tick boxes: each shows whether one flag is, or is not, set.
constexpr double kBoxW = 270, kBoxRowH = 80;
// The part names no record member, so showCustomer() finds no text to fill in; the state is shown
// by the row's mark instead. The caption is given three times because a part carries one text for
// each language.
Field<C> tickBox(const char* row, const char* caption, Rect box) {
    return Field<C>{row, form::Kind::Tick, {form::Part<C>{"CB_COLOR", {}, {caption, caption, caption}}}, 1}.at(box);
}

// The 21 values go in first and the four tick boxes after them. The index constants below rely on
// this order: a box pushed among the values would make form_.mark() fetch another row.
std::vector<Field<C>> panelFields() {
    std::vector<Field<C>> fields;
    for (const Shown& s : kShown) fields.push_back(s.field);
    fields.push_back(kCompanyStreet.field);
    fields.push_back(tickBox("CB_maganszemely", "MAGÁNSZEMÉLY", {kLeft, kCompanyTop + 50, kBoxW, kBoxRowH}));
    fields.push_back(tickBox("CB_ceg", "CÉG", {kLeft + kBoxW + 20, kCompanyTop + 50, kBoxW, kBoxRowH}));
    fields.push_back(tickBox("CB_eu_igen", "IGEN", {kLeft, kEuTop + 50, kBoxW, kBoxRowH}));
    fields.push_back(tickBox("CB_eu_nem", "NEM", {kLeft + kBoxW + 20, kEuTop + 50, kBoxW, kBoxRowH}));
    return fields;
}
// Built on the first call and kept for the rest of the program, so the table is not copied
// together again for another panel.
const std::vector<Field<C>>& fieldTable() {
    static const std::vector<Field<C>> table = panelFields();
    return table;
}
constexpr std::size_t kTexts = kShown.size() + 1;
// With 20 + 1 = 21 values at 0 to 20, the boxes are 21 (private), 22 (company), 23 (EU yes) and 24
// (EU no).
constexpr std::size_t kPrivateBox = kTexts, kCompanyBox = kTexts + 1, kEuYesBox = kTexts + 2, kEuNoBox = kTexts + 3;

// The label starts 32 above the value's box and is 28 high, which leaves a gap of 4: for the box
// at 272 it covers 240 to 268.
ui::TextNode& fieldLabel(ui::Node& row, const char* name, Rect box, std::string text) {
    auto& t = build::label(row, name, {box.x, box.y - 32, box.w, 28}, std::move(text),
                           theme::oneLine(theme::sized(theme::muted(), 18)), ui::Fit::ShrinkThenEllipsis);
    t.setHitEnabled(false);
    return t;
}

// The three markers share the same place, since each is drawn at x 0, so no more than one may be
// visible. They start hidden until showCustomer() picks one.
ui::Node& languageMarker(ui::Node& parent, const char* name, double x, const char* code) {
    auto& m = build::group(parent, name, x, 0);
    build::panel(m, "BG", {0, 0, 90, 56}, theme::gold, 10).setHitEnabled(false);
    build::label(m, "TX", {0, 10, 90, 36}, code, theme::centred(theme::caption()));
    m.setHitEnabled(false);
    m.setVisible(false);
    return m;
}

}  // namespace

OfferCustomerPanel::OfferCustomerPanel(App& app) : app_(app), form_(fieldTable()) {}

void OfferCustomerPanel::build(ui::Node& page) {
    // What scrolls above the panel's top is cut off there.
    page.setClip(Rect{0, 0, 640, 4000});
    // The drag scroll holds this content; it may have made the container already.
    content_ = &build::ensurePath(page, "A_AJANLAT_UADAT");
    ui::Node& c = *content_;
    // A finger anywhere on the content drags it, between the fields too.
    build::panel(c, "DRAG_BG", {0, 0, 640, kEuTop + 170}, ui::Color::rgb(0x000000, 0), 0);
    const auto group = theme::oneLine(theme::heading());
    build::label(c, "TX_szemelyes", {kLeft, kPersonalTop - 60, 370, 40}, std::string(texts::personal), group, ui::Fit::ShrinkThenEllipsis);
    build::label(c, "TX_ceges", {kLeft, kCompanyTop, kWidth, 40}, std::string(texts::company), group, ui::Fit::ShrinkThenEllipsis);
    build::label(c, "TX_euceg", {kLeft, kEuTop, kWidth, 40}, std::string(texts::euCompany), group, ui::Fit::ShrinkThenEllipsis);
    // The heading ends at x 410 and is 40 high, a marker 56; starting 8 higher puts both on the
    // same middle line, 150.
    auto& langs = build::group(c, "LANG", 430, kPersonalTop - 68);
    langHu_ = &languageMarker(langs, "LANG_HUN_MC", 0, "HU");
    langEn_ = &languageMarker(langs, "LANG_ENG_MC", 0, "EN");
    langDe_ = &languageMarker(langs, "LANG_GER_MC", 0, "DE");

    // The rows have to be drawn first: the loop below takes their text nodes.
    form_.draw(c);
    for (std::size_t i = 0; i < kTexts; ++i) {
        const Field<C>& f = form_.field(i);
        for (std::size_t p = 0; p < f.count; ++p) form_.text(i, p).setInput(false);  // read-only
        // Index 20 is past the end of kShown and stands for the company's street.
        const Shown& s = i < kShown.size() ? kShown[i] : kCompanyStreet;
        if (s.label) {
            fieldLabel(form_.row(i), "inputnameTX", f.box, s.label);
            continue;
        }
        // The birth date: a label over each of its three values.
        static constexpr std::array<const char*, 3> kNames{"inputnameTX_ev", "inputnameTX_honap", "inputnameTX_nap"};
        static constexpr std::array<const char*, 3> kLabels{"SZÜLETÉSI ÉV", "HÓNAP", "NAP"};
        for (std::size_t p = 0; p < 3; ++p) {
            const ui::TextNode& value = form_.text(i, p);
            // The value's text lies inside its drawn box. Widening by 20 on each side and raising
            // by (64 - 34) / 2 = 15 gives fieldLabel() the outer box that it measures from.
            const Rect inner = value.box();
            fieldLabel(form_.row(i), kNames[p], {inner.x - 20, inner.y - (kBoxH - 34) / 2, inner.w + 40, kBoxH},
                       kLabels[p]);
        }
    }
    // Over the content, which scrolls beneath the back button's band.
    auto& top = build::group(page, "A_AJANLAT_UA_L_NUL");
    build::panel(top, "BG", {0, 0, 640, 120}, theme::ground, 0);
    auto back = build::roundIconButton(top, "BACK_BT", {24, 20, 80, 80}, build::Icon::Previous);
    back.tap->onTap([this] { A_AJANLATOK_USER_BACK(); });

    // All four marks are fetched before the clear that ends this method, because the clear uses
    // them without a test.
    privateMark_ = &form_.mark(kPrivateBox);
    companyMark_ = &form_.mark(kCompanyBox);
    euYesMark_ = &form_.mark(kEuYesBox);
    euNoMark_ = &form_.mark(kEuNoBox);
    START_A_LOAD_FELHASZNALO_CLEAR();
}

// Without a staff grant nothing changes: no screen moves, and a customer shown before stays.
void OfferCustomerPanel::START_A_LOAD_FELHASZNALO(CustomerNumber customer) {
    if (!app_.offers().staffGranted()) return app_.platform().log.trace("START_A_LOAD_FELHASZNALO", "no staff grant");
    auto& shell = app_.shell();
    shell.openScreen(node());
    shell.parkScreen(*shell.screens().A_AJANLATOK_MC);
    shell.parkScreen(*shell.screens().A_AJANLATOK_LO_ID_MC);
    customer_ = customer;
    const auto ticket = answers_.open(customer.segment());
    START_A_LOAD_FELHASZNALO_CLEAR();
    // The ticket is compared when the timer fires. If customer 12 is opened and 15 follows 0.1 s
    // later, the timer for 12 finds its ticket outdated and reads nothing; the timer for 15 does
    // the read.
    app_.platform().loop.after(0.2, [this, ticket] {
        if (answers_.current(ticket)) LOAD_UGYFEL_DATA();
    });
}

// The state between an opening and its answer: no record held, the Hungarian placeholders, private
// person marked, and neither EU box marked.
void OfferCustomerPanel::START_A_LOAD_FELHASZNALO_CLEAR() {
    shown_.reset();
    form_.showPlaceholders("hu");
    privateMark_->setVisible(true);
    companyMark_->setVisible(false);
    euYesMark_->setVisible(false);
    euNoMark_->setVisible(false);
}

void OfferCustomerPanel::LOAD_UGYFEL_DATA() {
    const CustomerNumber customer = *customer_;
    // The opening's own ticket is used again instead of a new one, so the same later opening that
    // stops the timer also drops this answer.
    const auto ticket = answers_.ticket();
    const bool issued = app_.platform().backend.database().readOnce(
        offer_paths::customer(customer.segment()), answers_.guard(ticket, [this, customer](std::optional<Json> stored) {
            if (!stored) return app_.platform().log.trace("LOAD_UGYFEL_DATA", "no record");
            // The record must carry the number it was read for. If the place of customer 12 holds
            // "15", this is logged and the placeholders stay.
            const auto text = textField(*stored, "user_ugyfel_id");
            if (!stored->is_object() || !text || CustomerNumber::fromStored(textNumber(*text)) != customer)
                return app_.platform().log.trace("LOAD_UGYFEL_DATA", offer_paths::customer(customer.segment()).str() +
                                                                         " does not hold that customer");
            showCustomer(customer, CustomerProfileRecord::fromJson(*stored));
        }));
    if (!issued) app_.platform().log.trace("LOAD_UGYFEL_DATA", "read not issued");
}

// Shared by this panel's read and the decision dialogs' read. The caller must have checked that
// the record belongs to the customer; nothing here compares them.
void OfferCustomerPanel::showCustomer(CustomerNumber customer, const CustomerProfileRecord& record) {
    customer_ = customer;
    shown_ = record;
    for (std::size_t i = 0; i < kTexts; ++i) {
        const Field<C>& f = form_.field(i);
        // A text has one part, the birth date three. In record.**m the first star applied is the
        // one on m, which yields the member pointer held by the part; the other applies that
        // pointer to the record.
        for (std::size_t p = 0; p < f.count; ++p)
            if (const auto* m = std::get_if<std::string C::*>(&f.parts[p].member)) form_.fill(i, record.**m, p);
    }
    // Each pair of marks follows one flag, so after a read exactly one mark of each pair is
    // visible.
    privateMark_->setVisible(record.user_ceg_maganszemely);
    companyMark_->setVisible(!record.user_ceg_maganszemely);
    euYesMark_->setVisible(record.user_ceg_tagjaeunak);
    euNoMark_->setVisible(!record.user_ceg_tagjaeunak);
    // Another code leaves the markers as they were.
    const std::string& lang = record.user_language;
    if (lang == "hu" || lang == "en" || lang == "de") {
        langHu_->setVisible(lang == "hu");
        langEn_->setVisible(lang == "en");
        langDe_->setVisible(lang == "de");
    }
}

// content_ is null until build() has run; before that only the drag state is zeroed.
void OfferCustomerPanel::backToTop() {
    if (content_) app_.shell().slide(*content_, 0, 0);
    app_.shell().drag("a_e_l_udat").zero();
}

// Leaves the ticket as it is, so a read still under way fills the panel after it has been parked.
void OfferCustomerPanel::A_AJANLATOK_USER_BACK() {
    auto& shell = app_.shell();
    app_.offers().horseOffers().showAgain();
    shell.parkScreen(*shell.screens().A_AJANLATOK_MC);
    shell.parkScreen(node());
}

}  // namespace hb::app::offers
