#pragma once
// Staff offer lists, customers and the offer e-mails.
#include "app/common/subsystem.hpp"

namespace hb::app::offers {

class Offers : Subsystem {
public:
    using Subsystem::Subsystem;

    // The offer number at which the staff offer list starts its walk
    // downwards: the offer counter as last read.
    double ajanlatok_global_lista_load_num = 0;
    void startOfferWalkAt(double newestOffer) { ajanlatok_global_lista_load_num = newestOffer; }

    // --- The list of all offers: its clear walk's row counter, the rows
    // filled, and whether the offer walk runs.
    static constexpr int kOfferRows = 120;
    double ajanlatok_global_lista_mc_clear_num = 1;
    double ajanlatok_global_lista_load_mc_num = 0;
    bool ajanlatok_global_lista_load_process = false;
    // Clears the rows from ajanlatok_global_lista_mc_clear_num on, then reads
    // the offer counter to walk the offers from the newest.
    void AJANLATOK_GLOBAL_LISTA_CLEAR();
    // The side menu's opening of the list: no rows filled, the clear walk from row 1.
    void restartOfferList();

    // --- The customer list: its search mode (one flag true), the clear walk's
    // row counter, the rows filled, the next customer and whether the walk runs.
    static constexpr int kCustomerRows = 100;
    bool ugyfel_kereso_szuro_Osszes = true;
    bool ugyfel_kereso_szuro_Nev = false;
    bool ugyfel_kereso_szuro_Email = false;
    bool ugyfel_kereso_szuro_Telefon = false;
    double ugyfel_lista_mc_clear_num = 1;
    double ugyfel_lista_mc_load_num = 0;
    double ugyfel_lista_load_id = 1;
    bool ugyfelo_lista_load_process = false;
    // Clears the rows from ugyfel_lista_mc_clear_num on, then brings the list
    // and the customer sheet back to their tops.
    void A_UGYFELEK_LISTA_CLEAR();
    // The side menu's opening of the list: the search input and filters
    // folded, the search back to "all", the walk from customer 1.
    void restartCustomerList();
};

}  // namespace hb::app::offers
