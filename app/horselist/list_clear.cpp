// The horse list's clear walk. The rows and the walk over the horse records
// come with the list's drawing; here is what every opening of the list relies
// on: the list back at its top and the walk restarted.
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/parking.hpp"

namespace hb::app::horselist {

void HorseList::LO_LISTA_CLEAR() {
    lo_lista_load_process = false;
    auto& shell = app_.shell;
    shell.drag("alo_lis").zero();
    shell.slide(rows(), 0, 0);
}

ui::Node& HorseList::rows() {
    if (!rows_) rows_ = &build::ensurePath(*app_.shell.screens.LOVAK_LISTA_MC, "LO_LISTA");
    return *rows_;
}

void HorseList::openListAtTop() {
    lo_lista_mc_clear_num = 0;
    LO_LISTA_CLEAR_LOOP();
    auto& shell = app_.shell;
    shell.drag("alo_lis").zero();
    shell.slide(rows(), 0, 0);
    shell.slide(*shell.screens.LOVAK_LISTA_MC, 0, 0);
}

void HorseList::putListAway() {
    lo_lista_load_process = false;
    auto& shell = app_.shell;
    ui::Node& page = *shell.screens.LOVAK_LISTA_MC;
    const ui::Point below = shell::placeOf(shell::Park::Below, shell.area());
    shell.slide(page, below.x, below.y);
    shell.slide(rows(), 0, 0);
    // The filter buttons and the search fields rest folded at (0, 30) of their holder.
    ui::Node& holder = build::ensurePath(page, "LO_LISTA_NULL");
    auto fold = [&](const char* prefix, int count) {
        for (int i = 1; i <= count; ++i) shell.slide(build::ensurePath(holder, prefix + std::to_string(i)), 0, 30);
    };
    fold("LISTA_SZURO_", 12);
    shell.slide(build::ensurePath(holder, "KERESO_INPUT_MC"), 0, 30);
    fold("KERESO_SZURO_", 7);
}

void HorseList::LO_LISTA_CLEAR_LOOP() {
    // No rows are drawn yet, so one list-wide step stands for all of them.
    if (lo_lista_mc_clear_num < kListRows) LO_LISTA_CLEAR();
    lo_lista_mc_clear_num = kListRows;
    app_.accounts.LOAD_UJ_LO_ID();
    lo_lista_load_process = true;
}

}  // namespace hb::app::horselist
