// The staff sheet of a mare (the mare block shown) and of a stallion (hidden)
// painted at 720 x 1280 around the sex boxes and the block: nothing paints
// outside its box. HB_RENDER_DIR=<folder> keeps the frames as PNG files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;

const std::string kSheet = "A_L_LO_ADATLAP_MC.LO_ADATLAP.";

HorseRecord horse(bool mare) {
    HorseRecord r;
    r.idn = 3;
    r.nev = mare ? "Őszi Csillag" : "Cornet Obolensky II";
    r.neme_kanca = mare;
    r.neme_men = !mare;
    r.vemhes = true;  // a stallion stored with it still hides the block
    r.neme_hu = mare ? "Kanca" : "Mén";
    r.szine_hu = "Almás deres";
    r.fajta = "Magyar sportló";
    r.vemhesseg_leirasa = "Fedeztetve 2026 áprilisában, ultrahangos vizsgálat a 16. napon: vemhes.";
    r.fedeztetes_ev = r.elles_ev = "2026";
    r.fedeztetes_honap = "4";
    r.elles_honap = "3";
    r.fedeztetes_nap = r.elles_nap = "12";
    r.csiko_apa = "Cornet Obolensky";
    r.csiko_anya = r.nev;
    r.csiko_anya_apa = "Quidam de Revel";
    r.csiko_nev = "Kis Csillag Nagyszentmiklósi Ünnepi Kiadás";
    r.csiko_neme_kanca = true;
    r.size_m = true;
    r.allomanyban = true;
    return r;
}

TEST(RenderedSheet, AMareShowsTheBlockAndAStallionHidesIt) {
    testkit::ensureGuiSession();
    qt::QtRenderer renderer;
    std::vector<double> frames;  // design rows, taken where the mare's block shows
    for (const bool mare : {true, false}) {
        testkit::Harness h;
        h.seed("lovak/adatlap/3", horse(mare).toJson());
        signInAsStaff(h);
        hb::testkit::openSheetOn(h, 3);
        h.advance(1.5);
        ASSERT_EQ(h.node(kSheet + "TX_csiko_neve").visible(), mare);
        const double unit = h.scene().width() / 640;
        const std::string who = mare ? "mare" : "stallion";
        if (mare)
            for (const char* at : {"CB_kanca", "TX_vemhesseg_leirasa", "TX_csiko_anya_apa"})
                frames.push_back(h.node(kSheet + at).stageBounds().y / unit - 220);
        for (const double y : frames) {
            const std::string name = "staff_sheet_" + who + "_" + std::to_string(static_cast<int>(y)) + "_720x1280";
            EXPECT_EQ(brightInMargins(frameAt(h, renderer, "A_L_LO_ADATLAP_MC", y, name)), 0) << name;
        }
    }
}

}  // namespace
