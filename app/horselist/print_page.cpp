// The register print page's state and its texts. The page's rows, its column
// headers and the print walk come with the page's drawing; the texts below are
// made where the page does not have them yet.
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/common/values.hpp"

namespace hb::app::horselist {
namespace {

struct PrintText {
    const char* name;
    ui::Rect box;  // in the page's design units
};
constexpr PrintText kCategory{"TX_kategoria", {40, 40, 380, 44}};
constexpr PrintText kTotal{"TX_osszesnum", {440, 40, 160, 44}};
constexpr PrintText kPageCaption{"TX_oldal", {40, 100, 110, 36}};
constexpr PrintText kPageNumber{"TX_oldalnum", {150, 100, 90, 36}};
constexpr PrintText kDate{"TX_datum", {300, 100, 300, 36}};

void write(App& app, const PrintText& t, std::string text) {
    ui::Node& sheet = build::ensurePath(*app.shell.screens.A_PRINT_MC, "A4_1");
    auto* field = dynamic_cast<ui::TextNode*>(sheet.child(t.name));
    if (!field) field = &build::label(sheet, t.name, t.box, "", theme::body());
    field->setText(std::move(text));
}

}  // namespace

void HorseList::resetPrintToStock() {
    lo_lista_load_process_print = false;
    lo_lista_szuro_Allomany_print = true;
    lo_lista_szuro_Archivum_print = lo_lista_szuro_Aukcio_print = lo_lista_szuro_Elado_print =
        lo_lista_szuro_Tenyesz_print = false;
    printframe_filename = "ALLOMANY";
    write(app_, kCategory, "ÁLLOMÁNY");
    write(app_, kTotal, "");
    write(app_, kPageCaption, "OLDAL");
    lo_lista_mc_load_oldal_num_print = 1;
    write(app_, kPageNumber, numberText(lo_lista_mc_load_oldal_num_print));
    print_now = app_.platform().wallClock.now();
    print_date = dateStamp(print_now);
    write(app_, kDate, print_date);
    lo_lista_load_mc_num_print = 0;
    lo_lista_load_num_print = 1;
}

void HorseList::LO_LISTA_CLEAR_PRINT() {
    lo_lista_load_process_print = false;
    LO_LISTA_CLEAR_LOOP_PRINT();
}

void HorseList::LO_LISTA_CLEAR_LOOP_PRINT() {
    // After the last row (none are drawn yet): the page back at its top.
    app_.shell.drag("a_prit").zero();
}

}  // namespace hb::app::horselist
