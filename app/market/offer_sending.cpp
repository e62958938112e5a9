/*
 * Carries an offer from a captured draft to stored records and posted e-mails. takeNumbers raises
 * three counters and hands the numbered draft back to its caller, who passes it to deliver; from
 * there timers and the transaction's answer drive the rest. One shared Delivery holds the offer
 * and the progress flags, so the record, the index entries and both mails use the same captured
 * values. The records must be stored before a mail leaves, and a failed write ends the delivery
 * with no mail.
 */
#include "app/market/offer_sending.hpp"

#include <array>

#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/offers/offer_mail_post.hpp"

namespace hb::app::market {

// osszeg_afa takes the horse's rate, not the applied one: for a buyer charged no VAT it can read
// 27 while osszeg_afa_osszege is 0 and the total equals the amount.
OfferRecord SentOffer::record(const std::string& dateStamp) const {
    OfferRecord r;
    r.idn = static_cast<double>(n);
    r.lo_id = static_cast<double>(horse);
    r.lo_nev = horseName;
    r.user_nev = buyer.user_name;
    r.user_ugyfel_id = buyer.user_ugyfel_id;
    r.user_orszag = buyer.user_orszag;
    r.user_orszagkod = buyer.user_orszagkod;
    r.osszeg_ajanlott = centsValue(figures.amount);
    r.osszeg_osszesen = centsValue(figures.total);
    r.osszeg_afa = rateValue(horseRate);
    r.osszeg_afa_osszege = centsValue(figures.vat);
    r.ajanlatetel_elfogadva = false;
    r.ajanlatetel_elutasitva = false;
    r.ajanlatetel_uj = true;
    r.ajanlatetel_datum = dateStamp;
    return r;
}

OfferIndexEntry SentOffer::horseEntry() const {
    return {static_cast<double>(k), static_cast<double>(n), static_cast<double>(horse)};
}
OfferIndexEntry SentOffer::buyerEntry() const {
    return {static_cast<double>(m), static_cast<double>(n), static_cast<double>(horse)};
}

offers::NewOffer SentOffer::mailed() const {
    return {buyer.user_email, buyer.user_language, horseName, centsValue(figures.amount), rateValue(horseRate),
            centsValue(figures.vat), centsValue(figures.total)};
}

// Kept alive by the shared pointers in the pending timers and callbacks, since deliver returns
// before they run.
struct OfferSender::Delivery {
    SentOffer offer;
    bool written = false;   // the records' transaction answered that they are stored
    bool mailsDue = false;  // 0.2 s have passed since the numbers
    bool mailsStarted = false;
};

void OfferSender::takeNumbers(SentOffer draft, std::function<void(SentOffer)> taken, std::function<void()> failed) {
    const Trouble& trouble = app_.trouble();
    const char* who = "BT_U_E_AJANLAT_ELKULDESE";
    const auto all = trouble.path(who, [] { return offer_paths::allOffersCounter(); });
    const auto ofHorse = trouble.path(who, [&] { return offer_paths::horseCounter(draft.horse); });
    const auto ofBuyer = trouble.path(who, [&] { return offer_paths::buyerCounter(draft.uid); });
    if (!all || !ofHorse || !ofBuyer) return failed();
    const std::array paths{*all, *ofHorse, *ofBuyer};
    // The transaction answers with a single integer, so its body leaves all three numbers here for
    // the answer callback.
    auto numbers = std::make_shared<std::array<std::int64_t, 3>>();
    const bool issued = app_.platform().backend.database().transact(
        [paths, numbers](backend::Transaction& t) -> std::optional<std::int64_t> {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const auto number = t.raiseCounter(paths[i]);
                if (!number) return std::nullopt;  // nothing of the three is kept
                (*numbers)[i] = *number;
            }
            return (*numbers)[0];
        },
        [this, numbers, draft = std::move(draft), taken = std::move(taken),
         failed](std::optional<std::int64_t> answer) mutable {
            if (!answer) {
                app_.trouble().report("BT_U_E_AJANLAT_ELKULDESE", "an offer counter is damaged or full");
                // failed was captured by copy, not moved, because the not-issued branch below
                // needs it as well.
                return failed();
            }
            draft.n = (*numbers)[0];
            draft.k = (*numbers)[1];
            draft.m = (*numbers)[2];
            app_.platform().log.trace("BT_U_E_AJANLAT_ELKULDESE", "offer " + std::to_string(draft.n) + ", horse's " +
                                                                      std::to_string(draft.k) + ", buyer's " +
                                                                      std::to_string(draft.m));
            taken(std::move(draft));
        });
    if (!issued) {
        trouble.report("BT_U_E_AJANLAT_ELKULDESE", "the offer numbers could not be taken");
        failed();
    }
}

void OfferSender::deliver(const SentOffer& offer) {
    auto delivery = std::make_shared<Delivery>(Delivery{offer});
    auto& loop = app_.platform().loop;
    loop.after(0.1, [this, delivery] { SAVE_AJANLAT_RECORDS(delivery); });
    // The mails fall due at 0.2 s but start only if the write has been answered; otherwise its
    // answer starts them, so either order works.
    loop.after(0.2, [this, delivery] {
        delivery->mailsDue = true;
        if (delivery->written) AJANLAT_UJ_EMAIL_S(delivery);
    });
}

void OfferSender::SAVE_AJANLAT_RECORDS(const std::shared_ptr<Delivery>& delivery) {
    const SentOffer& o = delivery->offer;
    const Trouble& trouble = app_.trouble();
    const char* who = "SAVE_AJANLAT_GLOBAL";
    const auto offer = trouble.path(who, [&] { return offer_paths::offer(o.n); });
    const auto ofHorse = trouble.path("SAVE_AJANLAT_LO_ID", [&] { return offer_paths::horseEntry(o.horse, o.k); });
    const auto ofBuyer = trouble.path("SAVE_AJANLAT_USER_ID", [&] { return offer_paths::buyerEntry(o.uid, o.m); });
    // One unusable path stops all three writes, so no index entry is left pointing to a missing
    // offer.
    if (!offer || !ofHorse || !ofBuyer) return;
    const std::array places{*offer, *ofHorse, *ofBuyer};
    // Built before the transaction, so its body writes fixed values; the date is that of the
    // write, about 0.1 s after the numbers.
    const std::array<backend::Json, 3> values{o.record(dateStamp(app_.platform().wallClock.now())).toJson(),
                                              o.horseEntry().toJson(), o.buyerEntry().toJson()};
    const std::int64_t n = o.n;
    const bool issued = app_.platform().backend.database().transact(
        [places, values, n](backend::Transaction& t) -> std::optional<std::int64_t> {
            // All three places are read before the first set; one occupied place keeps all three
            // unwritten.
            for (const auto& place : places)
                if (t.read(place)) return std::nullopt;  // a stored offer is never written over
            for (std::size_t i = 0; i < places.size(); ++i) t.set(places[i], values[i]);
            return n;
        },
        [this, delivery, shown = offer->str()](std::optional<std::int64_t> answer) {
            // written stays false here, so no mail announces an offer that was not stored.
            if (!answer) return app_.trouble().report("SAVE_AJANLAT_GLOBAL", shown + ": already stored; not written");
            app_.platform().log.trace("SAVE_AJANLAT_GLOBAL", shown);
            delivery->written = true;
            if (delivery->mailsDue) AJANLAT_UJ_EMAIL_S(delivery);
        });
    if (!issued) trouble.report("SAVE_AJANLAT_GLOBAL", offer->str() + ": write not issued");
}

void OfferSender::AJANLAT_UJ_EMAIL_S(const std::shared_ptr<Delivery>& delivery) {
    // Either the timer or the write's answer calls this; the flag keeps a repeated call from
    // mailing twice.
    if (delivery->mailsStarted) return;
    delivery->mailsStarted = true;
    auto request = offers::buyerNewOfferMail(delivery->offer.mailed(), app_.platform().settings);
    auto& loop = app_.platform().loop;
    // Posted 0.4 s after the numbers at the earliest; a slow write moves both mails back with it.
    loop.after(0.2, [this, request = std::move(request)] {
        offers::postOfferMail(app_.platform(), "T_EMAIL_AJANLAT_KULDOTT", request);
    });
    loop.after(1.0, [this, delivery] { AJANLAT_UJ_EMAIL_ADMINNAK(delivery); });
}

void OfferSender::AJANLAT_UJ_EMAIL_ADMINNAK(const std::shared_ptr<Delivery>& delivery) {
    // Called 1.0 s after the buyer's mail was built, with 0.2 s more below: 0.2 + 1.0 + 0.2 gives
    // 1.4 s.
    auto request = offers::staffNewOfferMail(delivery->offer.mailed(), app_.platform().settings);
    app_.platform().loop.after(0.2, [this, request = std::move(request)] {
        offers::postOfferMail(app_.platform(), "T_EMAIL_AJANLAT_KULDOTT_ADMINNAK", request);
    });
}

}  // namespace hb::app::market
