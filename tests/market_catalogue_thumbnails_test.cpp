// The catalogue rows' pictures: where a picture stands in its row (the first
// three rows keep a 4:3 picture's left edge, the others centre any picture),
// a row without a picture, a picture of an earlier opening dropped, and the
// picture a row keeps for its address shown again at the next opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

json horse(int idn) {
    return {{"idn", idn}, {"nev", "Ló " + std::to_string(idn)}, {"elado", true}, {"elado_ar", "1"}};
}

// Horses 1 to `count` on sale, entry n naming horse n, each with the picture
// `photo` in slot 1 unless it is empty.
void seedCatalogue(Harness& h, int count, const std::string& photo) {
    h.seed("ids/elado_lo_katszam_id", {{"idn", count}});
    for (int n = 1; n <= count; ++n) {
        h.seed("elado_katalogus/" + std::to_string(n), {{"lo_elado", true}, {"lo_idn", n}});
        h.seed("lovak/adatlap/" + std::to_string(n), horse(n));
        if (!photo.empty()) h.seed("lovak/profilkep/" + std::to_string(n) + "/1", {{"kep_url", photo}});
    }
}

std::string row(int k) { return "U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k); }

// The picture's box in design units, from the left edge of its row's picture frame.
ui::Rect pictureInFrame(Harness& h, int k) {
    const ui::Rect frame = h.node(row(k) + ".PICTURE_FRAME").stageBounds();
    const ui::Rect picture = h.node(row(k) + ".PICTURE_AREA.IMAGE_MC.PICTURE").stageBounds();
    const double unit = frame.w / 600;
    return {(picture.x - frame.x) / unit, (picture.y - frame.y) / unit, picture.w / unit, picture.h / unit};
}

// Strokes of the finger down the catalogue until row k's picture frame stands whole in the drawing area.
bool bringIntoView(Harness& h, int k) {
    const double x = h.scene().width() / 2, H = h.scene().height();
    const auto whole = [&] {
        const ui::Rect f = h.node(row(k) + ".PICTURE_FRAME").stageBounds();
        return f.y >= 0 && f.y + f.h <= H;
    };
    for (int n = 0; n < 20 && !whole(); ++n) {
        const double below = h.node(row(k) + ".PICTURE_FRAME").stageBounds().y - 0.1 * H;
        const double dy = -std::min(0.5 * H, below);
        h.press(x, 0.8 * H);
        h.move(x, 0.8 * H + dy);
        h.advance(1.0 / 60);
        h.release(x, 0.8 * H + dy);
        h.advance(1);
    }
    return whole();
}

TEST(CatalogueThumbnails, WhereThePictureStandsInItsRow) {
    struct Case {
        int w, h;
        double width;        // shown, 450 units high
        double leftInFirst;  // from the frame's left edge, rows 1 to 3
        double leftBelow;    // rows 4 to 30
    };
    const Case cases[] = {
        {1500, 1125, 600, 0, 0},
        {1500, 2000, 337, 0, 300 - 168.5},
        {1920, 1080, 800, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Harness h;
        seedCatalogue(h, 4, "file://" + h.makePhoto("photo.jpg", c.w, c.h).string());
        testkit::enterAsBuyer(h);
        h.advance(2);
        for (int k : {1, 3, 4}) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(bringIntoView(h, k));
            ASSERT_TRUE(h.node(row(k) + ".PICTURE_AREA.IMAGE_MC").visible());
            EXPECT_DOUBLE_EQ(h.node(row(k) + ".PICTURE_AREA.IMAGE_MC").alpha(), 1);
            const ui::Rect box = pictureInFrame(h, k);
            EXPECT_NEAR(box.w, c.width, 0.01);
            EXPECT_NEAR(box.h, 450, 0.01);
            EXPECT_NEAR(box.y, 0, 0.01);
            EXPECT_NEAR(box.x, k <= 3 ? c.leftInFirst : c.leftBelow, 0.01);
        }
    }
}

TEST(CatalogueThumbnails, ARowWithoutAPictureRecordOrFileIsFilledAndTheWalkGoesOn) {
    Harness h;
    seedCatalogue(h, 3, "");
    h.seed("lovak/profilkep/2/1", {{"kep_url", "file:///no/such/picture.jpg"}});
    testkit::enterAsBuyer(h);
    h.advance(2);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(h.node(row(k)).visible());
        EXPECT_FALSE(h.node(row(k) + ".PICTURE_AREA.IMAGE_MC").visible());
    }
    EXPECT_FALSE(h.node("ERROR_MC").inView()) << "a picture that cannot be fetched raises no banner";
}

TEST(CatalogueThumbnails, APictureOfAnEarlierOpeningNeverShows) {
    Harness h;
    const std::string photo = "file://" + h.makePhoto("photo.jpg", 1500, 1125).string();
    seedCatalogue(h, 1, photo);
    testkit::enterAsBuyer(h);
    h.advance(2);
    ASSERT_TRUE(h.node(row(1) + ".PICTURE_AREA.IMAGE_MC").visible());
    // The picture record's answer of one opening comes after the next opening began.
    auto& backend = h.backend();
    backend.holdAnswers(true);
    h.app().market().U_MENU_ELADO_LO_LISTA();
    for (int step = 0; step < 10 && !backend.held().empty() && backend.held().front().what != "read lovak/profilkep/1/1";
         ++step) {
        backend.release(0);
        h.advance(0.1);
    }
    ASSERT_EQ(backend.held().front().what, "read lovak/profilkep/1/1");
    // The later opening's row 1 is another horse, one without a picture.
    h.seed("lovak/adatlap/2", horse(2));
    h.seed("elado_katalogus/1", {{"lo_elado", true}, {"lo_idn", 2}});
    h.app().market().U_MENU_ELADO_LO_LISTA();
    // The later opening's walk runs to its end first; the earlier answer comes last.
    for (int step = 0; step < 20 && backend.held().size() > 1; ++step) {
        backend.release(1);
        h.advance(0.1);
    }
    ASSERT_EQ(backend.held().size(), 1u);
    backend.holdAnswers(false);
    backend.releaseAll();
    h.advance(3);
    EXPECT_EQ(h.node(row(1) + ".TX_nev").text(), "Ló 2");
    EXPECT_FALSE(h.node(row(1) + ".PICTURE_AREA.IMAGE_MC").visible());
}

ui::BitmapNode& bitmapOf(Harness& h, int k) {
    return dynamic_cast<ui::BitmapNode&>(h.node(row(k) + ".PICTURE_AREA.IMAGE_MC.PICTURE").raw());
}

// Answers released one at a time until `what` is the first held; false if it never is.
bool releaseUntil(Harness& h, const std::string& what) {
    auto& backend = h.backend();
    for (int step = 0; step < 40 && !backend.held().empty(); ++step) {
        if (backend.held().front().what == what) return true;
        backend.release(0);
        h.advance(0.01);
    }
    return false;
}

// Row 1 is horse 2, row 2 horse 1. At the reopening horse 2 has a new upload
// under a new address, horse 1 the address its row shows.
TEST(CatalogueThumbnails, AReopeningShowsTheKeptPictureOfTheSameAddressWhenItsRecordAnswers) {
    Harness h;
    seedCatalogue(h, 2, "file://" + h.makePhoto("photo.jpg", 1500, 1125).string());
    testkit::enterAsBuyer(h);
    h.advance(2);
    const image::ImagePtr kept = bitmapOf(h, 2).image();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(bitmapOf(h, 1).image());
    h.seed("lovak/profilkep/2/1", {{"kep_url", "file://" + h.makePhoto("newer.jpg", 1500, 2000).string()}});

    auto& backend = h.backend();
    backend.holdAnswers(true);
    h.app().market().U_MENU_ELADO_LO_LISTA();
    const std::string holder = row(2) + ".PICTURE_AREA.IMAGE_MC";
    ASSERT_TRUE(releaseUntil(h, "read lovak/profilkep/1/1"));
    EXPECT_FALSE(h.node(holder).visible()) << "hidden from the clearing until the record answers";
    backend.release(0);
    h.advance(0.01);
    EXPECT_TRUE(h.node(holder).visible());
    EXPECT_LT(h.node(holder).alpha(), 0.5) << "faded in anew";
    backend.holdAnswers(false);
    backend.releaseAll();
    h.advance(1);
    EXPECT_DOUBLE_EQ(h.node(holder).alpha(), 1);
    EXPECT_EQ(bitmapOf(h, 2).image(), kept) << "the same address is not brought and decoded again";
    EXPECT_NEAR(pictureInFrame(h, 2).w, 600, 0.01);
    EXPECT_TRUE(h.node(row(1) + ".PICTURE_AREA.IMAGE_MC").visible());
    EXPECT_NEAR(pictureInFrame(h, 1).w, 337, 0.01) << "the new upload is loaded";
}

// The kept picture serves only where it still fits: another drawing-area
// size, or a row whose record names no picture, does not show it.
TEST(CatalogueThumbnails, AKeptPictureIsNotShownAtAnotherSizeOrWithoutItsRecord) {
    Harness h;
    seedCatalogue(h, 2, "file://" + h.makePhoto("photo.jpg", 1500, 1125).string());
    testkit::enterAsBuyer(h);
    h.advance(2);
    const image::ImagePtr before = bitmapOf(h, 1).image();
    ASSERT_TRUE(before);
    h.resize(1080, 2340);
    h.app().market().U_MENU_ELADO_LO_LISTA();
    h.advance(2);
    ASSERT_TRUE(h.node(row(1) + ".PICTURE_AREA.IMAGE_MC").visible());
    EXPECT_NE(bitmapOf(h, 1).image(), before);
    EXPECT_GT(bitmapOf(h, 1).image()->width, before->width) << "decoded again for the larger area";
    EXPECT_NEAR(pictureInFrame(h, 1).w, 600, 0.01);

    h.backend().database().set(backend::Path::parse("lovak/profilkep/2/1"), nullptr);
    h.app().market().U_MENU_ELADO_LO_LISTA();
    h.advance(2);
    EXPECT_TRUE(h.node(row(1)).visible());
    EXPECT_FALSE(h.node(row(1) + ".PICTURE_AREA.IMAGE_MC").visible()) << "no record, no picture";
    EXPECT_TRUE(h.node(row(2) + ".PICTURE_AREA.IMAGE_MC").visible());
}

}  // namespace
