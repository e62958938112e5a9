/*
 * Shows the offer form for one horse, keeps its VAT and total in step with the typed amount, and
 * sends the offer. open resets the state and shows the screen; a tap in the amount field starts a
 * timed pass that reads the text again and again until polling_ is cleared. A send goes through
 * checks on the window, a fresh read of the buyer's profile, the numbers from OfferSender and then
 * delivery. answers_ gives each opening a ticket, and an answer whose ticket is no longer current
 * leaves the window alone.
 */
#include "app/market/offer_window.hpp"

#include "app/app.hpp"
#include "app/market/offer_texts.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

// Indices into kFields: the order here must match the order of the fields below.
enum Row { Amount, Terms };

const form::Field<OfferEntry> kFields[] = {
    form::text<OfferEntry>("TX_ar", "inputTX", &OfferEntry::amount, {}).at({-600, -250, 560, 96}),
    form::tick<OfferEntry>("CB_feltetelek", "CB_COLOR", &OfferEntry::terms, texts::acceptTermsCaption)
        .at({-600, 150, 560, 110}),
};

// A figure's caption on the left of its row, its value on the right.
constexpr double kFigureRows[] = {-120, -40, 40};
constexpr double kFigureHeight = 60;

std::string chosen(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

}  // namespace

OfferWindow::OfferWindow(App& app, OfferSender& sender) : app_(app), sender_(sender), form_(kFields) {}

// Creates the nodes with empty texts and keeps pointers to them; open fills in the wording, so
// build must have run first.
void OfferWindow::build(ui::Node& w) {
    build::face(w).setStroke(theme::goldDeep, 2);
    build::roundIconButton(w, "BACK_BT", {-110, -680, 80, 80}, build::Icon::Close).tap->onTap([this] {
        U_E_AJANLAT_BACK();
    });
    constexpr auto wrap = ui::Fit::WrapShrinkThenEllipsis;
    constexpr auto line = ui::Fit::ShrinkThenEllipsis;
    title_ = &build::label(w, "TX1", {-600, -590, 470, 110}, "", theme::panelTitle(), wrap);
    greeting_ = &build::label(w, "TX2", {-600, -460, 560, 190}, "", theme::body(), wrap);

    form_.draw(w, {30});
    form_.tapArea(Amount).onTap([this] { beirt_szam_focusInHandler(); });
    form_.tapArea(Terms).onTap([this] { BT_U_E_SZERZODES_ELFOGAD_AJANLATNAL(); });

    const auto caption = theme::oneLine(theme::strong());
    const auto value = theme::aligned(theme::oneLine(theme::strong()), ui::Align::Right);
    rateName_ = &build::label(w, "TX_afa_nev", {-600, kFigureRows[0], 250, kFigureHeight}, "", caption, line);
    rate_ = &build::label(w, "TX_afa", {-340, kFigureRows[0], 300, kFigureHeight}, "", value, line);
    vatName_ = &build::label(w, "TX_afaosszeg_nev", {-600, kFigureRows[1], 250, kFigureHeight}, "", caption, line);
    vat_ = &build::label(w, "TX_afaosszeg", {-340, kFigureRows[1], 300, kFigureHeight}, "", value, line);
    totalName_ = &build::label(w, "TX_osszesen_nev", {-600, kFigureRows[2], 250, kFigureHeight}, "",
                               theme::coloured(caption, theme::gold), line);
    total_ = &build::label(w, "TX_osszesen", {-340, kFigureRows[2], 300, kFigureHeight}, "",
                           theme::coloured(value, theme::gold), line);
    // The VAT row ends at -40 + 60 = 20 and the total begins at 40, so the line at 30 runs midway
    // between them.
    build::stroke(w, {-600, kFigureRows[2] - 10}, {-40, kFigureRows[2] - 10}, 2, theme::line);

    // The caption on two lines where a language needs them, and the terms
    // link under the box, inside the terms row.
    ui::Node& terms = form_.row(Terms);
    auto& termsCaption = terms.as<ui::TextNode>("cb_nameTX");
    termsCaption.setBox({76, 10, 464, 90});
    termsCaption.setFit(wrap);
    auto& linkArea = build::panel(terms, "BT_2", {200, 118, 360, 56}, ui::Color::rgb(0x000000, 0));
    linkArea.onTap([this] { BT_U_E_SZERZODES_LINK_AJANLATNAL(); });
    link_ = &build::label(terms, "linkTX", {200, 126, 360, 40}, "", theme::link(), line);
    // The label lies over linkArea; without hits of its own it lets the tap reach the area.
    link_->setHitEnabled(false);

    send_ = build::captionedButton(w, "BT_SEND_AJANLAT", {-600, 380, 560, 100}, "");
    send_.tap->onTap([this] { BT_U_E_AJANLAT_ELKULDESE(); });
    send_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
}

void OfferWindow::open(HorseNumber horse, double vatRate, const std::string& title, const OfferBuyer& buyer,
                       const std::string& uid) {
    // A new ticket first, so answers meant for an earlier opening no longer count.
    answers_.open(horse.segment());
    sending_ = false;
    horse_ = horse.segment();
    // A stored rate that cannot be used leaves this empty: the window still opens, shows a dash
    // for the rate, and a send is refused.
    rateHundredths_ = vatRateFromStored(vatRate);
    if (!rateHundredths_)
        app_.platform().log.trace("E_LO_AJANLATOT_TESZ_ABLAK_OPEN", "horse " + std::to_string(horse_) +
                                                                        ": the VAT rate " + numberText(vatRate) +
                                                                        " is no rate");
    buyer_ = buyer;
    uid_ = uid;
    title_text_ = title;
    polling_ = true;

    const std::string& lang = app_.shell().select_LANG();
    title_->setText(title);
    // refuse() writes into this same label in its own colour, so both colour and text are set
    // back.
    greeting_->style().color = theme::text;
    greeting_->setText(chosen(texts::dear, lang) + buyer.user_name + chosen(texts::enterAmount, lang));
    rateName_->setText(chosen(texts::vatName, lang));
    totalName_->setText(chosen(texts::totalName, lang));
    form_.showPlaceholders(lang);
    link_->setText(chosen(texts::termsLink, lang));
    send_.caption->setText(chosen(texts::sendCaption, lang));
    form_.fill(Amount, "0");
    form_.mark(Terms).setVisible(false);

    amountIsNumber_ = true;
    figures_ = OfferFigures{};
    // Set by hand because no amount has been computed yet, so the rate line can already show the
    // rate that applies, 0 for a buyer who pays no VAT.
    figures_.rateApplied = rateHundredths_ && buyer_.paysVat() ? *rateHundredths_ : 0;
    showFigures();
    // Must follow showFigures, which has just written "0.00 EUR" here.
    vat_->setText("0");
    total_->setText("0");
    app_.shell().openScreen(node());
}

void OfferWindow::showFigures() {
    const std::string& lang = app_.shell().select_LANG();
    const std::string applied = rateHundredths_ ? rateText(figures_.rateApplied) : std::string("–");
    rate_->setText(applied + "%");
    vatName_->setText("+ " + applied + "% " + chosen(texts::vatName, lang));
    vat_->setText(centsFixed(figures_.vat) + " EUR");
    total_->setText(centsFixed(figures_.total) + " EUR");
}

void OfferWindow::beirt_szam_focusInHandler() {
    form_.fill(Amount, "0");
    app_.platform().loop.after(1.0, [this] { ELADO_LO_AFAT_SZAMOL(); });
}

void OfferWindow::ELADO_LO_AFAT_SZAMOL() {
    const auto amount = amountInField(form_.text(Amount).text());
    amountIsNumber_ = amount.has_value();
    // Without a readable amount or a rate the labels keep the last figures; amountIsNumber_
    // records whether the text itself parsed.
    if (amount && rateHundredths_) {
        figures_ = offerFigures(*amount, *rateHundredths_, buyer_.paysVat());
        showFigures();
    }
    app_.platform().loop.after(1.0, [this] { ELADO_LO_AFAT_SZAMOL_LOOP(); });
}

void OfferWindow::ELADO_LO_AFAT_SZAMOL_LOOP() {
    // One second here and one after each pass make a pass every two seconds; clearing polling_
    // ends the chain at this check.
    if (polling_) app_.platform().loop.after(1.0, [this] { ELADO_LO_AFAT_SZAMOL(); });
}

void OfferWindow::BT_U_E_SZERZODES_ELFOGAD_AJANLATNAL() {
    ui::Node& tick = form_.mark(Terms);
    // The mark's visibility is the acceptance itself; the send reads it and no other flag.
    tick.setVisible(!tick.visible());
}

void OfferWindow::BT_U_E_SZERZODES_LINK_AJANLATNAL() {
    const auto page = inLanguage(texts::termsPage, app_.shell().select_LANG());
    if (!page) return;
    if (!app_.platform().opener.open(app_.platform().settings.siteUrl + *page))
        app_.platform().log.trace("BT_U_E_SZERZODES_LINK_AJANLATNAL", "the system refused the link");
}

void OfferWindow::U_E_AJANLAT_BACK() {
    polling_ = false;
    // A numbers request already under way is not undone by this: its offer is still delivered.
    answers_.close();
    sending_ = false;
    app_.shell().parkScreen(node());
}

void OfferWindow::refuse(const Tr& why) {
    greeting_->style().color = theme::refusal().color;
    greeting_->setText(chosen(why, app_.shell().select_LANG()));
}

void OfferWindow::BT_U_E_AJANLAT_ELKULDESE() {
    if (!form_.mark(Terms).visible()) return refuse(texts::acceptTerms);
    if (sending_) return;
    // Parsed again rather than taken from figures_, which may be up to two seconds behind the
    // field.
    const auto amount = offerAmount(form_.text(Amount).text());
    if (!amount) return refuse(texts::badAmount);
    if (!rateHundredths_) return refuse(texts::badRate);
    // What is sent is what the window shows.
    figures_ = offerFigures(*amount, *rateHundredths_, buyer_.paysVat());
    amountIsNumber_ = true;
    showFigures();

    const char* who = "BT_U_E_AJANLAT_ELKULDESE";
    const auto place = app_.trouble().path(who, [&] { return offer_paths::buyerProfile(uid_); });
    if (!place) return refuse(texts::notSent);
    // Set before the read is issued, so further taps are ignored until an answer or a failure
    // clears it.
    sending_ = true;
    // The right to make offers is read again: staff may have taken it away
    // since the window opened.
    const OfferFigures sent = figures_;
    // sent is a copy, since a pass may recompute figures_ while the read is pending.
    if (!app_.platform().backend.database().readOnce(
            *place, answers_.guard(answers_.ticket(), [this, sent](std::optional<backend::Json> profile) {
                sendFor(OfferBuyer::fromStored(profile), sent);
            }))) {
        sending_ = false;
        app_.trouble().report(who, place->str() + ": read not issued");
        refuse(texts::notSent);
    }
}

void OfferWindow::sendFor(const OfferBuyer& stored, const OfferFigures& figures) {
    if (!stored.user_registration_full || !stored.user_enable_buy) {
        sending_ = false;
        app_.platform().log.trace("BT_U_E_AJANLAT_ELKULDESE", "refused: the stored profile allows no offers");
        return refuse(texts::notAllowed);
    }
    SentOffer draft;
    draft.horse = horse_;
    draft.uid = uid_;
    draft.horseName = title_text_;
    draft.buyer = stored;
    draft.horseRate = *rateHundredths_;
    draft.figures = figures;
    const auto ticket = answers_.ticket();
    sender_.takeNumbers(
        std::move(draft),
        [this, ticket](SentOffer offer) {
            // Delivery comes before the ticket check: the numbers are already used, so the offer
            // goes out even if the window has been closed.
            sender_.deliver(offer);
            if (!answers_.current(ticket)) return;  // the window was closed or opened anew meanwhile
            polling_ = false;
            sending_ = false;
            app_.shell().parkScreen(node());
        },
        [this, ticket] {
            // A newer opening must not show an old send's failure.
            if (!answers_.current(ticket)) return;
            sending_ = false;
            refuse(texts::notSent);
        });
}

}  // namespace hb::app::market
