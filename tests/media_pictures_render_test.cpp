// The pictures screen after a day's uploads, painted at 720 x 1280 and
// 1080 x 2340: three phone photos (one portrait) picked into slots 1 to 3 of a
// horse with a long name, and a store that failed on slot 4, telling so. No
// text or picture paints beside the slots' cards, and each picture stands
// inside its frame. HB_RENDER_DIR=<folder> keeps the frames as PNG files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/media/media.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;

// 60 characters, as the register's longest names run.
const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe";

using Size = PhoneSize;

struct RenderedPictures : ::testing::TestWithParam<Size> {
    testkit::Harness h{GetParam().options()};
    qt::QtRenderer renderer;
    std::string suffix() const { return GetParam().suffix(); }
    void SetUp() override {
        testkit::ensureGuiSession();
        app::horse_register::HorseRecord horse;
        horse.idn = 3;
        horse.nev = kName;
        horse.szuletesi_ev = "2016";
        horse.fajta = "Magyar sportló (MSL), Holsteini vérvonal";
        h.seed("lovak/adatlap/3", horse.toJson());
        signInAsStaff(h);
        h.photoLibrary().setPermission(device::Permission::Authorised);
        testkit::openSheetOn(h, 3);
        h.advance(1.0);
        h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
        h.advance(1.0);
    }
    void upload(int slot, int width, int height, std::uint32_t rgb) {
        h.photoPicks().answer({h.makePhoto("IMG_" + std::to_string(slot) + ".jpg", width, height, rgb)});
        h.app().media().pictures().BT_OPEN_GALLERY(slot);
        h.advance(2.0);
    }
};

TEST_P(RenderedPictures, UploadedPhotosAndAFailedStoreStayInsideTheirCards) {
    upload(1, 4000, 3000, 0x7a5230);
    upload(2, 3000, 4000, 0x4d6b3a);  // the portrait
    upload(3, 4000, 3000, 0x8c8c7a);
    h.backend().setStoreFull(true);
    upload(4, 4000, 3000, 0x333333);
    ASSERT_TRUE(h.db("lovak/profilkep/3/3"));
    ASSERT_FALSE(h.db("lovak/profilkep/3/4"));

    const std::string names[] = {"image_PROFIL", "image_HEAD", "image_3"};
    for (const std::string& slot : names) {
        SCOPED_TRACE(slot);
        const std::string holder = "A_LO_KEPEK_MC." + slot + ".IMAGE_HOLDER_MC.IMAGE";
        ASSERT_TRUE(h.node(holder).visible());
        const ui::Rect picture = h.node(holder + ".PICTURE").stageBounds();
        const ui::Rect frame = h.node("A_LO_KEPEK_MC." + slot + ".PICTURE_FRAME").stageBounds();
        EXPECT_GE(picture.x, frame.x - 0.5);
        EXPECT_LE(picture.x + picture.w, frame.x + frame.w + 0.5);
        EXPECT_NEAR(picture.h, frame.h, 0.5);
    }
    // Each frame starts just above a slot's card: slots 1, 2 (the portrait), 3 and 4 (its line).
    for (int slot = 1; slot <= 4; ++slot) {
        const double designY = 940 + 730.0 * (slot - 1);
        const QImage frame =
            frameAt(h, renderer, "A_LO_KEPEK_MC", designY, "A_LO_KEPEK_MC_uploads_" + std::to_string(slot) + suffix());
        EXPECT_EQ(brightBesideCards(frame), 0) << "slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, RenderedPictures, ::testing::Values(Size{720, 1280}, Size{1080, 2340}));

}  // namespace
