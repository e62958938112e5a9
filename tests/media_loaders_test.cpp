// The media screens' loaders as the per-horse menu starts them: where each
// walk stops and what its counter holds then, late answers of an earlier
// opening dropped, pictures fitted into their slots, failed pictures, and
// hostile stored values.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/media/media.hpp"
#include "app/media/videos_screen.hpp"
#include "platform/ui/node.hpp"
#include "tests/media_drag.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::media::Media;
using hb::testkit::Harness;
using Json = nlohmann::json;

using Entry = void (hb::app::horse_register::PerHorseMenu::*)();
using P = hb::app::horse_register::PerHorseMenu;

// Runs the media entries of the per-horse menu against seeded slot records and reads the result
// from the screens' nodes and counters. A session signs staff in and opens horse 3's sheet; a test
// then stores its records, starts an entry through a member pointer and advances the harness clock
// so that the chain of reads can run. A slot's date or number text is the sign that its record
// arrived, and an empty text that it did not. Records have to be stored before the entry starts,
// because a walk may stop at the first slot it finds empty.
const std::string kPictureSlots[] = {"image_PROFIL", "image_HEAD", "image_3", "image_4",
                                     "image_5",      "image_6",    "image_7", "image_8"};

// Slots count from 1 and the names from 0, so slot 1 is image_PROFIL, slot 2 image_HEAD and slot 3
// image_3.
std::string pictureDate(int n) { return "A_LO_KEPEK_MC." + kPictureSlots[n - 1] + ".kep_upload_dateTX"; }
std::string videoDate(int n) { return "A_LO_VIDEOK_MC.BORITO_H_MC_" + std::to_string(n) + ".kep_upload_dateTX"; }
std::string reportId(int n) { return "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_" + std::to_string(n) + ".ID_MC.idTX"; }
std::string contractId(int n) { return "A_LO_SZERZODES_MC.A_SZERZODES_MC_" + std::to_string(n) + ".ID_MC.idTX"; }
std::string folderRow(int n) { return "A_LO_RONTGEN_MAPPAK_MC.A_RONTGEN_M_MC_" + std::to_string(n); }

// A slot record without a picture: its date and number only.
Json slotRecord(int n) { return {{"idn", 3}, {"kep_id", n}, {"datum", "2021.4." + std::to_string(n) + ". 9:5:7"}}; }

// Signing in comes before the sheet, and the second that follows lets the sheet settle, so each
// test starts with horse 3 chosen and no entry started.
struct Session {
    Harness h;
    // An administrator on horse 3's sheet.
    Session() {
        signInAsStaff(h);
        hb::testkit::openSheetOn(h, 3);
        h.advance(1.0);
    }
    // Another horse chosen the way the arrows and the list rows choose one: its sheet opened.
    void chooseHorse(double n) { hb::testkit::openSheetOn(h, n); }
    // Calls the menu's handler directly, so tables can hold entries as member pointers and no
    // button has to be in view.
    void run(Entry entry) { (h.app().horseRegister().perHorseMenu().*entry)(); }
    // Call before run(). The horse number goes through numberText so that 3.0 gives the path part
    // "3", as in lovak/profilkep/3/1.
    void store(const std::string& family, double horse, int slot, const Json& record) {
        h.seed("lovak/" + family + "/" + hb::app::numberText(horse) + "/" + std::to_string(slot), record);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    // Asks whether the banner is in view, which is how these tests tell that an error was
    // reported.
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
};

TEST(MediaLoaders, EachWalkStopsByItsRuleAndLeavesItsCounter) {
    struct Case {
        const char* name;
        Entry entry;
        const char* family;
        int slots;
        std::set<int> stored;
        std::set<int> shown;  // slots that show their record afterwards
        std::function<std::string(int)> path;
        std::function<std::string(int)> shownText;
        double (Media::*counter)() const;
        double counterAfter;
    };
    // The expected texts come from the same slotRecord that is stored, so a record shown in the
    // wrong slot does not match.
    const auto date = [](int n) { return slotRecord(n)["datum"].get<std::string>(); };
    const auto number = [](int n) { return std::to_string(n); };
    // With pictures 1, 2 and 4 the walk stops at 3: slot 4 stays empty although it is stored, and
    // the counter keeps 3. A full walk sets the counter back to 1, which is also its value when
    // slot 1 is missing. Reports and contracts read on through gaps to their last slot, so they
    // end at 1 as well.
    const Case cases[] = {
        {"pictures end at the first gap", &P::A_LO_MENU_KEPEK, "profilkep", 8, {1, 2, 4}, {1, 2}, pictureDate, date,
         &Media::load_profil_image_num, 3},
        {"pictures, all eight", &P::A_LO_MENU_KEPEK, "profilkep", 8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8},
         pictureDate, date, &Media::load_profil_image_num, 1},
        {"pictures, none", &P::A_LO_MENU_KEPEK, "profilkep", 8, {}, {}, pictureDate, date,
         &Media::load_profil_image_num, 1},
        {"videos end at the first gap", &P::A_LO_MENU_VIDEOK, "borito", 6, {1, 3}, {1}, videoDate, date,
         &Media::load_video_b_image_num, 2},
        {"videos, all six", &P::A_LO_MENU_VIDEOK, "borito", 6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, videoDate, date,
         &Media::load_video_b_image_num, 1},
        {"report passes over gaps", &P::A_LO_MENU_ORIPORT, "riport", 9, {2, 5, 9}, {2, 5, 9}, reportId, number,
         &Media::load_riport_image_num, 1},
        {"contracts pass over gaps", &P::A_LO_MENU_SZERZODESEK, "szerzodes", 12, {1, 12}, {1, 12}, contractId, number,
         &Media::load_szerzodes_image_num, 1},
        {"folders end at the first gap", &P::A_LO_MENU_RONTGEN, "rontgen_mappa", 24, {1, 2, 4}, {1, 2},
         [](int n) { return folderRow(n) + ".TX_feltoltes_datum"; }, date, &Media::load_rontgen_mappa_num, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (int n : c.stored) s.store(c.family, 3, n, slotRecord(n));
        s.run(c.entry);
        // Long enough for the slowest walk, including the pauses between found pictures.
        s.h.advance(10);
        // Goes through the unstored slots too, so a record shown beyond the stopping point is
        // noticed.
        for (int n = 1; n <= c.slots; ++n)
            EXPECT_EQ(s.text(c.path(n)), c.shown.count(n) ? c.shownText(n) : "") << "slot " << n;
        EXPECT_EQ((s.h.app().media().*c.counter)(), c.counterAfter);
        // A missing record is an ordinary end of a walk, not an error.
        EXPECT_FALSE(s.bannerShown());
    }
}

TEST(MediaLoaders, AnEntryReadsTheRecordsOfTheSheetsHorseAndNothingWhileNoneIsChosen) {
    struct Case {
        Entry entry;
        std::vector<std::string> firstReads;  // for horse 3
    };
    // One slot read per entry, because a walk asks for the next slot only after the answer to the
    // last. The pictures entry also reads the pedigree for its title cards, beside slot 1.
    const Case cases[] = {
        {&P::A_LO_MENU_KEPEK, {"read lovak/profilkep/3/1", "read lovak/szarmazas/3"}},
        {&P::A_LO_MENU_VIDEOK, {"read lovak/borito/3/1"}},
        {&P::A_LO_MENU_RONTGEN, {"read lovak/rontgen_mappa/3/1"}},
        {&P::A_LO_MENU_ORIPORT, {"read lovak/riport/3/1"}},
        {&P::A_LO_MENU_SZERZODESEK, {"read lovak/szerzodes/3/1"}},
    };
    for (const bool chosen : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(chosen ? "horse 3 chosen, " : "no horse chosen, ") + c.firstReads[0]);
            // A bare harness instead of a Session, since a Session has horse 3 chosen from the
            // start.
            Harness h;
            signInAsStaff(h);
            if (chosen) hb::testkit::openSheetOn(h, 3);
            h.advance(1.0);
            // Held only after the sheet has settled, so that the sheet's own reads are not among
            // those counted.
            h.backend().holdAnswers(true);
            (h.app().horseRegister().perHorseMenu().*c.entry)();
            std::vector<std::string> reads;
            // Keeps what starts with "read lovak/", so held reads elsewhere in the database do not
            // count.
            for (const auto& held : h.backend().held())
                if (held.what.rfind("read lovak/", 0) == 0) reads.push_back(held.what);
            // Compares the order as well as the content; without a chosen horse the list must be
            // empty.
            EXPECT_EQ(reads, chosen ? c.firstReads : std::vector<std::string>{});
            h.backend().holdAnswers(false);
            h.advance(1.0);
            EXPECT_FALSE(h.node("ERROR_MC").inView());
        }
    }
}

TEST(MediaLoaders, ThePicturesWalkWaitsAFifthOfASecondAfterEachFoundSlot) {
    Session s;
    for (int n : {1, 2, 3}) s.store("profilkep", 3, n, slotRecord(n));
    s.run(&P::A_LO_MENU_KEPEK);
    // After 0.1 s slot 1 is filled and the pause is still running. At 0.25 s in all the pause of
    // 0.2 s is over and slot 2 is filled, while slot 3 waits for a second pause, until about 0.4
    // s.
    s.h.advance(0.1);
    EXPECT_NE(s.text(pictureDate(1)), "");
    EXPECT_EQ(s.text(pictureDate(2)), "");
    s.h.advance(0.15);
    EXPECT_NE(s.text(pictureDate(2)), "");
    EXPECT_EQ(s.text(pictureDate(3)), "");
}

TEST(MediaLoaders, TheFolderListOffersTheFirstMissingFolderAsNew) {
    Session s;
    // Folder 1 holds a Boolean and folder 2 the text "true", so the two differ only in type where
    // the tick is concerned. Folder 3 is the first gap.
    s.store("rontgen_mappa", 3, 1, {{"idn", 1}, {"datum", "2021.4.1. - 9:5:7"}, {"publikus", true}});
    s.store("rontgen_mappa", 3, 2, {{"idn", 2}, {"datum", "2021.4.2. - 9:5:7"}, {"publikus", "true"}});
    s.run(&P::A_LO_MENU_RONTGEN);
    s.h.advance(1);
    struct Row {
        int n;
        bool shown;
        std::string caption;
        bool open, add, publicTick;
    };
    // Row 3 is the gap and turns into the offer of a new folder, with the add button in place of
    // the open one. Row 4 lies beyond it and is hidden.
    const Row rows[] = {
        {1, true, "MAPPA", true, false, true},
        {2, true, "MAPPA", true, false, false},  // only the Boolean true is public
        {3, true, "ÚJ MAPPA LÉTREHOZÁSA", false, true, false},
        {4, false, "", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        const std::string row = folderRow(r.n);
        EXPECT_EQ(s.h.node(row).visible(), r.shown);
        // Hidden rows carry their number as well: row 4 still reads "4".
        EXPECT_EQ(s.text(row + ".TX_mappa_ID"), std::to_string(r.n));
        EXPECT_EQ(s.text(row + ".TX_mappa"), r.caption);
        EXPECT_EQ(s.h.node(row + ".BT_OPEN").visible(), r.open);
        EXPECT_EQ(s.h.node(row + ".BT_ADD").visible(), r.add);
        EXPECT_EQ(s.h.node(row + ".CB_publikus.CB_COLOR").visible(), r.publicTick);
    }
    EXPECT_EQ(s.h.app().media().rontgen_mc_clear_mc_num(), 1);

    // Into a folder, or the new one: the images screen comes in, the list goes.
    for (const auto& [button, folder] : {std::pair{folderRow(2) + ".BT_OPEN.L_BT", 2}, {folderRow(3) + ".BT_ADD.L_BT", 3}}) {
        // The list leaves when a folder is entered, so each round opens it afresh before tapping.
        s.run(&P::A_LO_MENU_RONTGEN);
        s.h.advance(1);
        s.h.tap(button);
        s.h.advance(0.6);
        // A new folder takes the number of the row that offered it, here 3.
        EXPECT_EQ(s.h.app().media().select_rontgen_mappa_ID(), folder);
        EXPECT_TRUE(s.h.node("A_LO_RONTGEN_KEPEK_MC").inView());
        EXPECT_FALSE(s.h.node("A_LO_RONTGEN_MAPPAK_MC").inView());
    }
}

TEST(MediaLoaders, AnswersOfAnEarlierOpeningNeverReachTheNewOne) {
    struct Case {
        const char* name;
        Entry entry;
        const char* family;
        int slots;
        std::function<std::string(int)> path;
    };
    const Case cases[] = {
        {"pictures", &P::A_LO_MENU_KEPEK, "profilkep", 8, pictureDate},
        {"videos", &P::A_LO_MENU_VIDEOK, "borito", 6, videoDate},
        {"report", &P::A_LO_MENU_ORIPORT, "riport", 9, reportId},
        {"contracts", &P::A_LO_MENU_SZERZODESEK, "szerzodes", 12, contractId},
        {"folders", &P::A_LO_MENU_RONTGEN, "rontgen_mappa", 24, [](int n) { return folderRow(n) + ".TX_feltoltes_datum"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Every slot is filled, so any answer for horse 3 that slipped through would leave text
        // behind.
        for (int n = 1; n <= c.slots; ++n) s.store(c.family, 3, n, slotRecord(n));
        // Horse 3's reads are on their way when the same screen opens for horse 4, who has nothing stored.
        s.run(c.entry);
        s.chooseHorse(4);
        s.run(c.entry);
        // Time enough for horse 3's old walk to reach its last slot, if it were still running.
        s.h.advance(10);
        for (int n = 1; n <= c.slots; ++n) EXPECT_EQ(s.text(c.path(n)), "") << "slot " << n;
    }
    // The title cards' pedigree read, likewise.
    Session s;
    // These values feed two cards, the video one and the pedigree one, and both must stay empty
    // for horse 4.
    s.h.seed("lovak/szarmazas/3", {{"apa", "Cornet"}, {"anya_apa", "Quidam"}, {"anya_anya_apa", "Ramiro"}});
    s.run(&P::A_LO_MENU_KEPEK);
    s.chooseHorse(4);
    s.run(&P::A_LO_MENU_KEPEK);
    s.h.advance(3);
    EXPECT_EQ(s.text("A_LO_KEPEK_MC.MAKE_VIDEO_FRAME_MC.TX_szarmazas"), "");
    EXPECT_EQ(s.text("A_LO_KEPEK_MC.MAKE_PEDIGRE_FRAME_MC.TX_apa"), "");
}

TEST(MediaLoaders, APictureIsFittedToItsSlotAndFadedIn) {
    struct Case {
        const char* name;
        Entry entry;
        std::string record;
        int width, height;
        std::string holder;
        hb::ui::Rect box;
    };
    const std::string kPictures = "A_LO_KEPEK_MC.";
    // A 1500 x 1125 picture becomes 600 x 450 and is centred on its holder, hence -300, -225; the
    // video card's picture starts at 0, 0 instead. The 1280 x 720 cover would be 337.5 high at 600
    // wide and is given 338. A 1200 x 1698 page would come to 849, yet its box is 850, so the
    // slot's size decides and not the exact ratio.
    const Case cases[] = {
        {"profile picture", &P::A_LO_MENU_KEPEK, "lovak/profilkep/3/1", 1500, 1125,
         kPictures + "image_PROFIL.IMAGE_HOLDER_MC.IMAGE", {-300, -225, 600, 450}},
        {"the video card's picture", &P::A_LO_MENU_KEPEK, "lovak/profilkep/3/1", 1500, 1125,
         kPictures + "MAKE_VIDEO_FRAME_MC.VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE", {0, 0, 1200, 900}},
        {"video cover", &P::A_LO_MENU_VIDEOK, "lovak/borito/3/1", 1280, 720, "A_LO_VIDEOK_MC.BORITO_H_MC_1.BORITO_MC.IMG_MC",
         {-300, -169, 600, 338}},
        {"report page", &P::A_LO_MENU_ORIPORT, "lovak/riport/3/4", 1200, 1698,
         "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_4.A_ORVOSI_IMG_MC.IMAGE", {-300, -425, 600, 850}},
        {"contract page", &P::A_LO_MENU_SZERZODESEK, "lovak/szerzodes/3/12", 1200, 1698,
         "A_LO_SZERZODES_MC.A_SZERZODES_MC_12.IMG_MC.IMAGE", {-300, -425, 600, 850}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const auto file = s.h.makePhoto("photo.jpg", c.width, c.height);
        s.h.seed(c.record, {{"kep_url", "file://" + file.string()}, {"datum", "2021.4.1. 9:5:7"}, {"kep_id", 4}});
        s.run(c.entry);
        s.h.advance(2);
        // A slot far down its page shows its picture once dragged to.
        EXPECT_TRUE(hb::testkit::dragIntoView(s.h, s.h.node(c.holder).raw()));
        EXPECT_TRUE(s.h.node(c.holder).visible());
        // Full alpha shows that the fade has finished, not merely begun.
        EXPECT_DOUBLE_EQ(s.h.node(c.holder).alpha(), 1);
        auto& picture = s.h.node(c.holder + ".PICTURE").raw();
        // The cast is to a reference, so a PICTURE node that is no bitmap throws and fails the
        // test.
        const hb::ui::Rect box = dynamic_cast<hb::ui::BitmapNode&>(picture).box();
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.w, c.box.w);
        EXPECT_EQ(box.h, c.box.h);

        // Opened again for a horse without pictures: the slot is empty again.
        s.chooseHorse(5);
        s.run(c.entry);
        s.h.advance(2);
        // Horse 5 has no records, so a picture still visible here would be horse 3's left standing
        // in the slot.
        EXPECT_FALSE(s.h.node(c.holder).visible());
    }
}

TEST(MediaLoaders, TheSheetsOpeningParksTheMediaScreensAndHidesTheProfileAndHeadPictures) {
    Session s;
    const auto file = "file://" + s.h.makePhoto("photo.jpg", 1500, 1125).string();
    // Slot 3 is stored beside the profile and head pictures to show that parking treats it
    // differently.
    for (int n : {1, 2, 3}) s.store("profilkep", 3, n, {{"kep_url", file}, {"datum", "d"}});
    s.run(&P::A_LO_MENU_KEPEK);
    s.h.advance(2);
    const std::string slots = "A_LO_KEPEK_MC.";
    // Makes sure there is a picture to hide; otherwise the checks after parking would pass on an
    // empty slot.
    ASSERT_TRUE(s.h.node(slots + "image_PROFIL.IMAGE_HOLDER_MC.IMAGE").visible());
    s.h.app().media().parkScreens();
    // Gives the screens time to reach their parked place, three scene heights down.
    s.h.advance(0.6);
    for (const char* screen : {"A_LO_KEPEK_MC", "A_LO_VIDEOK_MC", "A_LO_RONTGEN_MAPPAK_MC", "A_LO_RONTGEN_KEPEK_MC",
                               "A_LO_ORVOSI_RIPORT_MC", "A_LO_SZERZODES_MC"})
        EXPECT_EQ(s.h.node(screen).y(), 3 * s.h.scene().height()) << screen;
    for (const char* hidden : {"image_PROFIL", "image_HEAD"}) {
        EXPECT_FALSE(s.h.node(slots + hidden + ".IMAGE_HOLDER_MC.IMAGE").visible()) << hidden;
        // Alpha goes to 0 along with the visibility, so the slot is not left at full strength
        // while hidden.
        EXPECT_EQ(s.h.node(slots + hidden + ".IMAGE_HOLDER_MC.IMAGE").alpha(), 0) << hidden;
    }
    EXPECT_TRUE(s.h.node(slots + "image_3.IMAGE_HOLDER_MC.IMAGE").visible()) << "the other slots keep theirs";
}

TEST(MediaLoaders, APictureThatCannotBeLoadedRaisesTheBannerOnlyOnThePicturesAndVideos) {
    struct Case {
        Entry entry;
        std::string record;
        std::string holder;
        bool banner;
    };
    // All four records are readable and only the file is missing, so the outcome depends on the
    // picture load alone. The report and contract rows use slot 3 with 1 and 2 empty, which those
    // walks pass over.
    const Case cases[] = {
        {&P::A_LO_MENU_KEPEK, "lovak/profilkep/3/1", "A_LO_KEPEK_MC.image_PROFIL.IMAGE_HOLDER_MC.IMAGE", true},
        {&P::A_LO_MENU_VIDEOK, "lovak/borito/3/1", "A_LO_VIDEOK_MC.BORITO_H_MC_1.BORITO_MC.IMG_MC", true},
        {&P::A_LO_MENU_ORIPORT, "lovak/riport/3/3", "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_3.A_ORVOSI_IMG_MC.IMAGE", false},
        {&P::A_LO_MENU_SZERZODESEK, "lovak/szerzodes/3/3", "A_LO_SZERZODES_MC.A_SZERZODES_MC_3.IMG_MC.IMAGE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Session s;
        s.h.seed(c.record, {{"kep_url", "file:///nowhere/missing.jpg"}, {"datum", "x"}});
        s.run(c.entry);
        s.h.advance(2);
        // The holder stays hidden in each case; the banner is the only difference between the
        // screens.
        EXPECT_FALSE(s.h.node(c.holder).visible());
        EXPECT_EQ(s.bannerShown(), c.banner);
    }
}

TEST(MediaLoaders, HostileStoredValuesEndAsTextOrNothing) {
    Session s;
    const std::string huge(10000, 'e');
    const std::string pathy = "🐎 /.#$[] é";
    // Slot 1 holds a plain string. It shows no date, yet slots 2 to 4 are still reached, so a
    // value that is no record does not end the walk as a missing one would.
    s.store("profilkep", 3, 1, "not a record");
    s.store("profilkep", 3, 2, {{"datum", {{"deep", {1, 2, {{"x", true}}}}}}});
    s.store("profilkep", 3, 3, {{"datum", huge + pathy}});
    // Two numbers where text is expected: the date is shown as "17.5", and the address is no
    // usable one.
    s.store("profilkep", 3, 4, {{"datum", 17.5}, {"kep_url", 12}});
    s.store("borito", 3, 1, {{"kep_url", {1, 2}}, {"video_cim", pathy}, {"video_url", false}});
    s.run(&P::A_LO_MENU_KEPEK);
    s.h.advance(3);
    EXPECT_EQ(s.text(pictureDate(1)), "");
    // Looks only for the inner key, so the exact way a nested value is written out is left open.
    EXPECT_NE(s.text(pictureDate(2)).find("deep"), std::string::npos);
    EXPECT_EQ(s.text(pictureDate(3)), huge + pathy);
    EXPECT_EQ(s.text(pictureDate(4)), "17.5");
    // The whole text of more than 10000 characters is kept in the node; shrinking and then an
    // ellipsis keep its painting inside the field.
    EXPECT_EQ(dynamic_cast<hb::ui::TextNode&>(s.h.node(pictureDate(3)).raw()).fit(), hb::ui::Fit::ShrinkThenEllipsis);
    s.run(&P::A_LO_MENU_VIDEOK);
    s.h.advance(3);
    EXPECT_EQ(s.text("A_LO_VIDEOK_MC.BORITO_H_MC_1.TX_video_cim.FIELD.inputTX"), pathy);
    // A stored false is shown as the word and not as an empty field.
    EXPECT_EQ(s.text("A_LO_VIDEOK_MC.BORITO_H_MC_1.TX_video_link.FIELD.inputTX"), "false");
    EXPECT_EQ(s.h.app().media().videos().image_url_vborito(1), s.h.db("lovak/borito/3/1/kep_url")->dump())
        << "a value that is no text is kept as its JSON";
    // Nothing is stored in slot 2, and an absent address reads as the text "null", not as an empty
    // string.
    EXPECT_EQ(s.h.app().media().videos().image_url_vborito(2), "null");
}

}  // namespace
