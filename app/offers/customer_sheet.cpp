/*
 * Shows one customer's stored record on a sheet and lets staff allow or forbid that customer to
 * make offers. Opening it resets the widgets and, after a short delay, reads
 * ugyfel_lista/<number>; the answer fills copy_, which the fields and dialogs show. A confirmed
 * dialog passes several checks, freezes a Decision, and starts two delayed transactions, one on
 * the account copy and one on the customer-list copy. The widgets are made once in build, which
 * must come before opening, because resetting and filling use the stored node pointers.
 */
#include "app/offers/customer_sheet.hpp"

#include <memory>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/values.hpp"
#include "app/offers/customer_texts.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

namespace T = customer_texts;
using accounts::CustomerProfileRecord;
using R = CustomerProfileRecord;
using backend::Json;
using backend::Path;
using ui::Rect;

// --- The fixed top: the title row under the header (180 high).
constexpr double kTopBarTop = 180;
constexpr double kTopBarBottom = 272;
constexpr double kUnderHeader = 2;
// --- The dialogs: in view over the sheet, or out of view at the foot of the
// page (a place above it would make the page taller than its design height).
constexpr double kPageHeight = 4000;
constexpr double kDialogShown = 300;
constexpr Rect kDialogBox{40, 0, 560, 380};
// 4000 - 380 = 3620, so a dialog put away ends exactly at the page's foot.
constexpr double kDialogAway = kPageHeight - kDialogBox.h;
// --- The data panel.
constexpr double kDataTop = kTopBarBottom + 20;
// A field takes 84 of this: a 28-high label, then a box from 30 to 84. The remaining 12 is the gap
// to the next field.
constexpr double kFieldPitch = 96;
constexpr double kValueW = 600;
constexpr double kReadSeconds = 0.2;
constexpr double kUserWriteSeconds = 0.2;
// Both write delays count from the confirmation, so the list write starts 0.2 s after the account
// write. It does not wait for that write's answer.
constexpr double kListWriteSeconds = 0.4;

ui::TextStyle line(double size, ui::Color color, bool bold, ui::Align align = ui::Align::Left) {
    return {size, color, bold, align, false};
}

// One shown field of the table: a label and a value per part.
struct SheetPart {
    std::string_view label;
    // A pointer to a record member lets one table drive both the drawing and the filling, with no
    // separate code per field.
    std::string R::*member;
    std::string_view opening;  // the value before the record arrives
    double width;
};
struct SheetField {
    const char* node;
    std::array<SheetPart, 3> parts;
    // Only the first `count` parts are filled in. The others hold a null member pointer, so every
    // loop over the parts must stop here.
    std::size_t count = 1;
    bool companyBlock = false;  // under the company heading
};
constexpr SheetField one(const char* node, std::string_view label, std::string R::*member,
                         std::string_view opening = "", bool company = false) {
    return {node, {SheetPart{label, member, opening, kValueW}}, 1, company};
}

// The order is the order on the sheet, and an entry's index is also its index in values_. Company
// entries must stay together at the end, since their heading is drawn once, before the first of
// them. The widths of a split field should fill one row: 288 + 8 + 148 + 8 + 148 = 600, the same
// as kValueW.
const SheetField kFields[] = {
    one("TX_email", "EMAIL", &R::user_email),
    one("TX_csaladi_nev", "CSALÁDI NÉV", &R::user_csaladi_nev),
    one("TX_kereszt_nev", "KERESZTNÉV", &R::user_kereszt_nev),
    one("TX_titulus", "TITULUS", &R::user_titulus),
    one("TX_telefon", "MOBILTELEFONSZÁM", &R::user_phone),
    one("TX_orszag", "ORSZÁG", &R::user_orszag, "Magyarország"),
    one("TX_orszagkod", "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3", &R::user_orszagkod, "HUN"),
    one("TX_iranyitoszam", "IRÁNYÍTÓSZÁM", &R::user_iszam),
    one("TX_varos", "VÁROS", &R::user_varos),
    one("TX_utca", "CÍM", &R::user_cim),
    one("TX_displayname", "MEGJELENŐ NÉV", &R::user_name),
    {"TX_szuletesi_datum",
     {SheetPart{T::birthYear, &R::user_szuletesi_ev, "", 288}, SheetPart{T::birthMonth, &R::user_szuletesi_honap, "", 148},
      SheetPart{T::birthDay, &R::user_szuletesi_nap, "", 148}},
     3},
    one("TX_ceg_nev", "CÉG NÉV", &R::user_ceg_nev, "", true),
    one("TX_ceg_adoszam", "ADÓSZÁM", &R::user_ceg_adoszam, "", true),
    one("TX_ceg_eu_adoszam", "EU ADÓSZÁM", &R::user_ceg_eu_adoszam, "", true),
    one("TX_ceg_telefon", "MOBILTELEFONSZÁM", &R::user_ceg_telefon, "", true),
    one("TX_ceg_orszag", "ORSZÁG", &R::user_ceg_orszag, "", true),
    one("TX_ceg_orszagkod", "ORSZÁGKÓD ISO 3166-1 alpha-3", &R::user_ceg_orszagkod, "HUN", true),
    one("TX_ceg_iranyitoszam", "IRÁNYÍTÓSZÁM", &R::user_ceg_iszam, "", true),
    one("TX_ceg_varos", "VÁROS", &R::user_ceg_varos, "", true),
    one("TX_ceg_utca", "CÍM", &R::user_ceg_cim, "", true),
};

struct LanguageMark {
    const char* node;
    const char* code;
    const char* shown;
};
// The index is shared with languages_, so both are walked with the same counter.
constexpr std::array<LanguageMark, 3> kLanguages{
    {{"LANG_HUN_MC", "hu", "HU"}, {"LANG_ENG_MC", "en", "EN"}, {"LANG_GER_MC", "de", "DE"}}};

// For nodes that only display: presses on them are left to what lies beneath. Returning the node
// lets the call wrap the expression that builds it.
ui::Node& untappable(ui::Node& node) {
    node.setHitEnabled(false);
    return node;
}

// The place of the account copy, or none for a uid that names no key.
std::optional<Path> accountPlace(const std::string& uid) {
    // The uid comes out of a stored record and becomes a path segment, so it is checked before the
    // path is put together.
    if (!Path::validName(uid)) return std::nullopt;
    return Path::parse("users") / uid / "profil";
}

// The copy at `place` with only the flag changed, as stored at the write; a
// copy missing there (or not a record) is written whole from the sheet's.
// The customer-list copy is written only while it is still this customer's.
backend::Database::Work permissionWrite(Path place, bool mayOffer, Json whole, std::string uid, bool listCopy) {
    // The work owns its values because the caller's locals may be gone when it runs. It never
    // moves them out again, so running it twice would give the same result.
    return [place = std::move(place), mayOffer, whole = std::move(whole), uid = std::move(uid),
            listCopy](backend::Transaction& t) -> std::optional<std::int64_t> {
        // The record is read again inside the transaction instead of being taken from the sheet,
        // so other fields changed since the sheet was loaded keep their newer values.
        std::optional<Json> stored = t.read(place);
        if (stored && stored->is_object()) {
            // Returning nothing leaves the place unwritten and reaches the answer handler as an
            // empty answer. A record without a user_id text compares as an empty uid.
            if (listCopy && textField(*stored, "user_id").value_or("") != uid) return std::nullopt;
            (*stored)["user_enable_buy"] = mayOffer;
            t.set(place, *stored);
        } else {
            // `whole` already carries the new flag, because confirm sets it on copy_ before the
            // record is taken.
            t.set(place, whole);
        }
        // The number itself has no meaning here; the answer handlers only test whether there is
        // one.
        return 0;
    };
}

}  // namespace

CustomerSheet::CustomerSheet(App& app) : app_(app) {}

// The data container is added first so that the top bar and the dialogs, added later, lie over it
// while it scrolls. The opening state comes last because it touches nodes made by all the earlier
// steps.
void CustomerSheet::build(ui::Node& sheet) {
    data_ = &sheet.addContainer("A_UGY_A_DATA");
    drawData();

    // Starts at 178 and is 94 high, so it overlaps the header's edge by 2 and ends at 272; no gap
    // shows scrolled data between the two.
    build::panel(sheet, "TOP_BG", {0, kTopBarTop - kUnderHeader, 640, kTopBarBottom - kTopBarTop + kUnderHeader},
                 theme::ground, 0);
    build::panel(sheet, "TOP_RULE", {0, kTopBarBottom - 2, 640, 2}, theme::goldDeep, 0);
    build::label(sheet, "titleTX", {120, 202, 400, 44}, std::string(T::sheetTitle), theme::centred(theme::heading()));
    build::roundIconButton(sheet, "BACK_BT", {20, 190, theme::tapHeight, theme::tapHeight}, build::Icon::Previous)
        .tap->onTap([this] { A_UGYFEL_ADAT_BACK(); });

    drawDialog(allow_, "A_U_ENGEDELYEZ", T::allowConfirm, &CustomerSheet::A_U_ENGED_OK,
               &CustomerSheet::A_U_ENGED_MEGSEM);
    drawDialog(forbid_, "A_U_LETILT", T::forbidConfirm, &CustomerSheet::A_U_LETILT_OK,
               &CustomerSheet::A_U_LETILT_MEGSEM);
    showOpeningState();
}

// The pair returned holds the two tick marks, not their groups. Hiding one therefore leaves its
// box and caption in view as an unticked choice.
CustomerSheet::Pair CustomerSheet::drawTickPair(double y, const char* first, std::string_view firstCaption,
                                                const char* second, std::string_view secondCaption) {
    Pair pair;
    auto tick = [&](const char* name, std::string_view caption, double x) {
        auto& g = untappable(build::group(*data_, name, x, y));
        auto& box = build::panel(g, "BOX", {0, 4, 40, 40}, theme::field, 6);
        box.setStroke(theme::gold, 2);
        auto& mark = build::label(g, "pipa", {0, 4, 40, 40}, "✓", line(30, theme::gold, true, ui::Align::Center));
        build::label(g, "cb_nameTX", {52, 6, 240, 36}, std::string(caption), line(22, theme::text, true),
                     ui::Fit::ShrinkThenEllipsis);
        return &static_cast<ui::Node&>(mark);
    };
    pair.first = tick(first, firstCaption, 20);
    pair.second = tick(second, secondCaption, 330);
    return pair;
}

// Lays the sheet out from top to bottom with a running y, which each block advances by its own
// height. The nodes go into data_, so they all scroll together, and those whose look changes later
// are kept in members.
void CustomerSheet::drawData() {
    ui::Node& d = *data_;
    // Under everything else, never drawn: the room the drag may pull up and
    // the presses between the fields. Its height is known once all is drawn.
    auto& extent = build::panel(d, "EXTENT", {0, 0, 640, 0}, theme::ground, 0);
    extent.setAlpha(0);
    double y = kDataTop;
    build::label(d, "TX_szemelyes", {20, y, 400, 40}, std::string(T::personalHeading), theme::heading());
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // The three marks share one spot at x 540; visibility decides which one is seen, so at
        // most one may be visible.
        auto& mark = untappable(build::group(d, kLanguages[i].node, 540, y));
        build::panel(mark, "FACE", {0, 0, 80, 40}, theme::gold, 8);
        build::label(mark, "TX", {0, 4, 80, 32}, kLanguages[i].shown, line(22, theme::onGold, true, ui::Align::Center));
        languages_[i] = &mark;
    }
    y += 56;
    privateOrCompany_ = drawTickPair(y, "CB_maganszemely", T::privatePerson, "CB_ceg", T::company);
    y += 64;

    bool companyStarted = false;
    for (const SheetField& f : kFields) {
        // The heading goes in before the first company field only. With 12 personal fields from y
        // 412, it lands at 412 + 12 * 96 + 16 = 1580.
        if (f.companyBlock && !companyStarted) {
            companyStarted = true;
            y += 16;
            build::label(d, "TX_ceges", {20, y, 600, 40}, std::string(T::companyHeading), theme::heading());
            y += 56;
        }
        auto& field = untappable(build::group(d, f.node, 20, y));
        std::vector<ui::TextNode*> values;
        double x = 0;
        for (std::size_t p = 0; p < f.count; ++p) {
            const SheetPart& part = f.parts[p];
            // Keeps node names distinct within a split field: the birth date has valueTX_1,
            // valueTX_2 and valueTX_3, while a single field has plain valueTX.
            const std::string suffix = f.count > 1 ? "_" + std::to_string(p + 1) : "";
            build::label(field, "labelTX" + suffix, {x, 0, part.width, 28}, std::string(part.label),
                         line(19, theme::textMuted, true), ui::Fit::ShrinkThenEllipsis);
            build::panel(field, "FIELD" + suffix, {x, 30, part.width, 54}, theme::field, 8);
            values.push_back(&build::label(field, "valueTX" + suffix, {x + 12, 34, part.width - 24, 46}, "",
                                           line(26, theme::text, false), ui::Fit::ShrinkThenEllipsis));
            x += part.width + 8;
        }
        // Appended once per table entry, so values_[i][p] belongs to kFields[i].parts[p]. Skipping
        // an entry, or drawing twice, would break that pairing for the code that fills the fields.
        values_.push_back(std::move(values));
        y += kFieldPitch;
    }

    y += 8;
    build::label(d, "TX_euceg", {20, y, 600, 40}, std::string(T::euHeading), theme::heading(),
                 ui::Fit::ShrinkThenEllipsis);
    y += 52;
    euMember_ = drawTickPair(y, "CB_eu_igen", T::yes, "CB_eu_nem", T::no);
    y += 80;
    permission_ = &build::label(d, "TX_engedely", {20, y, 600, 44}, "", theme::centred(theme::strong(), 26),
                                ui::Fit::ShrinkThenEllipsis);
    y += 64;
    auto allow = build::captionedButton(d, "BT_ENGED", {20, y, 290, theme::tapHeight}, std::string(T::allowButton));
    allow.tap->onTap([this] { A_UGYFEL_BUY_ENGED(); });
    // Both button captions are kept because showOpeningState sets their texts again at each
    // opening.
    allowCaption_ = allow.caption;
    auto forbid = build::captionedButton(d, "BT_LETILT", {330, y, 290, theme::tapHeight},
                                         std::string(T::forbidButton), build::ButtonLook::Quiet);
    forbid.tap->onTap([this] { A_UGYFEL_BUY_LETILT(); });
    // With the present 21 fields the buttons start at y 2704, so the height is 2864 plus the tap
    // height. It follows the table by itself when fields are added, but must stay within the page
    // height.
    forbidCaption_ = forbid.caption;
    // Down to the buttons and a little more.
    extent.setBox({0, 0, 640, y + theme::tapHeight + 160});
}

// Draws one dialog out of view and fills in the nodes that openDialog later writes to. The two
// handlers come as member pointers, so the allow and forbid dialogs share this code.
void CustomerSheet::drawDialog(Dialog& dlg, const char* name, std::string_view confirm, void (CustomerSheet::*ok)(),
                               void (CustomerSheet::*cancel)()) {
    // Hung on the sheet's own node, not on data_, so scrolling the data does not carry the dialog
    // along. Its contents are placed relative to the group, and sliding the group moves them
    // together.
    dlg.node = &build::group(node(), name, 0, kDialogAway);
    auto& face = build::panel(*dlg.node, "BG", kDialogBox, theme::groundLift, theme::radius);
    face.setStroke(theme::gold, 3);
    const double x = kDialogBox.x + 24, w = kDialogBox.w - 48;
    dlg.question = &build::label(*dlg.node, "cimTX", {x, 24, w, 80}, "", theme::centred(theme::panelTitle(), 28),
                                 ui::Fit::WrapShrinkThenEllipsis);
    dlg.caption = &build::label(*dlg.node, "lo_nevTX", {x, 118, w, 32}, "", theme::centred(theme::muted()),
                                ui::Fit::ShrinkThenEllipsis);
    dlg.name = &build::label(*dlg.node, "user_nevTX", {x, 154, w, 44}, "", theme::centred(theme::strong(), 28),
                             ui::Fit::ShrinkThenEllipsis);
    dlg.extra = &build::label(*dlg.node, "arTX", {x, 204, w, 32}, "", theme::centred(theme::body()),
                              ui::Fit::ShrinkThenEllipsis);
    const double by = kDialogBox.h - 24 - theme::tapHeight;
    // The text width is 560 - 48 = 512, so each button is (512 - 16) / 2 = 248 wide. This one
    // starts at 64 and the cancel button at 64 + 264 = 328, ending at 576, 24 short of the box's
    // edge.
    build::captionedButton(*dlg.node, "BT_OK", {x, by, (w - 16) / 2, theme::tapHeight}, std::string(confirm))
        .tap->onTap([this, ok] { (this->*ok)(); });
    build::captionedButton(*dlg.node, "BT_MEGSEM", {x + (w + 16) / 2, by, (w - 16) / 2, theme::tapHeight},
                           std::string(T::cancel), build::ButtonLook::Quiet)
        .tap->onTap([this, cancel] { (this->*cancel)(); });
}

// --- Opening and the read.

void CustomerSheet::showOpeningState() {
    permission_->setText("");
    allowCaption_->setText(std::string(T::allowButton));
    forbidCaption_->setText(std::string(T::forbidButton));
    // Puts back each part's opening text, so nothing of the previous customer stays visible while
    // the next read is under way or if it finds no record.
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        for (std::size_t p = 0; p < kFields[i].count; ++p)
            values_[i][p]->setText(std::string(kFields[i].parts[p].opening));
    // Private person is ticked from the start, while the EU pair below has neither side ticked
    // until a record says which.
    privateOrCompany_.first->setVisible(true);
    privateOrCompany_.second->setVisible(false);
    euMember_.first->setVisible(false);
    euMember_.second->setVisible(false);
    for (ui::Node* l : languages_) l->setVisible(false);
}

// Everything belonging to the previous customer is reset before the new read is scheduled:
// widgets, scroll position, dialogs, copy_ and loaded_. A dialog left open from before could
// otherwise be confirmed against the new customer.
void CustomerSheet::START_A_LOAD_UGYFEL_CLEAR(CustomerNumber customer) {
    customer_ = customer;
    auto& shell = app_.shell();
    showOpeningState();
    shell.slide(*data_, 0, 0);
    shell.openScreen(node());
    shell.parkScreen(*shell.screens().A_UGYFEL_LISTA_MC);
    closeDialogs();
    copy_ = CustomerProfileRecord{};
    // Until the read succeeds, this makes confirm refuse to store anything, so an empty or reset
    // copy_ never reaches the database.
    loaded_ = false;
    // Answers of an earlier opening, or for another customer, are dropped.
    const auto ticket = answers_.open(customer.segment());
    // The delayed start is guarded by the same ticket as the answer, so opening customer 18 within
    // 0.2 s of customer 17 drops the pending start for 17.
    app_.platform().loop.after(kReadSeconds, answers_.guard(ticket, [this] { A_LS_UGYFEL_DATA(); }));
}

void CustomerSheet::A_LS_UGYFEL_DATA() {
    const char* who = "A_LS_UGYFEL_DATA";
    // Without a customer or an open answer record there is nothing to read for.
    if (!customer_ || !answers_.record()) return;
    auto& offers = app_.offers();
    // Without the staff grant the pending answers are closed and the sheet stays in its opening
    // state.
    if (!offers.staffGranted(who)) return answers_.close();
    const CustomerNumber customer = *customer_;
    const Path place = Path::parse("ugyfel_lista") / customer.segment();
    // Takes the ticket of the opening under way instead of opening a new one, so the answer is
    // still tied to that opening.
    const auto ticket = answers_.ticket();
    const bool issued = app_.platform().backend.database().readOnce(
        place, answers_.guard(ticket, [this, customer](std::optional<Json> record) {
            // A missing record leaves the opening state.
            if (!record || !record->is_object()) return;
            copy_ = CustomerProfileRecord::fromJson(*record);
            // A time zone stored as no number reads as 0, as the reset copy holds it.
            if (copy_.user_timezone != copy_.user_timezone) copy_.user_timezone = 0;
            // Set only after copy_ holds the record. A missing or non-object record returns
            // earlier and leaves saving blocked.
            loaded_ = true;
            show(copy_);
            app_.platform().log.trace("A_LS_UGYFEL_DATA", "customer " + std::to_string(customer.segment()));
        }));
    // As the list's reads: nothing shows a read that could not be started.
    if (!issued) app_.platform().log.trace(who, place.str() + ": read not issued");
}

// Fills the sheet from the record passed in. It walks the same table as showOpeningState, so a new
// table entry is both reset and filled without further code.
void CustomerSheet::show(const CustomerProfileRecord& r) {
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        for (std::size_t p = 0; p < kFields[i].count; ++p) values_[i][p]->setText(r.*(kFields[i].parts[p].member));
    privateOrCompany_.first->setVisible(r.user_ceg_maganszemely);
    privateOrCompany_.second->setVisible(!r.user_ceg_maganszemely);
    euMember_.first->setVisible(r.user_ceg_tagjaeunak);
    euMember_.second->setVisible(!r.user_ceg_tagjaeunak);
    // A language code outside the three leaves every mark hidden.
    for (std::size_t i = 0; i < kLanguages.size(); ++i) languages_[i]->setVisible(r.user_language == kLanguages[i].code);
    permission_->setText(std::string(r.user_enable_buy ? T::mayOffer : T::mayNotOffer));
    permission_->style().color = r.user_enable_buy ? theme::success : theme::danger;
}

// The list is opened before this sheet is parked. Nothing is cancelled here: writes already
// scheduled by confirm keep their own data and do not depend on the sheet being in view.
void CustomerSheet::A_UGYFEL_ADAT_BACK() {
    auto& shell = app_.shell();
    shell.openScreen(*shell.screens().A_UGYFEL_LISTA_MC);
    shell.parkScreen(node());
}

// --- Allowing and forbidding.

void CustomerSheet::openDialog(Dialog& open, Dialog& other, std::string_view question) {
    open.question->setText(std::string(question));
    open.caption->setText(std::string(T::customerCaption));
    // Before a record has arrived this is the name in the reset copy; the dialog can still be
    // opened then, and confirm is what refuses.
    open.name->setText(copy_.user_name);
    open.extra->setText("");
    app_.shell().slide(*open.node, 0, kDialogShown);
    app_.shell().slide(*other.node, 0, kDialogAway);
}

// Slides both away without asking which is up, so it can be called at any time, even with neither
// in view.
void CustomerSheet::closeDialogs() {
    app_.shell().slide(*allow_.node, 0, kDialogAway);
    app_.shell().slide(*forbid_.node, 0, kDialogAway);
}

void CustomerSheet::A_UGYFEL_BUY_ENGED() { openDialog(allow_, forbid_, T::allowQuestion); }
void CustomerSheet::A_UGYFEL_BUY_LETILT() { openDialog(forbid_, allow_, T::forbidQuestion); }
void CustomerSheet::A_U_ENGED_MEGSEM() { closeDialogs(); }
void CustomerSheet::A_U_LETILT_MEGSEM() { closeDialogs(); }
void CustomerSheet::A_U_ENGED_OK() { confirm("A_U_ENGED_OK", true); }
void CustomerSheet::A_U_LETILT_OK() { confirm("A_U_LETILT_OK", false); }

// The common end of both OK buttons. Each check that fails leaves without touching copy_ or the
// database, and the dialogs are already closed by then, so a refusal also puts them away.
void CustomerSheet::confirm(const char* who, bool mayOffer) {
    closeDialogs();
    auto& log = app_.platform().log;
    if (!app_.offers().staffGranted(who)) return;
    if (!loaded_ || !customer_) return log.trace(who, "no customer record loaded: nothing is stored");
    // The record's own number must agree with the place it was read from: for customer 17 the
    // stored text has to be exactly "17". Otherwise the flag could be written to another
    // customer's account.
    if (copy_.user_ugyfel_id != numberText(customer_->value()))
        return log.trace(who, "the record read numbers another customer: nothing is stored");
    if (!accountPlace(copy_.user_id)) return log.trace(who, "the record names no valid account: nothing is stored");
    // Must come before the Decision is made, since the record copied into it is what gets written
    // where a stored copy is missing.
    copy_.user_enable_buy = mayOffer;
    // A snapshot by value. If another customer is opened before the timers fire, customer_ and
    // copy_ change, but both writes still concern the customer who was confirmed.
    const Decision decision{*customer_, copy_.user_id, mayOffer, copy_};
    auto& loop = app_.platform().loop;
    // The two writes are independent: the second goes ahead whether or not the first succeeded.
    // The timers hold `this`, so the sheet has to outlive them.
    loop.after(kUserWriteSeconds, [this, decision] { ADMIN_SAVE_USER_DATA(decision); });
    loop.after(kListWriteSeconds, [this, decision] { ADMIN_SAVE_UGYFEL_DATA(decision); });
}

void CustomerSheet::ADMIN_SAVE_USER_DATA(const Decision& d) {
    const char* who = "ADMIN_SAVE_USER_DATA";
    // The path is built again from the Decision's uid. confirm has already refused an invalid one,
    // so this return only covers a call from elsewhere.
    const auto place = accountPlace(d.uid);
    if (!place) return;
    // With the last argument false the work always returns a number, so an empty answer here means
    // the transaction itself did not go through.
    const bool issued = app_.platform().backend.database().transact(
        permissionWrite(*place, d.mayOffer, Json(d.record.toJson()), d.uid, false),
        [this, who](std::optional<std::int64_t> answer) {
            if (!answer) app_.platform().log.trace(who, "the account copy was not written");
        });
    // A write that could not even be started is reported as trouble, whereas one that started and
    // gave no answer is only traced.
    if (!issued) app_.trouble().report(who, place->str() + ": write not issued");
}

// Writes the same flag to the copy the customer list and this sheet read. Unlike the account copy,
// its place is named by customer number, not uid, so the work is told to compare the stored
// user_id first.
void CustomerSheet::ADMIN_SAVE_UGYFEL_DATA(const Decision& d) {
    const char* who = "ADMIN_SAVE_UGYFEL_DATA";
    const Path place = Path::parse("ugyfel_lista") / d.customer.segment();
    const bool issued = app_.platform().backend.database().transact(
        permissionWrite(place, d.mayOffer, Json(d.record.toJson()), d.uid, true),
        [this, who](std::optional<std::int64_t> answer) {
            if (!answer) app_.platform().log.trace(who, "the customer-list copy holds another customer: not written");
        });
    if (!issued) app_.trouble().report(who, place.str() + ": write not issued");
}

}  // namespace hb::app::offers
