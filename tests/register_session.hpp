#pragma once
// The register's tests as an administrator meets the wizard: signed in
// through the panel, the side menu's "NYÍLVÁNTARTÁSBA VÉTEL" tapped, fields
// reached by dragging the long page until they stand between header and footer.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace hb::testkit::reg {

inline const std::string kWizard = "UJ_LO_MC.";
inline const std::string kData = "UJ_LO_MC.UJ_LO_ADATLAP.";
inline const std::string kPedigree = "UJ_LO_MC.UJ_LO_SZARMAZAS.";
inline const std::string kSave = "HEADER_MC.UJ_LO_MENTES_BT_MC.BT";

// A first start and a login of an administrator (or a veterinarian) granted in slot 1.
inline void signInAsStaff(Harness& h, bool administrator = true) {
    Person anna("anna@stud.test", "Lovak-2021");
    makeAccount(h, anna);
    h.seed("admin_jog/1", staffGrant(anna.name, anna.email, 1, administrator, !administrator));
    signInThroughThePanel(h, anna.email, anna.password);
}

inline void openNewHorseFromTheSideMenu(Harness& h) {
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_2.BT");
    h.advance(1.0);
}

// Drags the wizard's screen (or another long screen) until the node's middle
// stands in the middle of the drawing area (as far as the page goes).
inline void bringIntoView(Harness& h, const std::string& path, const std::string& screen = "UJ_LO_MC") {
    const double H = h.scene().height(), W = h.scene().width();
    for (int i = 0; i < 40; ++i) {
        const ui::Rect b = h.node(path).stageBounds();
        const double off = H / 2 - (b.y + b.h / 2);
        if (std::abs(off) < H / 4) return;
        const double step = std::clamp(off, -H / 3, H / 3);
        const double before = h.node(screen).y();
        h.drag(W / 4, H / 2, W / 4, H / 2 + step, 4, 0.02);  // left of an open pick list
        h.advance(0.6);
        if (h.node(screen).y() == before) return;  // the page goes no further
    }
}

inline void tapOnPage(Harness& h, const std::string& path) {
    bringIntoView(h, path);
    h.tap(path);
}

inline void typeOnPage(Harness& h, const std::string& path, const std::string& text) {
    bringIntoView(h, path);
    h.type(path, text);
}

}  // namespace hb::testkit::reg
