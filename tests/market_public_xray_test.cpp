// The buyer's X-ray screen: the search for the first public folder and where
// it stops, the image walk that stops at the first gap or the first picture
// that does not load, the message in the buyer's language, the zoom of a
// slot in the shared viewer, the screen's drag, answers of an earlier
// opening dropped, and stored records that are not what they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/market_public_documents_session.hpp"

namespace {

using namespace hb::testkit::documents;
using Json = nlohmann::json;

// Counts upwards from 1, so the result serves both as image numbers to store and as the slots
// expected on screen. The 24-image case uses both sides: upTo(25) is stored and upTo(24) expected,
// because the screen has 24 slots and image 25 must not disturb them. An n of 0 gives an empty
// list.
std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) v.push_back(k);
    return v;
}

// Inherits the session's constructors, so a test can name a language, as in XraySession s("hu"),
// or take the default. The additions are the full opening and a list of the slots on screen.
struct XraySession : DocumentsSession {
    using DocumentsSession::DocumentsSession;
    // U_E_A_RONTGEN takes no horse number, so the horse's sheet has to be opened first. The 3
    // seconds let the folder search and the image walk run to their end, so checks after open()
    // read a settled screen. Tests that step in halfway do not use it and issue the same calls one
    // by one.
    void open(double horse = 15) {
        sheet(horse);
        h.app().market().U_E_A_RONTGEN();
        h.advance(3.0);
    }
    // Lists slot numbers in rising order without closing gaps: slots 1, 2 and 4 would give {1, 2,
    // 4}, which no expectation built as an unbroken run can equal.
    std::vector<int> shownSlots() {
        std::vector<int> shown;
        for (int n = 1; n <= 24; ++n)
            if (slotShown(n)) shown.push_back(n);
        return shown;
    }
};

// Stores a set of folders per case, opens the screen, then checks the slots, the message and the
// folder number together. The slots alone could not tell a horse without a public folder from a
// public folder that has no image 1, as both show none.
TEST(PublicXray, TheSearchShowsTheFirstPublicFolderAndStopsWhereItMust) {
    struct Folder {
        int number;
        // Json and not bool, so that a case can store a text, a number or null where the flag
        // belongs.
        Json publikus;
        std::vector<int> images;
    };
    struct Case {
        const char* what;
        std::vector<Folder> folders;
        std::vector<int> shown;
        // True where the search ran into a missing folder number. It is false after 24 folders
        // that are not public, and false for a public folder without image 1, though neither shows
        // a slot.
        bool message;
        // The folder number the screen holds afterwards. It is 1 again when the search found
        // nothing, so 1 alone does not mean that folder 1 was shown.
        double shownFolder;
    };
    // These folders do hold images 1 and 2, so one taken for public by mistake would show up as
    // filled slots.
    std::vector<Folder> noneOf24;
    for (int f = 1; f <= 24; ++f) noneOf24.push_back({f, false, {1, 2}});
    // In the last case folder 1 holds the text "true", folder 2 the number 1 and folder 3 null;
    // the search has to pass all three and end at folder 4, whose flag is a real true. In the case
    // of the missing number folder 2 is public, yet the search stops at the absent folder 1 and
    // gives the message.
    const Case cases[] = {
        {"no folder at all", {}, {}, true, 1},
        {"folder 1 not public, folder 2 public with 3 images", {{1, false, {1, 2, 3, 4}}, {2, true, {1, 2, 3}}},
         {1, 2, 3}, false, 2},
        {"folders 1 to 3 none public, no folder 4", {{1, false, {1}}, {2, false, {1}}, {3, false, {1}}}, {}, true, 1},
        {"all 24 folders, none public", noneOf24, {}, false, 1},
        {"folders 1 and 2 public: folder 1 only", {{1, true, {1, 2}}, {2, true, {1, 2, 3, 4, 5}}}, {1, 2}, false, 1},
        {"a public folder beyond a missing number is never read", {{2, true, {1, 2}}}, {}, true, 1},
        {"the public folder holds 1, 2 and 4", {{1, true, {1, 2, 4}}}, {1, 2}, false, 1},
        {"the public folder holds 24 images", {{1, true, upTo(25)}}, upTo(24), false, 1},
        {"the public folder has no image 1", {{1, true, {2, 3}}}, {}, false, 1},
        {"public is a text, a number, null: not public", {{1, "true", {1}}, {2, 1, {1}}, {3, nullptr, {1}}, {4, true, {1}}},
         {1}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so no stored folder or filled slot carries over to the
        // next.
        XraySession s;
        const std::string url = s.photo(800, 600);
        for (const Folder& f : c.folders) {
            s.folder(15, f.number, f.publikus);
            s.images(15, f.number, f.images, url);
        }
        s.open();
        EXPECT_EQ(s.shownSlots(), c.shown);
        // An empty text stands for no message.
        EXPECT_EQ(s.noXray(), c.message ? "JELENLEG NINCS ELÉRHETŐ RÖNTGEN FELVÉTEL" : "");
        EXPECT_EQ(s.xray().elado_lo_select_rontgen_mappa_ID(), c.shownFolder);
        EXPECT_FALSE(s.bannerShown());
        // A shown slot's zoom is there; the staff controls never are.
        for (int n = 1; n <= 24; ++n) {
            // Compared with the slot's own state, so a button missing from a filled slot fails as
            // well as one left on an empty slot.
            EXPECT_EQ(s.h.node(xraySlot(n) + ".BT_PIXNAGYITO").shown(), s.slotShown(n)) << n;
            for (const char* staff : {".BT_DOWNLOAD", ".BT_UPLOAD", ".ID_MC"})
                EXPECT_FALSE(s.h.node(xraySlot(n) + staff).shown()) << n << staff;
        }
    }
}

// Images 1 to 4 load, 5 has a record whose picture does not, and 6 and 7 would load again. Slots 1
// to 4 with the counter at 5 show that the walk ended there and did not skip over the bad picture.
TEST(PublicXray, EachImageIsReadOnlyOnceThePictureBeforeItArrivedAndAFailedPictureEndsTheWalk) {
    XraySession s;
    s.folder(15, 1, true);
    const std::string url = s.photo(900, 450);
    s.images(15, 1, {1, 2, 3, 4}, url);
    // The record itself is stored; what fails is the picture its address leads to. That makes this
    // a different end from a gap in the numbers.
    s.images(15, 1, {5}, s.missingPhoto());
    s.images(15, 1, {6, 7}, url);
    s.open();
    EXPECT_EQ(s.shownSlots(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(s.xray().elado_lo_load_rontgen_image_num(), 5) << "the walk stopped at the failed picture";
    EXPECT_FALSE(s.bannerShown());
    // The fit: 450 units high, the width from the picture's proportions, centred.
    const auto& picture = dynamic_cast<hb::ui::BitmapNode&>(s.h.node(xraySlot(1) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
    // The source is 900 x 450, so a height of 450 means a scale of 1 and a width of 450 * 900 /
    // 450 = 900.
    EXPECT_DOUBLE_EQ(picture.box().h, 450);
    EXPECT_DOUBLE_EQ(picture.box().w, 900);
    // Centred means the holder's origin lies in the middle of the picture: x is -900 / 2 = -450
    // and y is -450 / 2 = -225.
    EXPECT_DOUBLE_EQ(picture.box().x, -450);
    EXPECT_DOUBLE_EQ(picture.box().y, -225);
}

TEST(PublicXray, TheMessageIsInTheLanguageOfTheSearchesEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"hu", "JELENLEG NINCS ELÉRHETŐ RÖNTGEN FELVÉTEL"},
        {"en", "X-RAY RECORDING CURRENTLY NOT AVAILABLE"},
        {"de", "RÖNTGENAUFNAHME DERZEIT NICHT VERFÜGBAR"},
    };
    for (const auto& [lang, message] : cases) {
        SCOPED_TRACE(lang);
        XraySession s("hu");
        // One folder that is not public and no folder 2: the search needs a second read before it
        // ends in the message.
        s.folder(15, 1, false);
        s.sheet(15);
        // Held before the opening, so the search is still waiting for its first answer when the
        // language changes.
        s.h.backend().holdAnswers(true);
        s.h.app().market().U_E_A_RONTGEN();
        // The language changes while the search is on its way.
        hb::testkit::useLanguage(s.h, lang);
        // Holding ends before the release, so the read of folder 2, which follows folder 1's
        // answer, is not held in its turn.
        s.h.backend().holdAnswers(false);
        s.h.backend().releaseAll();
        s.h.advance(2.0);
        EXPECT_EQ(s.noXray(), message);
    }
}

// The two horses differ in what a stray answer would leave behind. Horse 15 has ten images 800
// wide, horse 16 two images 600 wide: a slot beyond 2, or a width of 800 in slots 1 and 2, would
// come from horse 15.
TEST(PublicXray, AnEarlierOpeningsAnswersFillNothingOfTheNewOne) {
    XraySession s;
    s.folder(15, 1, true);
    s.images(15, 1, upTo(10), s.photo(800, 600));
    s.folder(16, 1, false);
    s.folder(16, 2, true);
    s.images(16, 2, {1, 2}, s.photo(600, 800));
    // Horse 15's walk is under way when the buyer goes back and opens horse 16.
    s.sheet(15);
    s.h.app().market().U_E_A_RONTGEN();
    // Answers flow for the first 0.3 seconds, so the walk gets going; in the second 0.3 they are
    // held, so what it asks for then is still open when the buyer leaves.
    s.h.advance(0.3);
    s.h.backend().holdAnswers(true);
    s.h.advance(0.3);
    s.h.app().market().U_E_A_INFO();
    s.sheet(16);
    s.h.app().market().U_E_A_RONTGEN();
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(3.0);
    EXPECT_EQ(s.shownSlots(), (std::vector<int>{1, 2}));
    // Horse 16's public folder is 2 and horse 15's is 1, so the number also tells whose search set
    // it.
    EXPECT_DOUBLE_EQ(s.xray().elado_lo_select_rontgen_mappa_ID(), 2);
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(s.xray().slotPicture(n).loader().naturalWidth(), 600) << "a picture of horse 15 in slot " << n;
    // Opened again on the same horse: a fresh search, the same result.
    s.h.app().market().U_E_A_INFO();
    s.h.app().market().U_E_A_RONTGEN();
    s.h.advance(3.0);
    EXPECT_EQ(s.shownSlots(), (std::vector<int>{1, 2}));
}

// Three picture widths tell the sources apart in the viewer: 800 would be folder 1, 600 the
// picture the slot was filled with, and 1000 the record as it is stored at the time of the zoom.
TEST(PublicXray, AZoomReadsTheImageOfTheShownFolderAfreshAndOpensTheViewerOnlyOnceItArrived) {
    XraySession s;
    s.folder(15, 1, false);
    s.folder(15, 2, true);
    s.images(15, 1, {1, 2}, s.photo(800, 600));
    s.images(15, 2, {1, 2}, s.photo(600, 800));
    s.open();
    ASSERT_EQ(s.shownSlots(), (std::vector<int>{1, 2}));
    // The record changed since the slot was filled: the zoom shows what is stored now.
    s.h.seed(imageAt(15, 2, 1), {{"kep_id", 1}, {"kep_url", s.photo(1000, 500)}});
    // Held before the tap, to look at the screen between the tap and the answer.
    s.h.backend().holdAnswers(true);
    s.h.tap(xraySlot(1) + ".BT_PIXNAGYITO");
    s.h.advance(1.0);
    EXPECT_FALSE(s.viewerInView()) << "nothing changes before the picture arrived";
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_TRUE(s.viewerInView());
    EXPECT_EQ(s.viewerPicture().naturalWidth(), 1000);
    EXPECT_DOUBLE_EQ(s.xray().elado_lo_load_rontgen_image_nagyitas_num(), 1);
    // Closed, then a zoom of a record gone since: the earlier picture is hidden and nothing opens.
    s.h.app().media().zoomViewer().BT_NAGYIT_RK_X();
    s.h.advance(1.0);
    // Slot 2 was filled while its record existed; storing null takes the record away behind it.
    s.h.seed(imageAt(15, 2, 2), Json());
    s.xray().BT_NAGYIT_U_E_L_RK(2);
    s.h.advance(1.0);
    EXPECT_FALSE(s.viewerInView());
    EXPECT_FALSE(s.h.node("A_KEP_NAGYITAS_MC.NAGY_IMAGE_MC.NAGYITVA_IMAGE").visible());
    // A record that is gone is no error to the buyer, unlike a read that cannot be issued.
    EXPECT_FALSE(s.bannerShown());
}

// The failure hits either the search or the walk. A failed folder read leaves no slot; a failed
// read of image 3 leaves slots 1 and 2 as they were already filled.
TEST(PublicXray, AReadThatCannotBeIssuedRaisesTheBannerAndEndsThatStep) {
    struct Case {
        const char* what;
        std::string failing;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"the folder read", folderAt(15, 1), {}},
        {"the third image", imageAt(15, 1, 3), {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XraySession s;
        s.folder(15, 1, true);
        s.images(15, 1, {1, 2, 3, 4}, s.photo(800, 600));
        // Set after the records are stored and before open(), which issues the read that has to
        // fail.
        s.h.backend().failNextRead(hb::backend::Path::parse(c.failing));
        s.open();
        EXPECT_EQ(s.shownSlots(), c.shown);
        EXPECT_TRUE(s.bannerShown());
        // A failed read says nothing about whether X-rays exist, so the no-X-ray message must stay
        // away.
        EXPECT_EQ(s.noXray(), "");
    }
}

TEST(PublicXray, TheScreenDragsUpAndDownWithinItsLength) {
    XraySession s;
    s.folder(15, 1, true);
    s.images(15, 1, upTo(24), s.photo(800, 600));
    s.open();
    // Taken from the screen itself, so the later drag of 2 * H goes beyond the end whatever the
    // length is.
    const double H = s.h.node("U_LO_ELADO_RONTGEN").height();
    // Down at the top: back to 0.
    s.h.drag(300, 400, 300, 700);
    s.h.advance(1.0);
    EXPECT_DOUBLE_EQ(s.h.node("U_LO_ELADO_RONTGEN").y(), 0);
    s.h.drag(300, 900, 300, 300);
    s.h.advance(1.0);
    const double moved = s.h.node("U_LO_ELADO_RONTGEN").y();
    // The finger travels 600 units upwards; the check asks for more than 500 and leaves the exact
    // distance open.
    EXPECT_LT(moved, -500);
    // Far beyond its end: it stays where it was.
    s.h.drag(300, 1000, 300, 1000 - 2 * H);
    s.h.advance(1.0);
    EXPECT_DOUBLE_EQ(s.h.node("U_LO_ELADO_RONTGEN").y(), moved);
    // A new opening starts at the top with the drag at rest.
    s.h.app().market().U_E_A_INFO();
    s.h.app().market().U_E_A_RONTGEN();
    s.h.advance(1.0);
    EXPECT_DOUBLE_EQ(s.h.node("U_LO_ELADO_RONTGEN").y(), 0);
    EXPECT_FALSE(s.h.app().shell().drag("aelront").mouse_down);
}

// Folder and image are stored raw, without the helpers that would build proper records. The one
// case that fills slot 1 lacks kep_id, which shows that a usable kep_url is enough.
TEST(PublicXray, HostileStoredRecordsEndInAnEmptySlotNeverACrash) {
    const std::string longText(10000, 'x');
    struct Case {
        const char* what;
        Json folder;
        Json image1;
        bool slot1;
    };
    const Case cases[] = {
        {"folder is a text", "publikus", Json{{"kep_url", "x"}}, false},
        {"folder is a list", Json::array({true}), Json{{"kep_url", "x"}}, false},
        {"folder nested deep", Json{{"publikus", Json{{"a", Json{{"b", Json{{"c", true}}}}}}}}, Json{}, false},
        {"image url is a number", Json{{"publikus", true}}, Json{{"kep_url", 12345}}, false},
        {"image url is a list", Json{{"publikus", true}}, Json{{"kep_url", Json::array({"a"})}}, false},
        {"image url 10 000 characters", Json{{"publikus", true}}, Json{{"kep_url", longText}}, false},
        {"image url with emoji and / . # $ [ ]", Json{{"publikus", true}}, Json{{"kep_url", "🐎/.#$[]"}}, false},
        {"image url empty", Json{{"publikus", true}}, Json{{"kep_url", ""}}, false},
        {"image record is a number", Json{{"publikus", true}}, 7, false},
        {"image without kep_id", Json{{"publikus", true}}, Json{{"kep_url", "@photo"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XraySession s;
        s.h.seed(folderAt(15, 1), c.folder);
        Json image = c.image1;
        // The table exists before any session does, so "@photo" marks where the address of a real
        // picture is put in. The is_object test comes first because value() throws on anything
        // else, such as the record that is the number 7.
        if (image.is_object() && image.value("kep_url", Json()) == "@photo") image["kep_url"] = s.photo(800, 600);
        // A null image, as in the deeply nested folder's case, means that none is stored.
        if (!image.is_null()) s.h.seed(imageAt(15, 1, 1), image);
        s.open();
        EXPECT_EQ(s.slotShown(1), c.slot1);
        EXPECT_FALSE(s.slotShown(2));
        EXPECT_FALSE(s.bannerShown());
    }
}

}  // namespace
