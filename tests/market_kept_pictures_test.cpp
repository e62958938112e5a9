// The catalogue and the public sheet are brought back as they were (the
// header's back buttons read nothing again), so the pictures they show stay
// while a screen in front of them loads its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/market_public_documents_session.hpp"

namespace {

using namespace hb;
using testkit::documents::DocumentsSession;

const std::string kSheet = "U_LO_ELADO_ADATLAP";
const std::string kProfile = kSheet + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC";
const std::string kCatalogueRow = "U_LO_ELADO_LISTA.LISTA_ITEM_1.PICTURE_AREA.IMAGE_MC";

std::string stripHolder(int n) {
    return kSheet + ".E_L_KEPEK_MC.E_L_KEPEK_LIST.E_L_KEP_FRAME_" + std::to_string(n) + ".HOLDER.IMAGE_MC";
}
std::string coverHolder(int n) {
    return kSheet + ".E_L_VIDEOK_MC.E_L_VIDEOK_LIST.E_L_VIDEO_P_" + std::to_string(n) + ".BORITO_MC.IMG_MC";
}

bool pictureShown(DocumentsSession& s, const std::string& holder) {
    return s.h.node(holder).visible() && s.h.node(holder).alpha() == 1;
}

TEST(KeptPictures, TheSheetAndTheCatalogueBroughtBackStillShowTheirPictures) {
    DocumentsSession s;
    const std::string picture = s.photo(1200, 900, 0x7a5230);
    for (int slot = 1; slot <= 3; ++slot)
        s.h.seed("lovak/profilkep/15/" + std::to_string(slot), {{"idn", 15}, {"kep_url", picture}, {"datum", ""}});
    s.h.seed("lovak/borito/15/1",
             {{"idn", 15}, {"kep_url", s.photo(1280, 720)}, {"video_url", "https://video.example/1"}});
    s.h.seed("ids/elado_lo_katszam_id", {{"idn", 1}});
    s.h.seed("elado_katalogus/1", {{"lo_elado", true}, {"lo_idn", 15}});
    s.folder(15, 1, true);
    s.images(15, 1, {1, 2, 3}, s.photo(1600, 1200, 0x203040));

    auto& market = s.h.app().market();
    market.U_MENU_ELADO_LO_LISTA();
    s.h.advance(3);
    ASSERT_TRUE(pictureShown(s, kCatalogueRow));
    s.sheet(15);
    s.h.advance(6);
    ASSERT_TRUE(pictureShown(s, kProfile));
    ASSERT_TRUE(pictureShown(s, stripHolder(3)));
    ASSERT_TRUE(pictureShown(s, coverHolder(1)));

    // The X-ray screen's images arrive while the sheet and the catalogue are parked.
    market.U_E_A_RONTGEN();
    s.h.advance(6);
    ASSERT_TRUE(s.slotShown(3));

    market.U_E_A_INFO();
    s.h.advance(1);
    EXPECT_TRUE(pictureShown(s, kProfile));
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(pictureShown(s, stripHolder(n))) << "strip picture " << n;
    EXPECT_TRUE(pictureShown(s, coverHolder(1)));

    market.U_E_A_ELADO_LISTA_ADATLAPROL();
    s.h.advance(1);
    EXPECT_TRUE(pictureShown(s, kCatalogueRow));
}

}  // namespace
