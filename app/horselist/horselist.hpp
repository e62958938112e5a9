#pragma once
// The staff horse list, its filters and search, and the register print pages:
// the subsystem object owns the two screens and holds what the shell's
// openers and closers share with them.
#include "app/common/subsystem.hpp"
#include "app/horselist/horse_list_screen.hpp"
#include "app/horselist/print_page.hpp"

namespace hb::app::horselist {

class HorseList : Subsystem {
public:
    explicit HorseList(App& app);

    // --- The screens.
    HorseListScreen& list() { return list_; }
    PrintPage& print() { return print_; }

    // The list walk runs; while false every answer of a list read is dropped.
    // The list's openers and its leaving clear it.
    bool lo_lista_load_process() const { return list_.lo_lista_load_process(); }
    // The restart's row cursor; the list's openers set it to 0 before the restart.
    double lo_lista_mc_clear_num() const { return list_.lo_lista_mc_clear_num(); }
    // The side menu's opening: the clear walk from the first row, the list
    // and its page at their tops.
    void openListAtTop() { list_.openAtTop(); }
    // The list parked below with its filter and search controls folded, the
    // walk stopped.
    void putListAway() { list_.putAway(); }
    // Another screen comes in: the list parked, its rows at their top, the walk going on.
    void parkListAtTop() { list_.parkAtTop(); }

    // The print entry of the side menu: page 1 of the horses in stock, dated
    // now, then the page emptied and its walk started.
    void resetPrintToStock() { print_.chooseWithoutRestart(PrintCategory::Allomany); }
    void LO_LISTA_CLEAR_PRINT() { print_.LO_LISTA_CLEAR_PRINT(); }

private:
    HorseListScreen list_;
    PrintPage print_;
};

}  // namespace hb::app::horselist
