/*
 * Fills a MailContent for each kind of offer mail and hands it to OfferMailRequest::make, which
 * cleans it and fixes the fields. The two decision mails share decisionMail and differ only in
 * their script and texts; the two new-offer mails are put together separately. The money lines of
 * all four go through putAmountLines.
 */
#include "app/offers/offer_mail_builders.hpp"

#include "app/offers/mail_texts.hpp"

namespace hb::app::offers {
namespace {

namespace t = mail_texts;

// A text that has no version in the language becomes an empty string, so the mail is still built.
std::string in(const Tr& text, std::string_view lang) { return inLanguage(text, lang).value_or(std::string()); }

// The prefix is dropped along with a missing number, so no label stands without its value. A value
// of 337.5 with " EUR" gives the prefix followed by "337.5 EUR".
std::string amountLine(const Tr& prefix, std::string_view lang, double value, std::string_view unit) {
    const auto number = plainNumber(value);
    return number ? in(prefix, lang) + *number + std::string(unit) : std::string();
}

// The callers fill this by position and all four are doubles, so a swapped pair would compile and
// put a wrong figure in the mail.
struct Amounts {
    double amount, rate, vat, total;
};

void putAmountLines(MailContent& mail, const Amounts& a, std::string_view lang) {
    mail.ajanlat = amountLine(t::lineAmount, lang, a.amount, " EUR");
    mail.ajanlat_afa = amountLine(t::lineRate, lang, a.rate, "%");
    mail.ajanlat_afa_osszeg = amountLine(t::lineVat, lang, a.vat, " EUR");
    mail.ajanlat_vegosszeg = amountLine(t::lineTotal, lang, a.total, " EUR");
}

// The match is exact, so "HU" takes the fallback. The returned view may point into the caller's
// string and must not outlive it.
std::string_view knownOr(std::string_view lang, std::string_view fallback) {
    return lang == "hu" || lang == "en" || lang == "de" ? lang : fallback;
}

// Holds references to the texts, not copies, so it is meant to live only for the call to
// decisionMail.
struct DecisionTexts {
    std::string_view script;
    const Tr& subject;
    const Tr& message;
    const Tr& verdict;
};

OfferMailRequest decisionMail(const DecisionTexts& d, const OfferRecord& offer,
                              const accounts::CustomerProfileRecord& customer, const Settings& settings) {
    const std::string_view lang = knownOr(customer.user_language, "en");
    MailContent mail;
    mail.megszolitas = in(t::greeting, lang) + customer.user_csaladi_nev + " " + customer.user_kereszt_nev + "!";
    mail.email = settings.senderEmail;
    mail.email_to = customer.user_email;
    mail.targy = in(d.subject, lang);
    mail.uzenet = in(d.message, lang);
    putAmountLines(mail, {offer.osszeg_ajanlott, offer.osszeg_afa, offer.osszeg_afa_osszege, offer.osszeg_osszesen},
                   lang);
    mail.ajanlat_biralat = in(d.verdict, lang);
    mail.lo_nev = offer.lo_nev;
    return OfferMailRequest::make(d.script, mail);
}

}  // namespace

// The salutation and the verdict are not set here; make still adds both fields, empty.
OfferMailRequest buyerNewOfferMail(const NewOffer& offer, const Settings& settings) {
    const std::string_view lang = knownOr(offer.buyerLanguage, "hu");
    MailContent mail;
    mail.email = settings.senderEmail;
    mail.email_to = offer.buyerEmail;
    mail.targy = in(t::newOfferSubject, lang);
    mail.uzenet = in(t::newOfferMessage, lang);
    putAmountLines(mail, {offer.amount, offer.rate, offer.vat, offer.total}, lang);
    mail.lo_nev = offer.horseName;
    return OfferMailRequest::make(kNewOfferScript, mail);
}

OfferMailRequest staffNewOfferMail(const NewOffer& offer, const Settings& settings) {
    MailContent mail;
    mail.megszolitas = t::staffSalutation;
    mail.email = settings.senderEmail;
    mail.email_to = settings.staffEmail;
    mail.targy = t::staffSubject;
    // The language is fixed, whatever buyerLanguage says, because this notice goes to the staff
    // address.
    putAmountLines(mail, {offer.amount, offer.rate, offer.vat, offer.total}, "hu");
    mail.lo_nev = offer.horseName;
    return OfferMailRequest::make(kStaffNoticeScript, mail);
}

OfferMailRequest acceptanceMail(const OfferRecord& offer, const accounts::CustomerProfileRecord& customer,
                                const Settings& settings) {
    return decisionMail({kAcceptanceScript, t::acceptedSubject, t::acceptedMessage, t::acceptedVerdict}, offer,
                        customer, settings);
}

OfferMailRequest rejectionMail(const OfferRecord& offer, const accounts::CustomerProfileRecord& customer,
                               const Settings& settings) {
    return decisionMail({kRejectionScript, t::rejectedSubject, t::rejectedMessage, t::rejectedVerdict}, offer,
                        customer, settings);
}

}  // namespace hb::app::offers
