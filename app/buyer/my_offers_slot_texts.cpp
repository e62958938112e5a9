/*
 * Turns one stored offer into the texts and the stripe colour of a slot, without touching any
 * node. Names, date and state flags come from the parsed offer record, while the figures are read
 * from the stored JSON itself so that an absent one can stay empty.
 */
#include "app/buyer/my_offers_slot_texts.hpp"

#include <cmath>

#include "app/buyer/my_offers_texts.hpp"
#include "app/common/values.hpp"
#include "app/offers/offer_records.hpp"

namespace hb::app::buyer {
namespace {

// A figure as stored: a number, or a text that reads as one. A flag is no
// amount, even though the shared reader counts true as 1.
std::string figure(const nlohmann::json& stored, std::string_view key, std::string_view unit) {
    // Empty for a missing key, a flag or a value that is not finite, and the unit is dropped with
    // it, so a slot never shows a lone EUR.
    if (!stored.is_object()) return "";
    const auto at = stored.find(key);
    if (at == stored.end() || at->is_boolean()) return "";
    const double value = numberField(stored, key);
    if (!std::isfinite(value)) return "";
    return numberText(value) + std::string(unit);
}

// A language without a text gives an empty label.
std::string said(const Tr& t, std::string_view lang) { return inLanguage(t, lang).value_or(""); }

}  // namespace

MyOfferSlotTexts myOfferSlotTexts(const nlohmann::json& stored, std::string_view lang) {
    const offers::OfferRecord r = offers::OfferRecord::fromJson(stored);
    MyOfferSlotTexts t;
    t.horseName = r.lo_nev;
    t.horseId = figure(stored, "lo_id", "");
    t.date = r.ajanlatetel_datum;
    t.amountLabel = said(texts::myOffer, lang);
    t.rateLabel = said(texts::vatRate, lang);
    t.vatLabel = said(texts::vatAmount, lang);
    t.totalLabel = said(texts::total, lang);
    t.amount = figure(stored, "osszeg_ajanlott", " EUR");
    t.rate = figure(stored, "osszeg_afa", " %");
    t.vat = figure(stored, "osszeg_afa_osszege", " EUR");
    t.total = figure(stored, "osszeg_osszesen", " EUR");
    struct State {
        bool set;
        const Tr& text;
        ui::Color colour;
    };
    // There is no break, so later flags overwrite earlier ones: with both waiting and accepted
    // set, the slot shows accepted and its green.
    for (const State& s : {State{r.ajanlatetel_uj, texts::waiting, kWaitingColour},
                           State{r.ajanlatetel_elfogadva, texts::accepted, kAcceptedColour},
                           State{r.ajanlatetel_elutasitva, texts::denied, kDeniedColour}}) {
        if (!s.set) continue;
        t.state = said(s.text, lang);
        t.stripe = s.colour;
    }
    return t;
}

}  // namespace hb::app::buyer
