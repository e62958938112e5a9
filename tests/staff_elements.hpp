#pragma once
// The 21 staff elements that the side menu's entries and the staff screen hider
// take away, with the place each is parked at, written out by hand for the
// tests of both.
#include <gtest/gtest.h>

#include <vector>

#include "tests/testkit/harness.hpp"

namespace hb::testkit::staff {

enum class Place { Below, BelowCentred, AboveCentred, FarLeft };
struct Element {
    const char* name;
    Place place;
};

inline const std::vector<Element> kStaffElements{
    {"ADMIN_LIST_MC", Place::FarLeft},
    {"ADD_Admin_MC", Place::AboveCentred},
    {"EDIT_ADMIN_MC", Place::AboveCentred},
    {"UJ_LO_MC", Place::Below},
    {"A_L_LO_ADATLAP_MC", Place::Below},
    {"A_L_LO_SZARMAZAS_MC", Place::Below},
    {"A_LO_MENU_MC", Place::BelowCentred},
    {"A_LO_KEPEK_MC", Place::Below},
    {"A_KEP_NAGYITAS_MC", Place::Below},
    {"A_LO_VIDEOK_MC", Place::Below},
    {"A_LO_RONTGEN_MAPPAK_MC", Place::Below},
    {"A_LO_RONTGEN_KEPEK_MC", Place::Below},
    {"A_LO_ORVOSI_RIPORT_MC", Place::Below},
    {"A_LO_SZERZODES_MC", Place::Below},
    {"LOVAK_LISTA_MC", Place::Below},
    {"A_PRINT_MC", Place::Below},
    {"A_AJANLATOK_MC", Place::Below},
    {"A_AJANLATOK_LO_ID_MC", Place::Below},
    {"A_AJANLAT_USERADATOK_MC", Place::Below},
    {"A_UGYFEL_LISTA_MC", Place::Below},
    {"A_UGYFEL_ADATLAP_MC", Place::Below},
};

// Where an element of that place is parked in a drawing area w x h.
inline ui::Point placeFor(Place p, double w, double h) {
    switch (p) {
        case Place::Below: return {0, 3 * h};
        case Place::BelowCentred: return {w / 2, 3 * h};
        case Place::AboveCentred: return {w / 2, -2 * h};
        case Place::FarLeft: return {-3000, 0};
    }
    return {};
}

// Every staff element in view, as if all were open: the pages at their shown
// place, the dialogs and the per-horse menu at `dialogsAt`.
inline void bringAllStaffElementsIn(Harness& h, ui::Point dialogsAt) {
    for (const Element& e : kStaffElements) {
        ui::Node& n = h.node(e.name).raw();
        h.tweener().killAll(n);
        const bool dialog = e.place == Place::AboveCentred || e.place == Place::BelowCentred;
        n.setPos(dialog ? dialogsAt.x : 0, dialog ? dialogsAt.y : 0);
        EXPECT_TRUE(h.node(e.name).inView()) << e.name;
    }
}

}  // namespace hb::testkit::staff
