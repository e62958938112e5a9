// The catalogue's rows far from the drawing area: an opening decodes only the
// pictures of the rows within reach; a drag brings each other row its own
// picture as it comes near, faded in, and lets go of those it leaves far
// behind; a picture fetched or decoded for an earlier opening never shows in
// a later one; a reopening decodes nothing again, and the way back from a
// public sheet finds the rows' pictures where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "app/media/slot_picture.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

constexpr int kHorses = 12;
constexpr double kNear = app::media::SlotPicture::kNearViews, kFar = app::media::SlotPicture::kFarViews;

std::uint32_t colourOf(int horse) { return 0x203040u + static_cast<std::uint32_t>(horse) * 0x0a0b0cu; }
std::string row(int k) { return "U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k); }

struct FarRows {
    Harness h;
    // Horses 1 to 12 on sale, entry n naming horse n (so row k shows horse
    // 13 - k), each with a photo of its own colour uploaded into the file store.
    explicit FarRows(double width = 720, double height = 1280) : h({.width = width, .height = height}) {
        h.seed("ids/elado_lo_katszam_id", {{"idn", kHorses}});
        for (int n = 1; n <= kHorses; ++n) {
            const std::string k = std::to_string(n);
            std::ifstream in(h.makePhoto("horse" + k + ".jpg", 400, 300, colourOf(n)), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            std::string url;
            h.backend().files().upload(backend::Path::parseFile("profil/" + k + "/profil.jpg"), bytes,
                                       [&url](const backend::UploadResult& r) { url = r.url; });
            h.advance(0.01);
            EXPECT_FALSE(url.empty());
            h.seed("elado_katalogus/" + k, {{"lo_elado", true}, {"lo_idn", n}});
            h.seed("lovak/adatlap/" + k, {{"idn", n}, {"nev", "Ló " + k}, {"elado", true}, {"elado_ar", "1"}});
            h.seed("lovak/profilkep/" + k + "/1", {{"kep_url", url}});
        }
        testkit::enterAsBuyer(h);
        h.advance(2);
    }
    void reopen() { h.app().market().U_MENU_ELADO_LO_LISTA(); }
    // The held answers of the file store's downloads let go, the others kept; how many.
    std::size_t releaseDownloads() {
        auto& backend = h.backend();
        std::size_t released = 0;
        for (std::size_t i = backend.held().size(); i-- > 0;)
            if (backend.held()[i].what.rfind("files download", 0) == 0) {
                backend.release(i);
                ++released;
            }
        return released;
    }

    ui::Node& holder(int k) { return h.node(row(k) + ".PICTURE_AREA.IMAGE_MC").raw(); }
    const ui::BitmapNode& bitmap(int k) {
        return dynamic_cast<const ui::BitmapNode&>(h.node(row(k) + ".PICTURE_AREA.IMAGE_MC.PICTURE").raw());
    }
    ui::Rect frame(int k) { return h.node(row(k) + ".PICTURE_FRAME").stageBounds(); }
    bool inView(int k) {
        const ui::Rect f = frame(k);
        return f.y + f.h > 0 && f.y < h.scene().height();
    }
    // How far the row's picture frame stands above or below the area, in its heights.
    double viewsAway(int k) {
        const double area = h.scene().height();
        const ui::Rect f = frame(k);
        return std::max({0.0, -(f.y + f.h), f.y - area}) / area;
    }
    // The middle pixel of the picture kept in row k, within a JPEG's error of the colour of the horse it shows.
    bool showsItsHorse(int k) {
        const auto horse = h.app().market().catalogue().horseIn(k);
        const auto& img = bitmap(k).image();
        if (!horse || !img) return false;
        const std::uint32_t rgb = colourOf(static_cast<int>(horse->value()));
        const std::size_t at = (static_cast<std::size_t>(img->height / 2) * img->width + img->width / 2) * 4;
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(img->rgba[at + c]) - int((rgb >> (16 - 8 * c)) & 0xff)) > 4) return false;
        return true;
    }
    // What every rest of the page must hold: a row in view shows its own
    // horse's picture whole, a row far away holds none.
    void expectFollowing(const char* when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (int k = 1; k <= kHorses; ++k) {
            if (inView(k)) {
                EXPECT_TRUE(holder(k).visible()) << k;
                EXPECT_DOUBLE_EQ(holder(k).alpha(), 1) << k;
                EXPECT_TRUE(showsItsHorse(k)) << k;
                ++shown;
            }
            if (viewsAway(k) > kFar + 0.05) {
                EXPECT_FALSE(bitmap(k).image()) << k << " is far away";
                EXPECT_FALSE(holder(k).visible()) << k;
            }
        }
        EXPECT_GT(shown, 0);
    }
    // One stroke of the finger by `dy`, left to glide to its rest.
    void stroke(double dy) {
        const double x = h.scene().width() / 2, from = dy < 0 ? 0.75 * h.scene().height() : 0.25 * h.scene().height();
        h.press(x, from);
        h.move(x, from + dy);
        h.advance(1.0 / 60);
        h.release(x, from + dy);
        h.advance(0.6);
    }
    // Small moves a frame each until row k's holder shows; false if it never does.
    bool dragUntilShown(int k, double dy) {
        const double x = h.scene().width() / 2, from = dy < 0 ? 0.75 * h.scene().height() : 0.25 * h.scene().height();
        h.press(x, from);
        bool shown = false;
        for (int step = 1; step <= 200 && !shown; ++step) {
            h.move(x, from + dy * step / 200);
            h.advance(1.0 / 60);
            shown = holder(k).visible();
        }
        h.release(x, from + dy);
        return shown;
    }
};

TEST(CatalogueFarRows, ARowGetsItsOwnPictureOnlyWhileNearTheView) {
    struct Phone {
        double w, h;
    };
    for (const Phone phone : {Phone{720, 1280}, Phone{1080, 2340}}) {
        SCOPED_TRACE(phone.h);
        FarRows s(phone.w, phone.h);
        s.expectFollowing("opened");
        ASSERT_GT(s.viewsAway(kHorses), kFar);
        EXPECT_FALSE(s.bitmap(kHorses).image()) << "the foot of the catalogue was never near";
        const double H = s.h.scene().height();
        for (int n = 0; n < 40 && !s.inView(kHorses); ++n) {
            s.stroke(-0.4 * H);
            s.expectFollowing("dragged down");
        }
        ASSERT_TRUE(s.inView(kHorses)) << "the drag reached the catalogue's foot";
        EXPECT_FALSE(s.bitmap(1).image()) << "the head of the catalogue let go";
        for (int n = 0; n < 40 && !s.inView(1); ++n) {
            s.stroke(0.4 * H);
            s.expectFollowing("dragged up");
        }
        ASSERT_TRUE(s.inView(1));
        EXPECT_FALSE(s.bitmap(kHorses).image());
    }
}

TEST(CatalogueFarRows, APictureBroughtNearFadesInFromTransparent) {
    enum class First { NeverShown, LetGoBefore };
    for (const First first : {First::NeverShown, First::LetGoBefore}) {
        SCOPED_TRACE(first == First::NeverShown ? "never shown" : "let go before");
        FarRows s;
        const double H = s.h.scene().height();
        int k = 4;
        double down = -1;  // the way the finger goes to bring row k near
        if (first == First::LetGoBefore) {
            k = 1;
            down = 1;
            for (int n = 0; n < 40 && !s.inView(kHorses); ++n) s.stroke(-0.4 * H);
            ASSERT_FALSE(s.bitmap(1).image());
        }
        for (int n = 0; n < 100 && s.viewsAway(k) > kNear + 0.45; ++n) s.stroke(down * 0.4 * H);
        ASSERT_GT(s.viewsAway(k), kNear);
        ASSERT_FALSE(s.holder(k).visible());
        ASSERT_TRUE(s.dragUntilShown(k, down * 0.5 * H));
        EXPECT_LT(s.holder(k).alpha(), 0.5) << "the frame it is shown in";
        s.h.advance(0.6);
        EXPECT_DOUBLE_EQ(s.holder(k).alpha(), 1);
        EXPECT_TRUE(s.showsItsHorse(k));
    }
}

// Row 3 (horse 10) comes near under a drag, the catalogue is opened again
// with its rows in the other order, and the picture row 3 asked for arrives
// or is decoded only then.
TEST(CatalogueFarRows, APictureOfAnEarlierOpeningNeverShowsInALaterOne) {
    enum class Late { Fetched, Decoded };
    for (const Late late : {Late::Fetched, Late::Decoded}) {
        SCOPED_TRACE(late == Late::Fetched ? "fetched late" : "decoded late");
        FarRows s;
        ASSERT_FALSE(s.bitmap(3).image());
        auto& backend = s.h.backend();
        backend.holdAnswers(true);
        const double H = s.h.scene().height();
        for (int n = 0; n < 10 && s.viewsAway(3) > kNear; ++n)
            s.stroke(-std::min(0.5, s.viewsAway(3) - kNear / 2) * H);
        ASSERT_LE(s.viewsAway(3), kNear);
        const auto held = backend.held();
        ASSERT_TRUE(std::any_of(held.begin(), held.end(),
                                [](const auto& a) { return a.what.rfind("files download", 0) == 0; }))
            << "row 3 asked for its picture";
        ASSERT_FALSE(s.bitmap(3).image());

        for (int n = 1; n <= kHorses; ++n)
            s.h.seed("elado_katalogus/" + std::to_string(n), {{"lo_elado", true}, {"lo_idn", kHorses + 1 - n}});
        if (late == Late::Fetched) {
            s.reopen();
            s.releaseDownloads();
        } else {
            // The picture's bytes come first; the decode they start runs off
            // the loop, and its result comes back after the reopening.
            s.releaseDownloads();
            s.h.loop().post([&s] { s.reopen(); });
        }
        // The reopening's reads still held: nothing of it has touched row 3 yet.
        s.h.advance(0.1);
        EXPECT_FALSE(s.bitmap(3).image());
        EXPECT_FALSE(s.holder(3).visible());
        backend.holdAnswers(false);
        backend.releaseAll();
        s.h.advance(2);
        ASSERT_EQ(s.h.app().market().catalogue().horseIn(3)->value(), 3);
        ASSERT_GT(s.viewsAway(3), kFar) << "the reopening starts at the top";
        EXPECT_FALSE(s.bitmap(3).image());
        EXPECT_FALSE(s.holder(3).visible());
        s.expectFollowing("opened again");
        for (int n = 0; n < 40 && !s.inView(3); ++n) s.stroke(-0.4 * H);
        ASSERT_TRUE(s.inView(3));
        s.expectFollowing("row 3 in view");
    }
}

// Rows 1 and 2 let their pictures go at the catalogue's foot; the next
// opening names other horses in them, and their records are slow to answer.
TEST(CatalogueFarRows, ARowLetGoOutOfSightBringsBackNoPictureIntoTheNextOpening) {
    FarRows s;
    const double H = s.h.scene().height();
    for (int n = 0; n < 40 && !s.inView(kHorses); ++n) s.stroke(-0.4 * H);
    ASSERT_FALSE(s.bitmap(1).image());
    for (int n = 1; n <= kHorses; ++n)
        s.h.seed("elado_katalogus/" + std::to_string(n), {{"lo_elado", true}, {"lo_idn", kHorses + 1 - n}});
    auto& backend = s.h.backend();
    backend.holdAnswers(true);
    s.reopen();
    s.h.advance(1);
    EXPECT_EQ(s.releaseDownloads(), 0u) << "no row asked for a picture before its record answered";
    s.h.advance(1);
    for (int k : {1, 2}) {
        EXPECT_FALSE(s.holder(k).visible()) << k;
        EXPECT_FALSE(s.bitmap(k).image()) << k;
    }
    backend.holdAnswers(false);
    backend.releaseAll();
    s.h.advance(2);
    ASSERT_EQ(s.h.app().market().catalogue().horseIn(1)->value(), 1);
    s.expectFollowing("opened again");
}

TEST(CatalogueFarRows, AReopeningDecodesNoPictureAgain) {
    FarRows s;
    std::vector<image::ImagePtr> before;
    for (int k = 1; k <= kHorses; ++k) before.push_back(s.bitmap(k).image());
    ASSERT_TRUE(before[0] && before[1]);
    s.reopen();
    s.h.advance(2);
    for (int k = 1; k <= kHorses; ++k) EXPECT_EQ(s.bitmap(k).image(), before[static_cast<std::size_t>(k - 1)]) << k;
    s.expectFollowing("opened again");
}

// The info button parks the catalogue while a finger's last move is still
// followed; the way back brings it as it was, not opened anew.
TEST(CatalogueFarRows, BackFromAPublicSheetTheRowsInViewShowTheirPictures) {
    FarRows s;
    s.stroke(-0.3 * s.h.scene().height());
    s.expectFollowing("dragged");
    s.h.tap(row(1) + ".BT_MORE");
    s.h.advance(1);
    s.h.tap("HEADER_MC.ELADO_LO_L_BACK.BT_VISSZA.BT");
    s.h.advance(1);
    s.expectFollowing("back");
}

}  // namespace
