// The staff sheet of a fully filled horse painted at 720 x 1280, several
// frames down its length: no entry paints outside its box.
// HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;
using R = HorseRecord;

const std::string kDescription =
    "Kiváló vérvonalú, nyugodt természetű sportló. Díjugratásban 130 cm-ig versenyzett, "
    "gyakorlott lovasnak ajánljuk. Állatorvosi vizsgálaton megfelelt, röntgenfelvételek rendelkezésre állnak.";

// The loop fills each text member in the key table with a long word and the key's own name, so a
// painted frame tells which field is which. The assignments after it must stay below the loop, or
// it would overwrite the dates, the colour and the descriptions.
HorseRecord realHorse() {
    HorseRecord r;
    for (const auto& k : HorseRecord::keys())
        if (const auto* s = std::get_if<std::string R::*>(&k.member)) r.**s = "Nagyszentmiklósi " + std::string(k.name);
    r.idn = 3;
    r.nev = "Őszi Villám Nagyszentmiklósi Díjugrató Tenyészkanca Ünnepi Kiadás";
    r.szuletesi_ev = "2016";
    r.szuletesi_honap = "05";
    r.szuletesi_nap = "14";
    r.szine_hu = "Sötétpej";
    // Ten thousand wide letters without a blank give the layout no place to break a line.
    r.tenyeszto = std::string(10000, 'M');
    r.megjegyzes = r.vemhesseg_leirasa = r.rovid_leiras_hu = kDescription;
    r.hosszu_leiras_hu = kDescription + " " + kDescription + " " + kDescription;
    r.neme_kanca = r.vemhes = r.allomanyban = r.elado = r.ujdonsag = r.embrio_transfer = true;
    r.licenc_van = r.ivartalanitva = r.csiko_neme_men = r.size_l = true;
    r.elado_afa = 27;
    r.aukcio_ar = 12500;
    r.fedeztetesi_ar = 250000;
    return r;
}

TEST(RenderedSheet, AFullyFilledHorseDownItsLength) {
    testkit::ensureGuiSession();
    testkit::Harness h;
    h.seed("lovak/adatlap/3", realHorse().toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 3);
    h.advance(1.5);
    // Stops here if the sheet shows no horse or another one, since blank frames would pass the
    // margin check for nothing.
    ASSERT_EQ(h.node("A_L_LO_ADATLAP_MC.LO_ADATLAP.TX_lo_nev.inputTX").text(), realHorse().nev);
    qt::QtRenderer renderer;
    // Each value is the top of one frame in design rows down the sheet, and it also names the
    // picture: 1100 gives staff_sheet_1100_720x1280. A longer sheet needs further values here to
    // be covered to its end.
    for (double y : {0.0, 1100.0, 2200.0, 3300.0, 4400.0, 5300.0}) {
        const std::string name = "staff_sheet_" + std::to_string(static_cast<int>(y)) + "_720x1280";
        EXPECT_EQ(brightInMargins(frameAt(h, renderer, "A_L_LO_ADATLAP_MC", y, name)), 0) << name;
    }
}

}  // namespace
