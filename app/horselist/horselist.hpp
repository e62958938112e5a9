#pragma once
// The staff horse list, its filters and search, and the register print pages:
// the subsystem object owns the two screens and holds what the shell's
// openers and closers share with them.
#include <memory>

#include "app/common/subsystem.hpp"

namespace hb::ui {
class Node;
}

namespace hb::app::horselist {

class HorseListScreen;
class PrintPage;

class HorseList : Subsystem {
public:
    explicit HorseList(App& app);
    ~HorseList();

    // Drawn once at start-up (the screen table's drawings of LOVAK_LISTA_MC and A_PRINT_MC).
    ui::Node& drawList(ui::Node& root);
    ui::Node& drawPrint(ui::Node& root);
    HorseListScreen& list() { return *list_; }
    PrintPage& print() { return *print_; }

    // The list walk runs; while false every answer of a list read is dropped.
    // The list's openers and its leaving clear it.
    bool lo_lista_load_process = false;
    // The restart's row cursor; callers set it to 0 before LO_LISTA_CLEAR_LOOP.
    double lo_lista_mc_clear_num = 0;
    // The restart: the rows emptied, a new walk from horse 1 and the horse counter read.
    void LO_LISTA_CLEAR_LOOP();
    // The side menu's opening: the clear walk from the first row, the list
    // and its page at their tops.
    void openListAtTop();
    // The list parked below with its filter and search controls folded, the
    // walk stopped.
    void putListAway();

    // The print entry of the side menu: page 1 of the horses in stock, dated
    // now, then the page emptied and its walk started.
    void resetPrintToStock();
    void LO_LISTA_CLEAR_PRINT();

private:
    std::unique_ptr<HorseListScreen> list_;
    std::unique_ptr<PrintPage> print_;
};

}  // namespace hb::app::horselist
