#pragma once
// Staff offer lists, customers and the offer e-mails.
#include <string>

#include "app/common/subsystem.hpp"
#include "app/offers/customer_list_screen.hpp"
#include "app/offers/customer_sheet.hpp"
#include "app/offers/horse_offers_screen.hpp"
#include "app/offers/offer_customer_panel.hpp"
#include "app/offers/offer_decision.hpp"
#include "app/offers/offer_list_screen.hpp"
#include "app/offers/offer_records.hpp"

namespace hb::app::accounts {
struct CustomerProfileRecord;
}

namespace hb::testkit {
struct Presets;  // the tests' presets: their one way into state only the application sets
}

namespace hb::app::offers {

class Offers : Subsystem {
public:
    // Follows the offer counter's reads from here on (accounts is made first).
    explicit Offers(App& app);

    // The offer number at which the staff offer list starts its walk
    // downwards: the offer counter as last read.
    double ajanlatok_global_lista_load_num() const { return ajanlatok_global_lista_load_num_; }
    void startOfferWalkAt(double newestOffer) { ajanlatok_global_lista_load_num_ = newestOffer; }

    // --- The staff offer lists and the offer decision. The list of all
    // offers: its clear walk's row counter, the rows filled, and whether the
    // offer walk wants answers.
    static constexpr int kOfferRows = OfferListScreen::kRows;
    double ajanlatok_global_lista_mc_clear_num() const { return ajanlatok_global_lista_mc_clear_num_; }
    double ajanlatok_global_lista_load_mc_num() const { return ajanlatok_global_lista_load_mc_num_; }
    bool ajanlatok_global_lista_load_process() const { return ajanlatok_global_lista_load_process_; }
    // Clears the rows from ajanlatok_global_lista_mc_clear_num on, then reads
    // the offer counter to walk the offers from the newest.
    void AJANLATOK_GLOBAL_LISTA_CLEAR();
    // The side menu's opening of the list: no rows filled, the clear walk from row 1.
    void restartOfferList();
    // Whether the signed-in user holds a staff grant (administrator or
    // veterinarian): every staff handler of the offers asks.
    bool staffGranted() const;
    OfferListScreen& offerList() { return offerList_; }
    HorseOffersScreen& horseOffers() { return horseOffers_; }
    OfferDecision& decision() { return decision_; }
    OfferCustomerPanel& customerPanel() { return customerPanel_; }

    // --- The customer list: its search mode (one flag true), the clear walk's
    // row counter, the rows filled, the next customer and whether the walk
    // runs, and the search text as typed. The list screen walks the records;
    // the customer sheet shows one of them.
    static constexpr int kCustomerRows = 100;
    bool ugyfel_kereso_szuro_Osszes() const { return ugyfel_kereso_szuro_Osszes_; }
    bool ugyfel_kereso_szuro_Nev() const { return ugyfel_kereso_szuro_Nev_; }
    bool ugyfel_kereso_szuro_Email() const { return ugyfel_kereso_szuro_Email_; }
    bool ugyfel_kereso_szuro_Telefon() const { return ugyfel_kereso_szuro_Telefon_; }
    double ugyfel_lista_mc_clear_num() const { return ugyfel_lista_mc_clear_num_; }
    double ugyfel_lista_mc_load_num() const { return ugyfel_lista_mc_load_num_; }
    double ugyfel_lista_load_id() const { return ugyfel_lista_load_id_; }
    bool ugyfelo_lista_load_process() const { return ugyfelo_lista_load_process_; }
    const std::string& ugyfel_kereso_text() const { return ugyfel_kereso_text_; }
    CustomerFilter customerFilter() const;
    // Clears the rows from ugyfel_lista_mc_clear_num on, brings the list and
    // the customer sheet back to their tops and walks the customers from 1.
    void A_UGYFELEK_LISTA_CLEAR();
    // The side menu's opening of the list: the search input and filters
    // folded, the search back to "all", the walk from customer 1.
    void restartCustomerList();
    CustomerListScreen& customerList() { return customerList_; }
    CustomerSheet& customerSheet() { return customerSheet_; }
    // Whether the signed-in user holds a staff grant (administrator or
    // veterinarian): the customer screens read and write nothing without one.
    bool staffGranted(const char* who) const;

    // --- The offer e-mails. A staff decision's e-mail to the customer, in
    // the customer's language, built now from these values (the offer as
    // read, the customer as read) and posted 0.2 s later.
    enum class Decision { Accepted, Rejected };
    void mailDecision(Decision decision, const OfferRecord& offer, const accounts::CustomerProfileRecord& customer);

private:
    friend struct ::hb::testkit::Presets;
    friend class CustomerListScreen;  // the list's walk and search keep the list's state
    friend class OfferListScreen;     // and so do the offer list's

    double ajanlatok_global_lista_load_num_ = 0;
    double ajanlatok_global_lista_mc_clear_num_ = 1;
    double ajanlatok_global_lista_load_mc_num_ = 0;
    bool ajanlatok_global_lista_load_process_ = false;
    OfferListScreen offerList_{app_};
    HorseOffersScreen horseOffers_{app_};
    OfferDecision decision_{app_};
    OfferCustomerPanel customerPanel_{app_};

    bool ugyfel_kereso_szuro_Osszes_ = true;
    bool ugyfel_kereso_szuro_Nev_ = false;
    bool ugyfel_kereso_szuro_Email_ = false;
    bool ugyfel_kereso_szuro_Telefon_ = false;
    double ugyfel_lista_mc_clear_num_ = 1;
    double ugyfel_lista_mc_load_num_ = 0;
    double ugyfel_lista_load_id_ = 1;
    bool ugyfelo_lista_load_process_ = false;
    std::string ugyfel_kereso_text_;
    CustomerListScreen customerList_{app_, *this};
    CustomerSheet customerSheet_{app_};
};

}  // namespace hb::app::offers
