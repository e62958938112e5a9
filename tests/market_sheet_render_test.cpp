// The public sheet's strips, buttons and contact block, and the picture
// zoom, painted at a small and a large phone in each language with eight
// pictures, three videos and a contact record of real-world lengths (a
// 60-character name, long addresses): every text of the blocks in view
// paints inside its box, at no less than the smallest size, and each frame
// of a strip stands inside the strip's block. Set HB_RENDER_DIR to keep the
// PNGs for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using hb::testkit::Harness;
using nlohmann::json;

const std::string kSheet = "U_LO_ELADO_ADATLAP";
const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II";  // 60 characters

// Drags the sheet until `part`'s top stands just under the header.
void bringUnderHeader(Harness& h, const std::string& part) {
    // Reads the header once and measures the part again before each stroke, because the sheet's
    // real movement decides how much is left to pull.
    const ui::Rect header = h.node("HEADER_MC").stageBounds();
    const double under = header.y + header.h + 16;
    const double H = h.scene().height(), W = h.scene().width();
    for (int step = 0; step < 20; ++step) {
        // One stroke pulls at most a third of the stage height. On a stage 1200 high, a part 700
        // too low is pulled by 400 and then by 300, if the sheet follows the finger one to one. A
        // negative pull brings back a part that stands too high.
        const double pull = std::clamp(h.node(part).stageBounds().y - under, -H / 3, H / 3);
        // Closer than one unit counts as arrived. Where the sheet cannot go that far, the limit of
        // 20 strokes ends the loop.
        if (std::abs(pull) < 1) break;
        h.drag(W / 2, H * 0.7, W / 2, H * 0.7 - pull, 8);
        h.advance(1);
    }
}

// A case is a phone and a language tag. The tag both selects the language and goes into the PNG
// names, so the cases do not overwrite one another's pictures.
class SheetBlocksRender : public ::testing::TestWithParam<std::tuple<Phone, const char*>> {};

TEST_P(SheetBlocksRender, StripsButtonsContactAndZoomStayInTheirBoxes) {
    const auto [phone, lang] = GetParam();
    const std::string size = phone.size();
    Harness h({.width = phone.w, .height = phone.h});
    h.seed("lovak/adatlap/1", {{"idn", 1}, {"nev", kName}, {"elado", true}, {"elado_ar", "1.250.000"}});
    // Mixes wide, tall and square shapes. Slot 6 (800 x 1600) and slot 7 (2400 x 800) are the
    // extremes that the zoom part below relies on, so keep their places when changing this table.
    const int sizes[][2] = {{1500, 1125}, {1125, 1500}, {1920, 1080}, {1200, 1200},
                            {1500, 1125}, {800, 1600},  {2400, 800},  {1500, 1125}};
    // Slots count from 1 and the table from 0. The added grey gives each picture its own shade,
    // from 0x8a6240 at slot 1 to 0xfad2b0 at slot 8, without a colour channel running over into
    // the next.
    for (int n = 1; n <= 8; ++n)
        h.seed("lovak/profilkep/1/" + std::to_string(n),
               {{"kep_url", "file://" + h.makePhoto("p" + std::to_string(n) + ".jpg", sizes[n - 1][0],
                                                    sizes[n - 1][1], 0x7a5230 + 0x101010 * n)
                                            .string()}});
    for (int n = 1; n <= 3; ++n)
        h.seed("lovak/borito/1/" + std::to_string(n),
               {{"kep_url", "file://" + h.makePhoto("v" + std::to_string(n) + ".jpg", 1280, 720, 0x305a7a).string()},
                {"video_url", "https://www.youtube.com/watch?v=Xq3Ttm8kL0g&list=PLnagyonhosszu" + std::to_string(n)}});
    // The heading has a long text for each language, while the name, telephones and address are
    // shared by all of them.
    h.seed("app_data/kapcsolat",
           {{"focim_hu", "KAPCSOLAT – ÉRDEKLŐDÉS ÉS LÁTOGATÁS IDŐPONTEGYEZTETÉSSEL"},
            {"focim_en", "CONTACT – ENQUIRIES AND VISITS BY APPOINTMENT ONLY, PLEASE"},
            {"focim_de", "KONTAKT – ANFRAGEN UND BESUCHE NUR NACH TERMINVEREINBARUNG"},
            {"kapcsolat_nev", "Dr. Nagyszentmiklósi-Vértesaljai Kovács Éva Margit Erzsébet"},
            {"telefon_1", "+36 30 123 4567 (hétköznap 8:00–18:00, hétvégén 9:00–12:00)"},
            {"telefon_2", "+36 1 555 0100 / 123-as mellék, Kiskunhalasi Lovastanya Kft."},
            {"email_1", "ertekesites.nagyszentmiklosi.lovastanya@tenyesztes-kiskunhalas.example.hu"}});
    h.start();
    testkit::useLanguage(h, lang);
    testkit::enterAsBuyer(h);
    h.advance(1);
    h.app().market().openPublicSheet(*app::HorseNumber::fromStored(1.0));
    // Leaves time for both strips to load their slots before anything is measured.
    h.advance(8);

    // Collects the paths that the box checks have covered, so that the end of the test can tell a
    // text that passed from one that was never looked at.
    std::set<std::string> checked;
    const std::vector<std::string> pictureTexts = {"E_L_KEPEK_MC.focimTX", "E_L_VIDEOK_MC.focimTX"};
    bringUnderHeader(h, kSheet + ".E_L_KEPEK_MC");
    keep(frame(h), "market_sheet_strips_" + size + "_" + lang + ".png");
    expectTextsInTheirBoxes(h, kSheet, pictureTexts, checked);

    // Each strip dragged sideways to its last frames.
    for (const char* strip : {"lo_a_kepek", "lo_a_videok"}) {
        // The strokes go straight to the strip's drag object, since 1200 units to the left ends
        // outside the screen, where no finger could go.
        auto& drag = h.app().shell().drag(strip);
        ui::PointerEvent at{};
        at.stage = {phone.w * 0.9, 0};
        drag.onMouseDown(at);
        at.stage = {phone.w * 0.9 - 1200, 0};
        drag.onMouseMove(at);
        drag.onMouseUp(at);
    }
    h.advance(1);
    keep(frame(h), "market_sheet_strips_" + size + "_" + lang + "_dragged.png");
    // A negative x shows that the picture strip kept the stroke and did not settle back at its
    // start.
    EXPECT_LT(h.node(kSheet + ".E_L_KEPEK_MC.E_L_KEPEK_LIST").x(), 0);

    const std::vector<std::string> lowerTexts = {
        "BT_RONTGEN.TX",         "BT_RIPORT.TX",          "E_L_KAPCSOLAT_MC.focimTX",     "E_L_KAPCSOLAT_MC.nevTX",
        "E_L_KAPCSOLAT_MC.K_TEL_1.telTX", "E_L_KAPCSOLAT_MC.K_TEL_2.telTX", "E_L_KAPCSOLAT_MC.K_EMAIL.telTX"};
    bringUnderHeader(h, kSheet + ".BT_RONTGEN");
    keep(frame(h), "market_sheet_contact_" + size + "_" + lang + ".png");
    expectTextsInTheirBoxes(h, kSheet, lowerTexts, checked);
    // The headings have to be covered by the first view, because the second check is given the
    // lower texts alone.
    for (const auto& path : pictureTexts) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";
    for (const auto& path : lowerTexts) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";

    // The zoom on a wide and on a tall picture, inside the drawing area with its buttons.
    for (int slot : {7, 6}) {
        h.app().market().pictureZoom().openOn(*app::HorseNumber::fromStored(1.0), slot);
        h.advance(1.5);
        ASSERT_TRUE(h.node("U_E_L_NAGYKEP_MC").inView());
        keep(frame(h), "market_sheet_zoom_" + size + "_" + lang + "_" + std::to_string(slot) + ".png");
        // What shows of the picture: its box within the holder's clip.
        const ui::Rect drawn = h.node("U_E_L_NAGYKEP_MC.PICTURE_AREA.IMAGE_MC.PICTURE").stageBounds();
        ui::Node& holder = h.node("U_E_L_NAGYKEP_MC.PICTURE_AREA.IMAGE_MC").raw();
        // The clip is in the holder's own coordinates, so two opposite corners are taken to the
        // stage before they are compared with the picture's bounds.
        const ui::Rect clip = *holder.clip();
        const ui::Point c0 = holder.toStage({clip.x, clip.y}), c1 = holder.toStage({clip.x + clip.w, clip.y + clip.h});
        // Intersects the two boxes: a picture from -200 to 920 under a clip from 0 to 720 shows
        // from 0 to 720. If they do not meet, the width comes out negative and the check below
        // fails.
        const double left = std::max(drawn.x, c0.x), right = std::min(drawn.x + drawn.w, c1.x);
        const double top = std::max(drawn.y, c0.y), bottom = std::min(drawn.y + drawn.h, c1.y);
        const ui::Rect picture{left, top, right - left, bottom - top};
        EXPECT_GT(picture.w, 0);
        EXPECT_GE(picture.x, -0.5);
        EXPECT_LE(picture.x + picture.w, phone.w + 0.5);
        const ui::Rect footer = h.node("FOOTER_MC").stageBounds();
        for (const char* button : {"U_E_NYIL_L.BT_VISSZA.BT", "U_E_NYIL_R.BT_VISSZA.BT", "BT_X.BT"}) {
            const ui::Rect b = h.node(std::string("U_E_L_NAGYKEP_MC.") + button).stageBounds();
            EXPECT_GE(b.y, h.node("HEADER_MC").stageBounds().y + h.node("HEADER_MC").stageBounds().h) << button;
            EXPECT_LE(b.y + b.h, footer.y) << button;
            // Strict comparisons let a button touch the picture's edge: one that ends at 60 beside
            // a picture starting at 60 does not overlap it.
            const bool overlaps = b.x < picture.x + picture.w && picture.x < b.x + b.w && b.y < picture.y + picture.h &&
                                  picture.y < b.y + b.h;
            EXPECT_FALSE(overlaps) << button;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, SheetBlocksRender, bothPhonesInEachLanguage());

}  // namespace
