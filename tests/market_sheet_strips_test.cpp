// The public sheet's picture and video strips: where each frame and picture
// stands and how it is fitted, where each walk stops, the strips' sideways
// drag beside the sheet's own, the video links, the reset at each opening,
// answers and pictures of an earlier opening dropped, and stored records that
// are not what they should be.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

const std::string kSheet = "U_LO_ELADO_ADATLAP";
// These list nodes are what a sideways drag moves: their x is the strip's offset, while the frames
// keep their places inside them.
const std::string kPictures = kSheet + ".E_L_KEPEK_MC.E_L_KEPEK_LIST";
const std::string kVideos = kSheet + ".E_L_VIDEOK_MC.E_L_VIDEOK_LIST";

// Frame numbers count from 1, like the stored slots they show.
std::string pictureFrame(int n) { return kPictures + ".E_L_KEP_FRAME_" + std::to_string(n); }
std::string pictureHolder(int n) { return pictureFrame(n) + ".HOLDER.IMAGE_MC"; }
std::string videoFrame(int n) { return kVideos + ".E_L_VIDEO_P_" + std::to_string(n); }
std::string coverHolder(int n) { return videoFrame(n) + ".BORITO_MC.IMG_MC"; }

struct Size {
    int w, h;
};

// Starts the application and enters as a buyer before any horse is seeded, so a test seeds its
// records after building this and before opening the sheet.
struct Sheet {
    Harness h;
    explicit Sheet(const std::string& lang = "hu") {
        h.start();
        testkit::useLanguage(h, lang);
        testkit::enterAsBuyer(h);
    }
    app::market::PublicSheetScreen& sheet() { return h.app().market().publicSheet(); }
    app::market::SheetPictureStrip& pictures() { return sheet().pictures(); }
    app::market::SheetVideoStrip& videos() { return sheet().videos(); }
    // Lets no time pass, so a test can hold the answers or open another horse right after it. The
    // number must be one that fromStored accepts, as the result is dereferenced unchecked.
    void openOnly(double number) { h.app().market().openPublicSheet(*app::HorseNumber::fromStored(number)); }
    // The default six seconds have to outlast the longest walks here, eight pictures and six
    // videos. A slower walk would need a longer wait in many tests.
    void open(double number, double seconds = 6) {
        openOnly(number);
        h.advance(seconds);
    }
    // The name is built from tag and size: 8 x 6 with tag "a" gives pa8x6.jpg. Slots of equal size
    // share a name, and the tag keeps two horses' pictures apart.
    std::string photo(int w, int h_, const std::string& tag = "") {
        return "file://" + h.makePhoto("p" + tag + std::to_string(w) + "x" + std::to_string(h_) + ".jpg", w, h_).string();
    }
    void seedHorse(double horse) {
        // The path needs a whole number, so 4.0 becomes lovak/adatlap/4, while the record keeps
        // the number as given.
        h.seed("lovak/adatlap/" + std::to_string(static_cast<int>(horse)),
               {{"idn", horse}, {"nev", "Csillag"}, {"elado", true}});
    }
    // Picture slots of `horse`: sizes by slot, a zero width leaves the slot empty.
    void seedPictures(int horse, const std::vector<Size>& sizes, const std::string& tag = "") {
        seedHorse(horse);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Skipping leaves a gap in the stored slots and does not move the later ones up: sizes
            // at indexes 0 and 2 become slots 1 and 3.
            if (sizes[i].w == 0) continue;
            h.seed("lovak/profilkep/" + std::to_string(horse) + "/" + std::to_string(i + 1),
                   {{"idn", horse}, {"kep_url", photo(sizes[i].w, sizes[i].h, tag)}, {"datum", ""}, {"nev", ""}});
        }
    }
    void seedVideos(int horse, const std::vector<Size>& sizes, const std::vector<std::string>& links = {}) {
        seedHorse(horse);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i].w == 0) continue;
            h.seed("lovak/borito/" + std::to_string(horse) + "/" + std::to_string(i + 1),
                   {{"idn", horse},
                    {"kep_url", photo(sizes[i].w, sizes[i].h)},
                    {"datum", ""},
                    {"lo_nev", ""},
                    {"video_cim", ""},
                    {"video_url", i < links.size() ? links[i] : "https://video.example/" + std::to_string(i + 1)}});
        }
    }
    ui::Rect pictureBox(const std::string& holder) {
        // The box is in the bitmap's own coordinates, so it does not change when the strip or the
        // sheet is dragged. The cast is unchecked: the PICTURE node must be a bitmap node.
        return static_cast<ui::BitmapNode&>(h.node(holder + ".PICTURE").raw()).box();
    }
    bool pictureShown(const std::string& holder) {
        // Asks for full alpha, so a picture that is still fading in does not count as shown.
        return h.node(holder).visible() && h.node(holder).alpha() == 1;
    }
    std::vector<int> shownFrames(bool videos) {
        std::vector<int> out;
        // The picture strip has eight frames and the video strip six. The loop bounds here and in
        // framesWithPictures must follow those numbers.
        for (int n = 1; n <= (videos ? 6 : 8); ++n)
            if (h.node(videos ? videoFrame(n) : pictureFrame(n)).visible()) out.push_back(n);
        return out;
    }
    std::vector<int> framesWithPictures(bool videos) {
        // Unlike shownFrames this looks at the holder, because a frame can stand visible with no
        // picture in it.
        std::vector<int> out;
        for (int n = 1; n <= (videos ? 6 : 8); ++n)
            if (pictureShown(videos ? coverHolder(n) : pictureHolder(n))) out.push_back(n);
        return out;
    }
};

ui::Rect fitted(double height, Size s) {
    // The height is kept and the width follows the picture's shape, rounded down and not capped.
    // For 333 x 1000 at height 330 it is 109.89, so 109, and the box runs from -54.5 to 54.5. A
    // 4000 x 1000 picture becomes 1320 wide.
    const double w = std::floor(height * s.w / s.h);
    return {-w / 2, -height / 2, w, height};
}

void expectBox(const ui::Rect& got, const ui::Rect& want) {
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.w, want.w);
    EXPECT_DOUBLE_EQ(got.h, want.h);
}

// Drags the sheet up until `part` stands in the top half of the drawing area.
void bringUp(Sheet& s, const std::string& part) {
    // Strokes of 400 upward, each with a second to come to rest. A part that already stands higher
    // is left alone, and 20 strokes are the limit if the sheet cannot go further.
    for (int i = 0; i < 20 && s.h.node(part).stageBounds().y > s.h.scene().height() / 2; ++i) {
        s.h.drag(360, 900, 360, 500, 8);
        s.h.advance(1);
    }
}

// One sideways stroke of `dx` on a strip's drag, and its glide.
void dragStrip(Sheet& s, bool videos, double dx) {
    // Drives the strip's drag object itself, so the sheet does not move with it and the stroke may
    // end far outside the page, as -1950 does.
    auto& drag = s.h.app().shell().drag(videos ? "lo_a_videok" : "lo_a_kepek");
    ui::PointerEvent at{};
    at.stage = {600, 300};
    drag.onMouseDown(at);
    at.stage = {600 + dx, 300};
    drag.onMouseMove(at);
    drag.onMouseUp(at);
    s.h.advance(1);
}

// --- Placement and fit.

TEST(SheetStrips, EachFrameStandsInItsPlaceWithItsPictureFittedAndCentred) {
    // Some shapes give a broken width, to check the rounding down: 1001 x 750 at height 330 is
    // 440.44, so 440, and 750 x 1001 is 247.25, so 247.
    const std::vector<Size> pictures = {{1600, 1200}, {1200, 1600}, {1920, 1080}, {1000, 1000},
                                        {333, 1000},  {1001, 750},  {4000, 1000}, {750, 1001}};
    const std::vector<Size> covers = {{1280, 720}, {720, 1280}, {1000, 1000}, {1001, 750}, {339, 1000}, {3000, 1000}};
    Sheet s;
    s.seedPictures(4, pictures);
    s.seedVideos(4, covers);
    s.open(4);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        EXPECT_TRUE(s.h.node(pictureFrame(n)).visible());
        // Pictures stand 230 units apart, so frame 8 starts at 1610. The videos below use a step
        // of 370, which puts frame 6 at 1850.
        EXPECT_DOUBLE_EQ(s.h.node(pictureFrame(n)).x(), 230.0 * (n - 1));
        EXPECT_DOUBLE_EQ(s.h.node(pictureFrame(n)).y(), 0);
        EXPECT_TRUE(s.pictureShown(pictureHolder(n)));
        expectBox(s.pictureBox(pictureHolder(n)), fitted(330, pictures[n - 1]));
    }
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("video " + std::to_string(n));
        EXPECT_TRUE(s.h.node(videoFrame(n)).visible());
        EXPECT_TRUE(s.h.node(videoFrame(n) + ".PLAY_ICON").visible());
        EXPECT_DOUBLE_EQ(s.h.node(videoFrame(n)).x(), 370.0 * (n - 1));
        EXPECT_DOUBLE_EQ(s.h.node(videoFrame(n)).y(), 0);
        EXPECT_TRUE(s.pictureShown(coverHolder(n)));
        expectBox(s.pictureBox(coverHolder(n)), fitted(338, covers[n - 1]));
    }
    for (const std::string& strip : {kPictures, kVideos}) {
        EXPECT_DOUBLE_EQ(s.h.node(strip).x(), 0);
        EXPECT_DOUBLE_EQ(s.h.node(strip).y(), 40);
    }
    // Past the last slot both walks are back at their first, and read no more.
    EXPECT_EQ(s.pictures().elado_lo_load_kep_thumb_num(), 1);
    EXPECT_EQ(s.pictures().elado_lo_load_thumb_mc_num(), 8);
    EXPECT_EQ(s.videos().elado_lo_load_video_thumb_num(), 1);
    EXPECT_EQ(s.videos().elado_lo_load_video_thumb_mc_num(), 6);
    EXPECT_FALSE(s.pictures().walking());
    EXPECT_FALSE(s.videos().walking());
}

TEST(SheetStrips, ThePictureWalkStartsHalfASecondAfterTheProfilePictureAndReadsOneSlotAtATime) {
    Sheet s;
    s.seedPictures(4, {{800, 600}, {800, 600}});
    auto& backend = s.h.backend();
    // Held from before the opening, so the reads it issues can be listed before any of them is
    // answered.
    backend.holdAnswers(true);
    s.openOnly(4);
    const auto reads = [&] {
        std::vector<std::string> out;
        for (const auto& a : backend.held()) out.push_back(a.what);
        return out;
    };
    // The sheet's own reads, the first video slot and the contact record: no picture slot yet.
    const std::vector<std::string> first = reads();
    // One read of slot 1 belongs to the profile picture, which uses the same record. A second one
    // would mean that the strip had started too early.
    EXPECT_EQ(std::count(first.begin(), first.end(), "read lovak/profilkep/4/1"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "read lovak/profilkep/4/2"), 0);
    backend.holdAnswers(false);
    backend.releaseAll();
    // The profile picture has come and faded in; the strip waits its half second.
    s.h.advance(0.3);
    EXPECT_TRUE(s.h.node(kSheet + ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC").visible());
    // The profile picture is there but no frame is, which shows that the strip waits for more than
    // the arrival of that picture.
    EXPECT_EQ(s.shownFrames(false), std::vector<int>{});
    s.h.advance(3);
    EXPECT_EQ(s.framesWithPictures(false), (std::vector<int>{1, 2}));
}

// --- Where the walks stop.

TEST(SheetStrips, WhereEachWalkStops) {
    // The two strips treat a failed picture differently, so a case lists the visible frames and
    // the filled frames separately.
    struct Case {
        const char* name;
        bool videos;
        std::vector<Size> slots;      // {0, 0}: no record
        std::set<int> broken;         // slots whose address loads no picture
        std::vector<int> frames;      // frames shown
        std::vector<int> withPicture;  // of them, with their picture
        double counter, found;
    };
    // With slots 1, 2, 3 and 5 the walk stops on 4 having found 3, and slot 5 is never shown. If
    // picture 3 fails, its record still counts as found and its empty frame stays, while a video
    // frame whose cover fails is not shown. Slot 1 also holds the profile picture, so its failure
    // keeps the picture strip from starting at all.
    const Case cases[] = {
        {"no picture at all", false, {}, {}, {}, {}, 1, 0},
        {"slots 1, 2, 3 and 5: slot 4 ends it", false, {{8, 6}, {8, 6}, {8, 6}, {0, 0}, {8, 6}}, {}, {1, 2, 3},
         {1, 2, 3}, 4, 3},
        {"the picture of slot 3 fails: its frame stays empty", false, {{8, 6}, {8, 6}, {8, 6}, {8, 6}}, {3},
         {1, 2, 3}, {1, 2}, 3, 3},
        {"slot 1's picture fails: the strip never starts", false, {{8, 6}, {8, 6}}, {1}, {}, {}, 1, 0},
        {"no video at all", true, {}, {}, {}, {}, 1, 0},
        {"videos 1 and 3: slot 2 ends it", true, {{16, 9}, {0, 0}, {16, 9}}, {}, {1}, {1}, 2, 1},
        {"the cover of video 2 fails: only frame 1", true, {{16, 9}, {16, 9}, {16, 9}}, {2}, {1}, {1}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        if (c.videos)
            s.seedVideos(4, c.slots);
        else
            s.seedPictures(4, c.slots);
        // Replaces just the address inside a slot seeded above, so the record is still found and
        // the failure comes at loading its picture.
        for (int n : c.broken)
            s.h.seed(std::string("lovak/") + (c.videos ? "borito" : "profilkep") + "/4/" + std::to_string(n) + "/kep_url",
                     "file:///no/such/picture.jpg");
        s.open(4);
        EXPECT_EQ(s.shownFrames(c.videos), c.frames);
        EXPECT_EQ(s.framesWithPictures(c.videos), c.withPicture);
        if (c.videos) {
            EXPECT_EQ(s.videos().elado_lo_load_video_thumb_num(), c.counter);
            EXPECT_EQ(s.videos().elado_lo_load_video_thumb_mc_num(), c.found);
        } else {
            EXPECT_EQ(s.pictures().elado_lo_load_kep_thumb_num(), c.counter);
            EXPECT_EQ(s.pictures().elado_lo_load_thumb_mc_num(), c.found);
        }
        // A missing slot or a picture that does not load is an ordinary end of the walk and must
        // not raise the banner.
        EXPECT_FALSE(s.h.node("ERROR_MC").inView());
    }
}

TEST(SheetStrips, AReadThatCannotBeIssuedRaisesTheBannerAndEndsTheWalk) {
    for (const bool videos : {false, true}) {
        SCOPED_TRACE(videos ? "videos" : "pictures");
        Sheet s;
        s.seedPictures(4, {{8, 6}, {8, 6}, {8, 6}});
        s.seedVideos(4, {{16, 9}, {16, 9}, {16, 9}});
        // Makes the read of slot 2 fail in one strip. Slot 1 is already shown by then and has to
        // stay.
        s.h.backend().failNextRead(backend::Path::parse(videos ? "lovak/borito/4/2" : "lovak/profilkep/4/2"));
        s.open(4);
        EXPECT_TRUE(s.h.node("ERROR_MC").inView());
        EXPECT_EQ(s.shownFrames(videos), std::vector<int>{1});
        // Three frames in the other strip show that the two walks do not share their failure.
        EXPECT_EQ(s.shownFrames(!videos), (std::vector<int>{1, 2, 3})) << "the other strip goes on";
    }
}

// --- The reset and late answers.

TEST(SheetStrips, AnOpeningOfAnotherHorseEmptiesBothStripsBeforeItsFirstRead) {
    Sheet s;
    s.seedPictures(4, {{8, 6}, {8, 6}, {8, 6}});
    s.seedVideos(4, {{16, 9}, {16, 9}}, {"https://video.example/a", "https://video.example/b"});
    s.open(4);
    // The first horse must really have filled frames, or the emptiness checked below would prove
    // nothing.
    ASSERT_EQ(s.shownFrames(true), (std::vector<int>{1, 2}));
    // Set by hand so that the opening has an offset to clear.
    s.h.app().shell().drag("lo_a_kepek").mouse_DifPos = -120;
    s.seedHorse(5);
    // With the answers held nothing of horse 5 can arrive, so what is seen next is the work of the
    // reset alone.
    s.h.backend().holdAnswers(true);
    s.openOnly(5);
    s.h.advance(0.2);
    EXPECT_EQ(s.shownFrames(false), std::vector<int>{});
    EXPECT_EQ(s.shownFrames(true), std::vector<int>{});
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(s.videos().elado_lo_load_video_url(n), "") << n;
        EXPECT_FALSE(s.h.node(videoFrame(n) + ".PLAY_ICON").visible()) << n;
        // After a reset the frames all lie at x 0, hidden. The walk gives each its place again
        // when it reaches the slot.
        EXPECT_DOUBLE_EQ(s.h.node(videoFrame(n)).x(), 0) << n;
    }
    for (int n = 1; n <= 8; ++n) EXPECT_DOUBLE_EQ(s.h.node(pictureFrame(n)).x(), 0) << n;
    EXPECT_EQ(s.h.app().shell().drag("lo_a_kepek").mouse_DifPos, 0);
    EXPECT_EQ(s.pictures().elado_lo_load_thumb_url(), "");
    EXPECT_EQ(s.videos().elado_lo_load_video_thumb_url(), "");
    // Horse 5 has neither pictures nor videos, so its answers must leave both strips as empty as
    // the reset did.
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(6);
    EXPECT_EQ(s.shownFrames(false), std::vector<int>{});
    EXPECT_EQ(s.shownFrames(true), std::vector<int>{});
}

TEST(SheetStrips, AnotherHorsesOpeningDuringTheFirstHorsesWalkDropsItsAnswersAndPictures) {
    struct Case {
        const char* name;
        double firstFor;  // seconds the first horse's walks run before the second opening
    };
    // The moments spread the second opening over the first horse's walks, so that it can meet
    // reads and picture loads at different stages.
    const Case cases[] = {{"at once", 0}, {"within its first pictures", 0.65}, {"half way", 1.2}, {"late", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        // Horse 4 has more slots and other shapes than horse 5, so a leftover shows either as an
        // extra frame or as a wrong box: at height 330 its pictures are 440 wide and those of
        // horse 5 are 247.
        s.seedPictures(4, std::vector<Size>(8, {1600, 1200}), "a");
        s.seedVideos(4, std::vector<Size>(6, {1280, 720}), std::vector<std::string>(6, "https://video.example/four"));
        s.seedPictures(5, {{1200, 1600}, {1200, 1600}}, "b");
        s.seedVideos(5, {{720, 1280}}, {"https://video.example/five"});
        s.open(4, c.firstFor);
        s.open(5);
        EXPECT_EQ(s.shownFrames(false), (std::vector<int>{1, 2}));
        EXPECT_EQ(s.framesWithPictures(false), (std::vector<int>{1, 2}));
        for (int n : {1, 2}) expectBox(s.pictureBox(pictureHolder(n)), fitted(330, {1200, 1600}));
        EXPECT_EQ(s.pictures().elado_lo_load_thumb_mc_num(), 2);
        EXPECT_EQ(s.shownFrames(true), std::vector<int>{1});
        expectBox(s.pictureBox(coverHolder(1)), fitted(338, {720, 1280}));
        EXPECT_EQ(s.videos().elado_lo_load_video_url(1), "https://video.example/five");
        // Slots 2 to 6 had links under horse 4 if its walk got that far. They must be empty now,
        // or a tap could open the other horse's video.
        for (int n = 2; n <= 6; ++n) EXPECT_EQ(s.videos().elado_lo_load_video_url(n), "") << n;
        EXPECT_FALSE(s.pictures().walking());
        EXPECT_FALSE(s.videos().walking());
    }
}

TEST(SheetStrips, HeldAnswersOfTheFirstOpeningFillNothingWhenTheyComeAfterTheSecond) {
    Sheet s;
    s.seedPictures(4, std::vector<Size>(3, {1600, 1200}), "a");
    s.seedVideos(4, std::vector<Size>(3, {1280, 720}));
    s.seedHorse(5);
    // A very short start, so that the walks of horse 4 are under way but far from done when the
    // answers are held.
    s.open(4, 0.05);
    auto& backend = s.h.backend();
    backend.holdAnswers(true);
    s.h.advance(1.5);  // the first horse's next reads are held
    // Opened while the older answers are still held. Releasing them afterwards delivers the
    // answers of both openings, the old ones to a sheet that has moved on.
    s.openOnly(5);
    backend.holdAnswers(false);
    backend.releaseAll();
    s.h.advance(6);
    // Horse 5 has no slots of its own, so a visible frame could only come from horse 4.
    EXPECT_EQ(s.shownFrames(false), std::vector<int>{});
    EXPECT_EQ(s.shownFrames(true), std::vector<int>{});
    // A dropped answer must not leave its walk marked as running.
    EXPECT_FALSE(s.pictures().walking());
    EXPECT_FALSE(s.videos().walking());
}

// --- The drags.

TEST(SheetStrips, AStripDragsSidewaysWhileTheSheetDragsUpAndDown) {
    Sheet s;
    s.seedPictures(4, {{8, 6}, {8, 6}, {8, 6}});
    s.seedVideos(4, {{16, 9}, {16, 9}, {16, 9}});
    s.open(4);
    for (const bool videos : {false, true}) {
        SCOPED_TRACE(videos ? "videos" : "pictures");
        const std::string strip = videos ? kVideos : kPictures;
        bringUp(s, strip);
        // Taken after bringUp, which moves the sheet itself, so the comparison below measures this
        // one press.
        const double sheetY = s.h.node(kSheet).y();
        const ui::Rect b = s.h.node((videos ? videoFrame(1) : pictureFrame(1)) + ".FRAME_ART").stageBounds();
        // Within the frame all the way: the strip follows the moves over it.
        const double x = b.x + b.w / 2, y = b.y + b.h * 0.9;
        s.h.press(x, y);
        // Five steps of 20 left and 16 up. The release comes at the last point, so it adds no
        // distance.
        for (int k = 1; k <= 5; ++k) s.h.move(x - 20 * k, y - 16 * k);
        s.h.release(x - 100, y - 80);
        s.h.advance(1);
        // The sideways part of the press goes to the strip and the upward part to the sheet. The
        // strip's own y stays at 40.
        EXPECT_DOUBLE_EQ(s.h.node(strip).x(), -100);
        EXPECT_DOUBLE_EQ(s.h.node(strip).y(), 40);
        EXPECT_DOUBLE_EQ(s.h.node(kSheet).y(), sheetY - 80) << "the sheet's own drag took the same press";
    }
}

TEST(SheetStrips, AStripStopsAtItsEnds) {
    // Three frames: the strip is 2 x step + frame wide, and may go left by that less 200.
    struct Case {
        bool videos;
        double dx;
        double x;
    };
    // For three pictures the limit lies between 480 and 500, since -480 is kept and -500 is not. A
    // stroke past it sends the strip back to 0 and does not stop it at the limit, and so does a
    // stroke to the right. For videos the limit lies between 880 and 900.
    const Case cases[] = {
        {false, -400, -400}, {false, -480, -480}, {false, -500, 0}, {false, 150, 0},
        {true, -600, -600},  {true, -880, -880},  {true, -900, 0},  {true, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.videos ? "videos " : "pictures ") + std::to_string(c.dx));
        // A new sheet for each case, because a strip keeps its offset and the next stroke would
        // start from there.
        Sheet s;
        s.seedPictures(4, {{8, 6}, {8, 6}, {8, 6}});
        s.seedVideos(4, {{16, 9}, {16, 9}, {16, 9}});
        s.open(4);
        dragStrip(s, c.videos, c.dx);
        EXPECT_DOUBLE_EQ(s.h.node(c.videos ? kVideos : kPictures).x(), c.x);
    }
}

TEST(SheetStrips, FullStripsDrawNothingPastThePageAndTheirLastFramesStillTakeTaps) {
    Sheet s;
    s.seedPictures(4, std::vector<Size>(8, {8, 6}));
    s.seedVideos(4, std::vector<Size>(6, {16, 9}));
    s.open(4);
    // Eight and six frames reach far past the page's right edge, where
    // nothing of them shows: the page draws no wider than its 640 units.
    const ui::Rect ink = s.h.node(kSheet).raw().inkBounds();
    EXPECT_GE(ink.x, 0);
    EXPECT_LE(ink.x + ink.w, 640);
    struct Case {
        bool videos;
        double dx;  // to near the strip's end: its width less 200, less a little
        std::string button;
    };
    // The play icon leaves the sheet where it is; the zoom covers it, so it comes last.
    const Case cases[] = {{true, -1950, videoFrame(6) + ".PLAY_ICON.BT"},
                          {false, -1600, pictureFrame(8) + ".BT_PIXNAGYITO.BT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        bringUp(s, c.videos ? kVideos : kPictures);
        // Dragged to its end, the strip's last frame stands in the page and takes its tap.
        dragStrip(s, c.videos, c.dx);
        s.h.tap(c.button);
        s.h.advance(1);
    }
    // The zoom opens on the slot of the tapped frame, not on the first picture.
    EXPECT_EQ(s.h.app().market().pictureZoom().elado_lo_image_nagyitas_num(), 8);
    // A list of exactly one link also shows that the tap on the magnifier opened nothing outside.
    EXPECT_EQ(s.h.opened(), std::vector<std::string>{"https://video.example/6"});
}

// --- The video links.

TEST(SheetStrips, APlayIconOpensItsLinkAsStoredOnlyWhenItIsAWebAddress) {
    struct Case {
        json link;
        std::vector<std::string> opened;
    };
    // The scheme is matched in either case and the link goes out unchanged, with %20 left as it
    // is. A leading space is not trimmed away but makes the link unusable, as do a missing scheme,
    // other schemes and values that are not strings.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=Xq3Ttm8kL0g&t=1m", {"https://www.youtube.com/watch?v=Xq3Ttm8kL0g&t=1m"}},
        {"HTTP://video.example/a%20b", {"HTTP://video.example/a%20b"}},
        {"", {}},
        {"www.youtube.com/watch?v=1", {}},
        {" https://video.example/1", {}},
        {"javascript:alert(1)", {}},
        {"file:///etc/passwd", {}},
        {"tel:+3612345", {}},
        {42, {}},
        {json::array({"https://video.example/1"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.dump());
        Sheet s;
        s.seedVideos(4, {{16, 9}});
        // Written after the slot itself, so that the cover stays good and the link is the one
        // thing that varies.
        s.h.seed("lovak/borito/4/1/video_url", c.link);
        s.open(4);
        bringUp(s, videoFrame(1));
        // The icon stands there even when the link is unusable. Whether it opens is seen at the
        // tap.
        ASSERT_TRUE(s.h.node(videoFrame(1) + ".PLAY_ICON").visible());
        s.h.tap(videoFrame(1) + ".PLAY_ICON.BT");
        EXPECT_EQ(s.h.opened(), c.opened);
        EXPECT_TRUE(s.h.node(kSheet).inView()) << "the application stays where it was";
    }
}

// --- Hostile records.

TEST(SheetStrips, StoredSlotsThatAreNotWhatTheyShouldBeEndTheWalkThere) {
    std::string deep = "x";
    json nested = "https://pictures.example/1.jpg";
    // Wraps the address in 30 arrays, one inside the other. It serves below both as a kep_url and
    // as a whole record.
    for (int i = 0; i < 30; ++i) nested = json::array({nested});
    // The first entries are records whose address has the wrong type, is empty or loads no
    // picture. After them come a record without kep_url and values that are not records at all.
    const json hostile[] = {
        json{{"kep_url", 12345}},
        json{{"kep_url", json::array({"a", "b"})}},
        json{{"kep_url", json{{"x", 1}}}},
        json{{"kep_url", ""}},
        json{{"kep_url", std::string(10000, 'a')}},
        json{{"kep_url", "/ . # $ [ ]"}},
        json{{"kep_url", "🐴🐎 https://képek.example/ló.jpg"}},
        json{{"kep_url", nested}},
        json{{"other", "https://pictures.example/1.jpg"}},
        json("https://pictures.example/1.jpg"),
        json(3.5),
        json::array({1, 2, 3}),
        nested,
    };
    for (const bool videos : {false, true}) {
        for (const json& record : hostile) {
            // The replace handler keeps dump from throwing on text that is not valid UTF-8, and 80
            // bytes are enough to tell the cases apart.
            SCOPED_TRACE(std::string(videos ? "video " : "picture ") + record.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 80));
            Sheet s;
            s.seedPictures(4, {{8, 6}, {8, 6}, {8, 6}});
            s.seedVideos(4, {{16, 9}, {16, 9}, {16, 9}});
            // Slots 1 and 3 stay good. Slot 3 must not appear, which shows that the walk ends at
            // the bad slot and does not skip it.
            s.h.seed(std::string("lovak/") + (videos ? "borito" : "profilkep") + "/4/2", record);
            s.open(4);
            // Slot 1 shown, slot 2 ends the walk: a picture frame stays visible and empty, a video frame hidden.
            EXPECT_EQ(s.framesWithPictures(videos), std::vector<int>{1});
            // Something is stored at slot 2, so the picture strip shows its frame although nothing
            // fills it. With no record at all, as in the stopping cases above, that frame would
            // stay hidden.
            EXPECT_EQ(s.shownFrames(videos), videos ? std::vector<int>{1} : (std::vector<int>{1, 2}));
            EXPECT_FALSE(videos ? s.videos().walking() : s.pictures().walking());
            EXPECT_FALSE(s.h.node("ERROR_MC").inView());
            // None of these records holds a video_url, so the link of slot 2 has to stay empty.
            if (videos) {
                const std::string link = s.videos().elado_lo_load_video_url(2);
                EXPECT_TRUE(link.empty()) << link;
            }
        }
    }
}

}  // namespace
