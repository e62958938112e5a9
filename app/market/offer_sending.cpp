#include "app/market/offer_sending.hpp"

#include <array>

#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/market/offer_texts.hpp"

namespace hb::app::market {
namespace {

// The buyer's language for the e-mail; one the texts do not know reads as Hungarian.
std::string mailLanguage(const std::string& code) { return code == "en" || code == "de" ? code : "hu"; }

std::string pick(const Tr& t, const std::string& lang) { return inLanguage(t, lang).value_or(std::string(t.hu)); }

// The four amount lines: the amount, the horse's rate, and the VAT and total
// as the window showed them.
std::array<std::string, 4> amountLines(const SentOffer& o, const std::string& lang) {
    return {pick(texts::lineAmount, lang) + centsPlain(o.figures.amount) + " EUR",
            pick(texts::lineRate, lang) + rateText(o.horseRate) + "%",
            pick(texts::lineVat, lang) + centsPlain(o.figures.vat) + " EUR",
            pick(texts::lineTotal, lang) + centsPlain(o.figures.total) + " EUR"};
}

device::FormFields mailFields(const std::string& salutation, const std::string& sender, const std::string& to,
                              const std::string& subject, const std::string& message,
                              const std::array<std::string, 4>& lines, const std::string& horseName) {
    return {{"megszolitas", salutation}, {"email", sender},
            {"email_to", to},            {"targy", subject},
            {"uzenet", message},         {"ajanlat", lines[0]},
            {"ajanlat_afa", lines[1]},   {"ajanlat_afa_osszeg", lines[2]},
            {"ajanlat_vegosszeg", lines[3]}, {"ajanlat_biralat", ""},
            {"lo_nev", horseName}};
}

}  // namespace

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

device::FormFields buyerNewOfferMail(const SentOffer& offer, const Settings& settings) {
    const std::string lang = mailLanguage(offer.buyer.user_language);
    return mailFields("", settings.senderEmail, offer.buyer.user_email, pick(texts::mailSubject, lang),
                      pick(texts::mailMessage, lang), amountLines(offer, lang), offer.horseName);
}

device::FormFields staffNewOfferMail(const SentOffer& offer, const Settings& settings) {
    return mailFields(texts::staffSalutation, settings.senderEmail, settings.staffEmail, texts::staffSubject, "",
                      amountLines(offer, "hu"), offer.horseName);
}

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
    if (!offer || !ofHorse || !ofBuyer) return;
    const std::array places{*offer, *ofHorse, *ofBuyer};
    const std::array<backend::Json, 3> values{o.record(dateStamp(app_.platform().wallClock.now())).toJson(),
                                              o.horseEntry().toJson(), o.buyerEntry().toJson()};
    const std::int64_t n = o.n;
    const bool issued = app_.platform().backend.database().transact(
        [places, values, n](backend::Transaction& t) -> std::optional<std::int64_t> {
            for (const auto& place : places)
                if (t.read(place)) return std::nullopt;  // a stored offer is never written over
            for (std::size_t i = 0; i < places.size(); ++i) t.set(places[i], values[i]);
            return n;
        },
        [this, delivery, shown = offer->str()](std::optional<std::int64_t> answer) {
            if (!answer) return app_.trouble().report("SAVE_AJANLAT_GLOBAL", shown + ": already stored; not written");
            app_.platform().log.trace("SAVE_AJANLAT_GLOBAL", shown);
            delivery->written = true;
            if (delivery->mailsDue) AJANLAT_UJ_EMAIL_S(delivery);
        });
    if (!issued) trouble.report("SAVE_AJANLAT_GLOBAL", offer->str() + ": write not issued");
}

void OfferSender::AJANLAT_UJ_EMAIL_S(const std::shared_ptr<Delivery>& delivery) {
    if (delivery->mailsStarted) return;
    delivery->mailsStarted = true;
    auto fields = buyerNewOfferMail(delivery->offer, app_.platform().settings);
    auto& loop = app_.platform().loop;
    loop.after(0.2, [this, fields = std::move(fields)] { post("T_EMAIL_AJANLAT_KULDOTT", kBuyerMailScript, fields); });
    loop.after(1.0, [this, delivery] { AJANLAT_UJ_EMAIL_ADMINNAK(delivery); });
}

void OfferSender::AJANLAT_UJ_EMAIL_ADMINNAK(const std::shared_ptr<Delivery>& delivery) {
    auto fields = staffNewOfferMail(delivery->offer, app_.platform().settings);
    app_.platform().loop.after(0.2, [this, fields = std::move(fields)] {
        post("T_EMAIL_AJANLAT_KULDOTT_ADMINNAK", kStaffMailScript, fields);
    });
}

void OfferSender::post(const char* who, const char* script, const device::FormFields& fields) {
    log::Log& log = app_.platform().log;
    app_.platform().http.postForm(app_.platform().settings.siteUrl + script, fields,
                                  [&log, who](const device::HttpResult& reply) {
                                      // serverFeedback: the script's verdict, logged only.
                                      if (!reply.ok) return log.trace(who, "not sent: " + reply.error);
                                      for (const auto& [name, value] : device::decodeForm(reply.body)) {
                                          if (name != "result") continue;
                                          if (value == "Successful") log.trace(who, "SENT_SUCCESS");
                                          if (value == "Unsuccessful") log.trace(who, "SENT_FAILED");
                                      }
                                  });
}

}  // namespace hb::app::market
