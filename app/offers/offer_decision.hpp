#pragma once
// The two decision dialogs of one horse's offers, A_AJANLAT_ELFOGAD_M (accept)
// and A_AJANLAT_ELUTASIT_M (reject), shown at y 0 of that screen and parked at
// y -800. Opening one reads the chosen offer and its customer; the
// confirmation rewrites the offer as it was read with only its three state
// flags changed and starts the decision e-mail to that customer.
//
// The confirmation acts only once this opening's offer read and customer read
// have both answered with records that belong to the chosen offer (the
// offer's own number, the customer the offer names); until then it says why
// and does nothing. Answers of an earlier opening, or for another offer or
// customer, are dropped.
#include <optional>

#include "app/accounts/customer_profile.hpp"
#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/offers/offer_records.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class OfferDecision {
public:
    explicit OfferDecision(App& app) : app_(app) {}
    OfferDecision(const OfferDecision&) = delete;
    OfferDecision& operator=(const OfferDecision&) = delete;

    // Both dialogs drawn into one horse's header part, once.
    void drawInto(ui::Node& part);

    // The row buttons' openers: the dialog, then the offer read and the customer read.
    void START_A_LOAD_AJANLAT_ELFOGAD(OfferNumber offer, std::optional<CustomerNumber> customer);
    void START_A_LOAD_AJANLAT_ELUTASIT(OfferNumber offer, std::optional<CustomerNumber> customer);
    // The confirmations and the cancels.
    void A_AJANLAT_ADMIN_ELFOGAD_OK();
    void A_AJANLAT_ADMIN_ELUTASIT_OK();
    void A_AJANLAT_ADMIN_ELFOGAD_MEGSEM();
    void A_AJANLAT_ADMIN_ELUTASIT_MEGSEM();
    // Both dialogs to their parked place.
    void parkBoth(double seconds = 0.5);

    // --- What this opening read.
    std::optional<OfferNumber> load_ajanlat_selectID() const { return offer_; }
    std::optional<CustomerNumber> load_ajanlat_ugyfel_ID() const { return customer_; }
    // The offer as read, when it belongs to the chosen offer.
    const std::optional<backend::Json>& offerAsRead() const { return offerAsRead_; }
    const std::optional<accounts::CustomerProfileRecord>& customerAsRead() const { return customerAsRead_; }
    // The state flags the last confirmation wrote.
    bool load_ajanlatot_elfogadom() const { return elfogadom_; }
    bool load_ajanlatot_elutasitom() const { return elutasitom_; }
    bool load_ajanlatot_uj() const { return uj_; }

private:
    struct Dialog {
        ui::Node* node = nullptr;
        ui::TextNode *cim = nullptr, *loNev = nullptr, *userNev = nullptr, *ar = nullptr, *message = nullptr;
        ui::TextNode *okCaption = nullptr, *cancelCaption = nullptr;
        ui::Node *okFace = nullptr, *cancelFace = nullptr;
    };
    Dialog drawDialog(ui::Node& part, const char* name, void (OfferDecision::*ok)(),
                      void (OfferDecision::*cancel)());
    void open(OfferDecided decision, OfferNumber offer, std::optional<CustomerNumber> customer);
    void LOAD_AJANLAT_GSELECT_ID();
    void LOAD_UGYFEL_DATA();
    void offerAnswered(const std::optional<backend::Json>& stored);
    void customerAnswered(const std::optional<backend::Json>& stored);
    void confirm(OfferDecided decision);
    void SAVE_AJANLAT_GSELECT_ID(OfferDecided decision);
    void say(std::string_view line);
    Dialog& dialogOf(OfferDecided d) { return d == OfferDecided::Accepted ? accept_ : reject_; }

    App& app_;
    Dialog accept_, reject_;
    AnswerGuard offerAnswers_, customerAnswers_;
    std::optional<OfferNumber> offer_;
    std::optional<CustomerNumber> customer_;
    std::optional<backend::Json> offerAsRead_;
    std::optional<accounts::CustomerProfileRecord> customerAsRead_;
    bool offerAnswered_ = false, customerAnswered_ = false;
    OfferDecided opened_ = OfferDecided::Accepted;
    bool elfogadom_ = false, elutasitom_ = false, uj_ = false;
};

}  // namespace hb::app::offers
