#include "app/horselist/horselist.hpp"

#include "app/app.hpp"
#include "app/horselist/drawings.hpp"
#include "app/horselist/horse_list_screen.hpp"
#include "app/horselist/print_page.hpp"

namespace hb::app::horselist {

HorseList::HorseList(App& app) : Subsystem(app) {}
HorseList::~HorseList() = default;

ui::Node& HorseList::drawList(ui::Node& root) {
    list_ = std::make_unique<HorseListScreen>(app_, root);
    return list_->screen();
}

ui::Node& HorseList::drawPrint(ui::Node& root) {
    print_ = std::make_unique<PrintPage>(app_, root);
    return print_->screen();
}

void HorseList::LO_LISTA_CLEAR_LOOP() { list_->LO_LISTA_CLEAR_LOOP(); }

void HorseList::resetPrintToStock() { print_->chooseWithoutRestart(PrintCategory::Allomany); }

void HorseList::LO_LISTA_CLEAR_PRINT() { print_->LO_LISTA_CLEAR_PRINT(); }

ui::Node& drawHorseList(App& app, ui::Node& root) { return app.horseList.drawList(root); }
ui::Node& drawPrintPage(App& app, ui::Node& root) { return app.horseList.drawPrint(root); }

}  // namespace hb::app::horselist
