// The buyer's report screen: the page walk in the buyer's language (pages
// passed over 0.1 s apart, a page read on only once its picture arrived, a
// failed picture ending the walk), the zoom of a frame's page, the download
// of a frame's page into the photo library with its file name, a failed
// download said on the screen with nothing left behind, answers of an
// earlier opening dropped, and hostile stored pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/market/report_download.hpp"
#include "tests/market_public_documents_session.hpp"

namespace {

using namespace hb::testkit::documents;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Adds to the buyer's session what the report tests need: opening the report, the stored page
// files behind the downloads, and a look at frames, photo library and download lines.
struct ReportSession : DocumentsSession {
    using DocumentsSession::DocumentsSession;
    // The default 3 s leave room for a German buyer's walk, which spends about 0.6 s passing over
    // pages 1 to 6 before its first picture.
    void open(double horse = 15, double seconds = 3.0) {
        sheet(horse);
        h.app().market().U_E_A_RIPORT();
        h.advance(seconds);
    }
    // Frame f's page, 0 for none.
    std::vector<int> shownPages() {
        // A shown frame without a page gives -1, so it can't be mistaken for a hidden one, which
        // gives 0.
        std::vector<int> pages;
        for (int f = 1; f <= 3; ++f) pages.push_back(frameShown(f) ? report().pageIn(f).value_or(-1) : 0);
        return pages;
    }
    // A stored page file in the file store, as the staff upload leaves it.
    void storeFile(int horse, int page, const std::string& bytes) {
        // The answer writes into this local by reference, so it has to arrive during the 0.1 s
        // below. A failed ASSERT leaves only this helper; the calling test runs on.
        bool done = false;
        h.app().platform().backend.files().upload(
            hb::backend::Path::parseFile("riport/" + std::to_string(horse) + "/" + std::to_string(page) + ".JPG"),
            hb::image::Bytes(bytes.begin(), bytes.end()), [&](const hb::backend::UploadResult& r) { done = r.success; });
        h.advance(0.1);
        ASSERT_TRUE(done);
    }
    std::vector<std::string> library() {
        std::vector<std::string> names;
        // A missing folder counts as an empty library, since directory_iterator would throw on it.
        if (!fs::exists(h.photoLibraryFolder())) return names;
        for (const auto& e : fs::directory_iterator(h.photoLibraryFolder())) names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets a test compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The frame's download button: a finger's tap on frame 1, which stands in view; the others' handler.
    void download(int f) {
        if (f == 1)
            h.tap(reportFrame(1) + ".BT_DOWNLOAD");
        else
            report().BT_DOWNLOAD_U_E_L_RI(f);
        // The download's answer comes while time advances, so the library and the line may be read
        // only after this.
        h.advance(1.0);
    }
    std::string line(int f) { return h.node(reportFrame(f) + ".DOWNLOAD_LINE_MC.DOWNLOAD_LINE_TX").text(); }
};

std::string jpegBytesOf(const std::string& fileUrl) {
    std::ifstream in(fileUrl.substr(7), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each language owns three pages: Hungarian 1 to 3, English 4 to 6, German 7 to 9. The frame
// follows from the place within the three, so page 6 goes to frame 3 for an English buyer and is
// not shown to a Hungarian one.
TEST(PublicReport, ThePagesOfTheBuyersLanguageGoToTheirFrames) {
    struct Case {
        const char* what;
        const char* lang;
        std::vector<int> stored;
        std::vector<int> shown;  // frame 1 to 3: its page, 0 for a hidden frame
    };
    // The case without page 5 shows that a page not stored hides its own frame and the walk goes
    // on: page 6 still reaches frame 3. A picture that fails to load is handled differently, in a
    // test below.
    const Case cases[] = {
        {"a Hungarian buyer, pages 1 to 9", "hu", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3}},
        {"an English buyer, pages 1 to 6", "en", {1, 2, 3, 4, 5, 6}, {4, 5, 6}},
        {"a German buyer, pages 1 to 3 only", "de", {1, 2, 3}, {0, 0, 0}},
        {"an English buyer without page 5", "en", {1, 2, 3, 4, 6}, {4, 0, 6}},
        {"a German buyer, pages 7 to 9", "de", {7, 8, 9}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportSession s(c.lang);
        s.pages(15, c.stored, s.photo(600, 850));
        s.open();
        EXPECT_EQ(s.shownPages(), c.shown);
        // Past page 9 the counter is back at 1; a walk stopped on the way would leave another
        // number here.
        EXPECT_DOUBLE_EQ(s.report().elado_lo_load_riport_image_num(), 1) << "the walk ran to page 9";
        EXPECT_FALSE(s.bannerShown());
        for (int f = 1; f <= 3; ++f) {
            EXPECT_FALSE(s.h.node(reportFrame(f) + ".BT_UPLOAD").shown());
            EXPECT_FALSE(s.h.node(reportFrame(f) + ".ID_MC").shown());
            // The download button is shown exactly when its frame is, so a hidden frame offers no
            // download.
            EXPECT_EQ(s.h.node(reportFrame(f) + ".BT_DOWNLOAD").shown(), s.frameShown(f));
        }
    }
}

TEST(PublicReport, PagesOfAnotherLanguageArePassedOver01sApartAndAPageWaitsForItsPicture) {
    ReportSession s("en");
    s.pages(15, {1, 2, 3, 4, 5}, s.photo(600, 850));
    s.sheet(15);
    s.h.app().market().U_E_A_RIPORT();
    // Pages 1, 2 and 3 answer and are passed over 0.1 s apart: page 4 is read after 0.3 s.
    s.h.advance(0.25);
    // At 0.25 s two gaps of 0.1 s have passed, so the walk can be no further than page 3. The next
    // advance makes it 0.35 s, past the third gap, and page 4 is due.
    EXPECT_LE(s.report().elado_lo_load_riport_image_num(), 3);
    s.h.advance(0.1);
    EXPECT_GE(s.report().elado_lo_load_riport_image_num(), 4);
    s.h.advance(2.0);
    // Page 6 is not stored, so frame 3 stays hidden.
    EXPECT_EQ(s.shownPages(), (std::vector<int>{4, 5, 0}));
    // The fit: 850 units high, centred.
    const auto& picture = dynamic_cast<hb::ui::BitmapNode&>(s.h.node(reportFrame(1) + ".A_ORVOSI_IMG_MC.IMAGE.PICTURE").raw());
    // The picture is 600 x 850 already, so its scale is 1. Centring on the origin puts the corner
    // at minus half of each side: -300 and -425. The cast above throws if the node is not a
    // bitmap.
    EXPECT_DOUBLE_EQ(picture.box().h, 850);
    EXPECT_DOUBLE_EQ(picture.box().w, 600);
    EXPECT_DOUBLE_EQ(picture.box().x, -300);
    EXPECT_DOUBLE_EQ(picture.box().y, -425);
}

TEST(PublicReport, APictureThatFailsToLoadHidesItsFrameAndEveryLaterOne) {
    ReportSession s;
    // Page 3 has a good picture, so a hidden frame 3 can only mean that the walk ended at page 2.
    s.pages(15, {1, 3}, s.photo(600, 850));
    s.pages(15, {2}, s.missingPhoto());
    s.open();
    EXPECT_EQ(s.shownPages(), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(s.bannerShown());
}

TEST(PublicReport, AnEarlierOpeningsAnswersFillNothingOfTheNewOne) {
    ReportSession s;
    s.pages(15, {1, 2, 3}, s.photo(600, 850));
    // Horse 16 has page 2 alone, in a picture 500 wide. A late answer for horse 15 would betray
    // itself by filling frame 1 or 3, or by a width of 600 in frame 2.
    s.pages(16, {2}, s.photo(500, 850));
    s.sheet(15);
    s.h.app().market().U_E_A_RIPORT();
    // Held from here on, horse 15's answers are still outstanding when the buyer leaves and opens
    // horse 16; both openings' answers are then let go together.
    s.h.backend().holdAnswers(true);
    s.h.advance(0.5);
    s.h.app().market().U_E_A_INFO();
    s.sheet(16);
    s.h.app().market().U_E_A_RIPORT();
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(3.0);
    EXPECT_EQ(s.shownPages(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(s.report().framePicture(2).loader().naturalWidth(), 500);
    // The language changed after the walk: the frames stay; the next opening takes the new one.
    hb::testkit::useLanguage(s.h, "en");
    EXPECT_EQ(s.shownPages(), (std::vector<int>{0, 2, 0}));
    // English page 5 belongs to frame 2, as Hungarian page 2 did, so the page number tells which
    // language the new opening used.
    s.pages(16, {5}, s.photo(500, 850));
    s.h.app().market().U_E_A_INFO();
    s.h.app().market().U_E_A_RIPORT();
    s.h.advance(3.0);
    EXPECT_EQ(s.shownPages(), (std::vector<int>{0, 5, 0}));
}

TEST(PublicReport, AZoomReadsTheFramesPageAfreshAndOpensTheViewer) {
    ReportSession s("de");
    s.pages(15, {7, 8, 9}, s.photo(600, 850));
    s.open();
    // Stored again after the walk with a picture 700 wide. The frame still holds the 600 one, so
    // the width seen in the viewer proves that the zoom read page 8 anew.
    s.h.seed(pageAt(15, 8), {{"kep_id", 8}, {"kep_url", s.photo(700, 990)}});
    s.report().BT_NAGYIT_U_E_L_RI(2);
    s.h.advance(1.0);
    EXPECT_DOUBLE_EQ(s.report().elado_lo_load_riport_image_nagyitas_num(), 8);
    EXPECT_TRUE(s.viewerInView());
    EXPECT_EQ(s.viewerPicture().naturalWidth(), 700);
    // The back-to-sheet button parks the viewer with the report.
    s.h.app().market().U_E_A_INFO();
    s.h.advance(1.0);
    EXPECT_FALSE(s.viewerInView());
}

// The frame and the language give the page: frame 3 in English is 3 + 3 = 6, frame 2 in German is
// 6 + 2 = 8. That page number must appear in the counter, the stored file fetched and the file
// name.
TEST(PublicReport, ADownloadLandsInThePhotoLibraryAsTheHorsesNamedJpeg) {
    struct Case {
        const char* what;
        const char* lang;
        int frame;
        bool onSale;
        int page;
        const char* file;
    };
    const Case cases[] = {
        {"frame 3 of an English buyer: page 6", "en", 3, true, 6, "Oszi_Villam_RIPORT_6.JPG"},
        {"frame 1 of a Hungarian buyer", "hu", 1, true, 1, "Oszi_Villam_RIPORT_1.JPG"},
        {"a horse whose sheet shows no name", "de", 2, false, 8, "_RIPORT_8.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportSession s(c.lang);
        // Seeded over the constructor's record before the sheet opens. Off sale, the horse's name
        // doesn't reach the file name, which then begins with "_RIPORT_".
        if (!c.onSale) s.h.seed("lovak/adatlap/15", onSale(15, "Őszi Villám", false));
        const std::string url = s.photo(600, 850);
        s.pages(15, {1, 2, 3, 4, 5, 6, 7, 8, 9}, url);
        // Only the expected page has a file in the store, so a download of another page would
        // fail. Its bytes are the picture's own, for the comparison below.
        s.storeFile(15, c.page, jpegBytesOf(url));
        s.open();
        s.download(c.frame);
        EXPECT_DOUBLE_EQ(s.report().elado_lo_load_riport_image_download_num(), c.page);
        EXPECT_EQ(s.report().download().file_DW_RIPORT().filename(), c.file);
        // An ASSERT, because front() below needs an entry.
        ASSERT_EQ(s.library().size(), 1u);
        const fs::path added = s.h.photoLibraryFolder() / s.library().front();
        EXPECT_EQ(added.extension(), ".JPG");
        std::ifstream in(added, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes, jpegBytesOf(url));
        EXPECT_EQ(s.line(c.frame), "");
        // The same page again: written again and added a second time.
        s.download(c.frame);
        // The library keeps both copies, though the horse and page are the same.
        EXPECT_EQ(s.library().size(), 2u);
    }
}

TEST(PublicReport, AFailedDownloadSaysSoLeavesNoFileAndAddsNothing) {
    ReportSession s("en");
    const std::string url = s.photo(600, 850);
    s.pages(15, {4, 5}, url);
    s.storeFile(15, 4, jpegBytesOf(url));
    s.open();
    // Page 4 downloaded once; page 5's file is not in the store.
    s.h.tap(reportFrame(1) + ".BT_DOWNLOAD");
    s.h.advance(1.0);
    ASSERT_EQ(s.library().size(), 1u);
    // Besides being checked later, this path tells in which folder downloads are written, so the
    // leftover for page 5 can be placed there.
    const fs::path first = s.report().download().file_DW_RIPORT();
    ASSERT_TRUE(fs::exists(first));
    // An earlier file lies where page 5 goes: it must not pass for this download.
    const fs::path target = first.parent_path() / "Oszi_Villam_RIPORT_5.JPG";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the download starts.
    std::ofstream(target, std::ios::binary) << jpegBytesOf(url);
    s.download(2);
    EXPECT_EQ(s.report().download().file_DW_RIPORT(), target);
    // The leftover is gone too: a failed download must not leave older bytes under its name.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(s.library().size(), 1u) << "nothing added for the failed download";
    EXPECT_EQ(s.line(2), "THE DOWNLOAD FAILED");
    EXPECT_TRUE(s.h.node(reportFrame(2) + ".DOWNLOAD_LINE_MC").shown());
    // Each frame has its own line; the failure in frame 2 writes nothing in frame 1.
    EXPECT_EQ(s.line(1), "");
    // A device without a photo library: the download is kept, the buyer told.
    s.h.photoLibrary().setAvailable(false);
    s.h.tap(reportFrame(1) + ".BT_DOWNLOAD");
    s.h.advance(1.0);
    EXPECT_EQ(s.line(1), "THE PICTURE WAS NOT ADDED TO YOUR PHOTOS");
    // Here the fetch succeeded and only the handing over to the library failed, so the file stays,
    // unlike after a failed fetch.
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(s.library().size(), 1u);
}

// Accented letters lose their accents, ß becomes ss, and a run of other characters becomes one
// underscore, while a hyphen stays. So "../../etc/passwd" turns into "_etc_passwd": the leading
// "../../" is a single run. The closing "]" of "a/b.c#d$e[f]" adds no second underscore before
// RIPORT. Long names are cut to 80 characters.
TEST(PublicReport, TheFileNameKeepsOnlySafeCharacters) {
    using hb::app::market::reportFileName;
    struct Case {
        std::string name;
        int page;
        std::string file;
    };
    const Case cases[] = {
        {"Őszi Villám", 6, "Oszi_Villam_RIPORT_6.JPG"},
        {"Größe Übel-Äpfel", 9, "Grosse_Ubel-Apfel_RIPORT_9.JPG"},
        {"", 2, "_RIPORT_2.JPG"},
        {"../../etc/passwd", 1, "_etc_passwd_RIPORT_1.JPG"},
        {"a/b.c#d$e[f]", 3, "a_b_c_d_e_f_RIPORT_3.JPG"},
        {"🐎 Paci", 4, "_Paci_RIPORT_4.JPG"},
        {std::string("bad\xff\xfe utf"), 5, "bad_utf_RIPORT_5.JPG"},
        {std::string(10000, 'x'), 7, std::string(80, 'x') + "_RIPORT_7.JPG"},
    };
    // The message shows at most 40 bytes of the name, or the long case would flood the output.
    for (const Case& c : cases) EXPECT_EQ(reportFileName(c.name, c.page), c.file) << c.name.substr(0, 40);
}

TEST(PublicReport, HostileStoredPagesEndInAHiddenFrameNeverACrash) {
    const std::string longText(10000, 'y');
    struct Case {
        const char* what;
        Json page1;
        bool shown;
        int page;  // the page the frame acts on
    };
    // The first four pages have no usable picture address, so the frame stays hidden. The last
    // three have a good picture and a broken kep_id: the frame shows, and acts on page 1, taken
    // from the path.
    const Case cases[] = {
        {"page is a text", "kep_url", false, 0},
        {"url is a number", Json{{"kep_id", 1}, {"kep_url", 5}}, false, 0},
        {"url 10 000 characters", Json{{"kep_id", 1}, {"kep_url", longText}}, false, 0},
        {"url with emoji and / . # $ [ ]", Json{{"kep_id", 1}, {"kep_url", "🐎/.#$[]"}}, false, 0},
        {"kep_id a path", Json{{"kep_id", "../../x"}, {"kep_url", "@photo"}}, true, 1},
        {"kep_id not a whole page", Json{{"kep_id", 1e12}, {"kep_url", "@photo"}}, true, 1},
        {"kep_id nested", Json{{"kep_id", Json{{"a", Json::array({1})}}}, {"kep_url", "@photo"}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportSession s;
        Json page = c.page1;
        // The table is built before a session exists to make a picture, so "@photo" marks where
        // its URL goes. The is_object() test must come first, because value() throws on JSON that
        // is not an object, such as the text case.
        if (page.is_object() && page.value("kep_url", Json()) == "@photo") page["kep_url"] = s.photo(600, 850);
        s.h.seed(pageAt(15, 1), page);
        s.open();
        EXPECT_EQ(s.frameShown(1), c.shown);
        if (c.shown) {
            EXPECT_EQ(s.report().pageIn(1), c.page) << "the page it is stored under";
            s.h.tap(reportFrame(1) + ".BT_DOWNLOAD");
            s.h.advance(1.0);
            // No page file is stored in this test; the name is settled even so, and it must come
            // from page 1 and not from kep_id.
            EXPECT_EQ(s.report().download().file_DW_RIPORT().filename(), "Oszi_Villam_RIPORT_1.JPG");
        }
        EXPECT_FALSE(s.bannerShown());
    }
}

}  // namespace

namespace {

// The road a buyer takes: the sheet, its X-rays with one enlarged, back to
// the sheet, the report in English with a page downloaded.
TEST(PublicDocuments, ABuyerSeesTheXraysAndTheReportAndKeepsAPage) {
    ReportSession s("en");
    s.folder(15, 1, true);
    s.images(15, 1, {1, 2, 3, 4, 5}, s.photo(800, 600));
    const std::string page = s.photo(600, 850);
    s.pages(15, {1, 2, 3, 4, 5, 6, 7, 8, 9}, page);
    // Page 4 is what frame 1 shows an English buyer, so it is the one file the download needs.
    s.storeFile(15, 4, jpegBytesOf(page));
    s.sheet(15);
    s.h.app().market().U_E_A_RONTGEN();
    s.h.advance(3.0);
    EXPECT_TRUE(s.h.node("U_LO_ELADO_RONTGEN").inView());
    EXPECT_FALSE(s.h.node("U_LO_ELADO_ADATLAP").inView());
    // Five images are stored, so slots 1 to 5 show and the other 19 stay hidden.
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(s.slotShown(n), n <= 5) << n;
    s.h.tap(xraySlot(1) + ".BT_PIXNAGYITO");
    s.h.advance(1.0);
    EXPECT_TRUE(s.viewerInView());
    // Going back to the sheet must also close the viewer, which would otherwise lie over it.
    s.h.app().market().U_E_A_INFO();
    s.h.advance(1.0);
    EXPECT_FALSE(s.viewerInView());
    EXPECT_TRUE(s.h.node("U_LO_ELADO_ADATLAP").inView());
    s.h.app().market().U_E_A_RIPORT();
    s.h.advance(3.0);
    EXPECT_TRUE(s.h.node("U_LO_ELADO_RIPORT").inView());
    EXPECT_FALSE(s.h.node("U_LO_ELADO_RONTGEN").inView());
    EXPECT_EQ(s.shownPages(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(s.h.node(reportFrame(1) + ".BT_DOWNLOAD.TX").text(), "DOWNLOAD");
    s.download(1);
    // Comparing the whole list also proves that viewing and enlarging added no picture to the
    // library.
    EXPECT_EQ(s.library(), (std::vector<std::string>{"Oszi_Villam_RIPORT_4.JPG"}));
}

}  // namespace
