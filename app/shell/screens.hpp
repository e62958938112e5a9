#pragma once
// The 44 screens: one table, one row per screen, with its name, kind, design
// size, how it is sized and where it is parked and shown, and the screen
// object that draws it. The application makes the table (it names every
// subsystem's screens); the shell draws, sizes, parks and moves its rows. Each screen is drawn once at start-up into a backing
// the table makes from its row, sized and parked by layoutScreens, and moved
// in and out by its openers and closers. A row without a screen object is a
// screen whose subsystem is not built yet: its backing alone, an empty page
// (dialog, panel) of the row's design size.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/node.hpp"

namespace hb::app {
class App;
class Screen;
}  // namespace hb::app

namespace hb::app::shell {

enum class ScreenKind { Background, Bar, Dialog, SidePanel, Page };

// Where the reference point of a screen's design extent lies.
enum class Backing { Layers, TopLeftPage, Centre, TopRight, RightMiddle, TopLeft, TopMiddle, BottomMiddle };

// The drawing area's size at the moment a layout or a move is computed.
struct Area {
    double W = 0, H = 0;
};

struct Screens {
    // Background and bars.
    ui::Node *BG_MC = nullptr, *HEADER_MC = nullptr, *FOOTER_MC = nullptr, *ERROR_MC = nullptr;
    // Dialogs and centred panels.
    ui::Node *LOGIN_SIGNUP_MC = nullptr, *ADD_Admin_MC = nullptr, *EDIT_ADMIN_MC = nullptr,
             *VERIFIED_EMAIL_TX_MC = nullptr, *A_LO_MENU_MC = nullptr, *FIGYELMEZTETES_MC = nullptr,
             *U_REG_FNISH = nullptr;
    // Side panels.
    ui::Node *SIDE_MENU_MC = nullptr, *LISTA_MC_SZINEK = nullptr, *A_LISTA_MC_SZINEK = nullptr,
             *LISTA_MC_KESZSEGEK = nullptr, *A_LISTA_MC_KESZSEGEK = nullptr, *U_E_AJANLAT = nullptr,
             *U_PROFIL_MENUK = nullptr;
    // Pages.
    ui::Node *ADMIN_LIST_MC = nullptr, *UJ_LO_MC = nullptr, *LOVAK_LISTA_MC = nullptr, *A_L_LO_ADATLAP_MC = nullptr,
             *A_L_LO_SZARMAZAS_MC = nullptr, *A_LO_KEPEK_MC = nullptr, *A_LO_VIDEOK_MC = nullptr,
             *A_LO_RONTGEN_MAPPAK_MC = nullptr, *A_LO_RONTGEN_KEPEK_MC = nullptr, *A_LO_ORVOSI_RIPORT_MC = nullptr,
             *A_LO_SZERZODES_MC = nullptr, *A_KEP_NAGYITAS_MC = nullptr, *U_LO_ELADO_LISTA = nullptr,
             *U_LO_ELADO_ADATLAP = nullptr, *U_LO_ELADO_RONTGEN = nullptr, *U_LO_ELADO_RIPORT = nullptr,
             *USER_ADATLAP_REG = nullptr, *A_AJANLATOK_MC = nullptr, *A_AJANLATOK_LO_ID_MC = nullptr,
             *A_PRINT_MC = nullptr, *U_E_L_NAGYKEP_MC = nullptr, *USER_ADATLAP_USER = nullptr,
             *A_AJANLAT_USERADATOK_MC = nullptr, *A_UGYFEL_LISTA_MC = nullptr, *A_UGYFEL_ADATLAP_MC = nullptr,
             *U_EL_AJANLATOK_MC = nullptr;
};

// The screen object of a row, found in the application; nullptr: none yet.
using ScreenOf = Screen* (*)(App&);

struct ScreenRow {
    const char* name;
    ScreenKind kind;
    Backing backing;
    ui::Node* Screens::*field;
    double designWidth, designHeight;  // the drawing's design size
    std::function<ui::Rect(Area)> size;  // (0, 0, width, height); x and y unused
    std::function<ui::Point(Area)> parked;
    std::function<ui::Point(Area)> shown;
    ScreenOf screen = nullptr;
};

// The rows in drawing order (later rows cover earlier ones).
using ScreenTable = std::vector<ScreenRow>;
const ScreenRow& screenRow(const ScreenTable& table, const std::string& name);

// Makes the row's backing under `root` and lets its screen object draw into it.
ui::Node& drawScreen(App& app, const ScreenRow& row, ui::Node& root);

}  // namespace hb::app::shell
