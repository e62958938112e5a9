#pragma once
// The staff horse list, its filters and search, and the register print pages.
#include <string>

#include "app/common/subsystem.hpp"
#include "platform/loop/wall_clock.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::horselist {

class HorseList : Subsystem {
public:
    using Subsystem::Subsystem;

    // --- The list and its clear walk.
    static constexpr int kListRows = 200;
    // The list walk runs; while false, answers of list reads are dropped.
    bool lo_lista_load_process = false;
    // The clear walk's row counter; its starter sets it to 0 first.
    double lo_lista_mc_clear_num = 0;
    // Clears the rows after lo_lista_mc_clear_num up to the last, then reads the
    // horse counter and turns the walk flag on.
    void LO_LISTA_CLEAR_LOOP();
    // The list-wide part of clearing a row: the walk stops and the list is back
    // at its top, scroll state zeroed.
    void LO_LISTA_CLEAR();
    // The side menu's opening: the clear walk from the first row, the list
    // and its page at their tops.
    void openListAtTop();
    // The list parked below with its filter and search controls folded, the
    // walk stopped.
    void putListAway();

    // --- The register print page. Exactly one category flag is true.
    bool lo_lista_load_process_print = false;
    bool lo_lista_szuro_Allomany_print = true;
    bool lo_lista_szuro_Archivum_print = false;
    bool lo_lista_szuro_Aukcio_print = false;
    bool lo_lista_szuro_Elado_print = false;
    bool lo_lista_szuro_Tenyesz_print = false;
    // The category word of an exported page's file name.
    std::string printframe_filename = "ALLOMANY";
    double lo_lista_mc_load_oldal_num_print = 1;  // the page
    loop::LocalTime print_now;                    // taken when a page is started
    std::string print_date;                       // print_now as a date stamp
    double lo_lista_load_mc_num_print = 0;        // rows filled
    double lo_lista_load_num_print = 1;           // the next horse to read
    // Page 1 of the horses in stock, dated now: the reset of the page's own
    // "ÁLLOMÁNY" button, which the side menu's print entry makes too.
    void resetPrintToStock();
    // Stops the print walk and empties the page, then its clear walk runs.
    void LO_LISTA_CLEAR_PRINT();
    void LO_LISTA_CLEAR_LOOP_PRINT();

private:
    // The list's row container, made where the page does not have it yet.
    ui::Node& rows();
    ui::Node* rows_ = nullptr;
};

}  // namespace hb::app::horselist
