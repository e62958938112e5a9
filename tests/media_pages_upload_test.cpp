// A scanned page's road into the veterinary report and the contracts: the
// photo stored at its slot's path and size, its record in the fixed form, the
// report's three pages per language, one upload at a time per screen, a job
// that keeps to the horse and slot of its tap, only an administrator's taps
// and writes going through, the failures each step may meet, late zoom
// answers, and hostile stored records and names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/common/date_stamp.hpp"
#include "app/common/values.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/page_slots_screen.hpp"
#include "app/register/horse_record.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"
#include "tests/media_drag.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb::testkit::reg;
using hb::app::media::PageSlotsScreen;
using hb::device::Permission;
using hb::testkit::Harness;
using Json = nlohmann::json;
using Entry = void (hb::app::horse_register::PerHorseMenu::*)();
using P = hb::app::horse_register::PerHorseMenu;

// Each test body runs for both screens by taking one of these. The entry, screen and counter are
// pointers to members, so nothing is bound to an app until a Session or a test applies them to its
// own harness.
struct Pages {
    const char* name;
    Entry entry;
    PageSlotsScreen& (hb::app::media::Media::*screen)();
    const char* folder;  // of the file store and of the records
    // Node names are joined from these: slotPrefix, the slot's number, then holder. Contract slot
    // 2 gives A_LO_SZERZODES_MC.A_SZERZODES_MC_2.IMG_MC.IMAGE.
    std::string slotPrefix, holder;
    int slots;
    // Read only by the hostile records test, which expects 1 once the screen has walked all its
    // slots.
    double (hb::app::media::Media::*counter)() const;
    std::string slot(int n) const { return slotPrefix + std::to_string(n); }
};
const Pages kReport{"report", &P::A_LO_MENU_ORIPORT, &hb::app::media::Media::report, "riport",
                    "A_LO_ORVOSI_RIPORT_MC.A_O_RIPORT_", ".A_ORVOSI_IMG_MC.IMAGE", 9,
                    &hb::app::media::Media::load_riport_image_num};
const Pages kContracts{"contracts", &P::A_LO_MENU_SZERZODESEK, &hb::app::media::Media::contracts, "szerzodes",
                       "A_LO_SZERZODES_MC.A_SZERZODES_MC_", ".IMG_MC.IMAGE", 12,
                       &hb::app::media::Media::load_szerzodes_image_num};
// Pointers, not copies: the administrator test tells the screens apart by comparing with
// &kContracts, which a copy would not match.
const Pages* const kBoth[] = {&kReport, &kContracts};

// Compared whole with the refused slot's line, so a change to the app's wording must be made here
// as well.
const std::string kBusy = "Egy kép feltöltése még folyamatban van. Várd meg, amíg elkészül!";

// Goes through HorseRecord's own toJson, so the seeded sheet has the form the app itself writes
// and stays in step with it.
Json horseRecord(double idn, const std::string& name) {
    hb::app::horse_register::HorseRecord r;
    r.idn = idn;
    r.nev = name;
    r.szuletesi_ev = "2016";
    return r.toJson();
}

// A file that cannot be opened gives an empty vector, not an error, so a caller must check for
// empty before it compares.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Staff (an administrator unless told) on the page screen of horse 3; horse 4 waits.
struct Session {
    Harness h;
    // Held by reference: the Pages passed in must outlive the Session, as the file's two constants
    // do.
    const Pages& pages;
    // The order matters: the records are seeded and the staff signed in before the first opening
    // reads them, and the permission is set before any tap. When the constructor returns, horse
    // 3's page screen is open and idle.
    explicit Session(const Pages& p, const std::string& name3 = "Őszi Villám", bool administrator = true) : pages(p) {
        h.seed("lovak/adatlap/3", horseRecord(3, name3));
        h.seed("lovak/adatlap/4", horseRecord(4, "Csillag"));
        signInAsStaff(h, administrator);
        h.photoLibrary().setPermission(Permission::Authorised);  // granted at an earlier start
        open(3);
    }
    // May be called again, for the same horse or another, to start a new opening within the same
    // app. The first second lets the sheet arrive before its menu is used; the next three let the
    // page screen read its slots.
    void open(double horse) {
        hb::testkit::openSheetOn(h, horse);
        h.advance(1.0);
        (h.app().horseRegister().perHorseMenu().*pages.entry)();
        h.advance(3.0);
    }
    PageSlotsScreen& screen() { return (h.app().media().*pages.screen)(); }
    // The answer is queued before the tap so that the picker finds it waiting. The two seconds
    // then cover the whole chain: reading the photo, storing the file, asking for its URL and
    // writing the record. Tests that interrupt this chain spell the steps out instead.
    void upload(int slot, const fs::path& photo) {
        h.photoPicks().answer({photo});
        screen().BT_OPEN_GALLERY(slot);
        h.advance(2.0);
    }
    // For the report, horse 3 and slot 4, this gives lovak/riport/3/4.
    std::string record(double horse, int slot) const {
        return std::string("lovak/") + pages.folder + "/" + hb::app::numberText(horse) + "/" + std::to_string(slot);
    }
    // The same horse and slot in the file store, without the lovak root and with an upper-case
    // extension: riport/3/4.JPG.
    std::string file(double horse, int slot) const {
        return std::string(pages.folder) + "/" + hb::app::numberText(horse) + "/" + std::to_string(slot) + ".JPG";
    }
    // The harness's file store keeps its files on disk under the data folder, so a test can read
    // the stored bytes or check that a file does not exist.
    fs::path storedFile(const std::string& path) { return h.dataFolder() / "backend" / "files" / path; }
    std::string id(int slot) { return h.node(pages.slot(slot) + ".ID_MC.idTX").text(); }
    std::string line(int slot) { return h.node(pages.slot(slot) + ".UPLOAD_LINE_TX").text(); }
    // Asks only for the holder's visible flag, so a slot scrolled out of the screen can still
    // answer true.
    bool pictureShown(int slot) { return h.node(pages.slot(slot) + pages.holder).visible(); }
    // Whether the slot shows its page once the screen is dragged to it.
    bool pictureShownInView(int slot) {
        // ASSERT macros return without a value and so cannot be used in a function returning bool.
        // ADD_FAILURE records the miss and lets the check go on.
        if (!hb::testkit::dragIntoView(h, h.node(pages.slot(slot)).raw()))
            ADD_FAILURE() << "slot " << slot << " not brought into view";
        return pictureShown(slot);
    }
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
    // Counts every picker opened since the harness was made, not only those since the last tap.
    std::size_t picks() { return h.photoPicks().asks().size(); }
    // The stamp the app should write at this moment. The cast drops the fraction of the harness's
    // time, so two moments within one second give the same stamp.
    std::string stampNow() {
        return hb::app::dateStamp(hb::loop::civilTime(1617264307 + static_cast<std::int64_t>(h.now()), -60));
    }
};

TEST(MediaPagesUpload, APageIsStoredAtItsSlotAndRecordedInTheFixedForm) {
    struct Case {
        const char* what;
        const Pages& pages;
        int slot;
    };
    // The report's slot carries the page's language: 1 to 3 Hungarian, 4 to 6 English, 7 to 9 German.
    const Case cases[] = {
        {"the Hungarian first page", kReport, 1},
        {"the English first page", kReport, 4},
        {"the German last page", kReport, 9},
        {"the first contract page", kContracts, 1},
        {"the last contract page", kContracts, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case: the check below that no other slot holds a record would
        // fail on the leavings of an earlier case.
        Session s(c.pages);
        // Larger than 1200 x 1698 on both sides, so the stored file can match only if the photo
        // was really scaled down.
        const fs::path photo = s.h.makePhoto("scan.jpg", 2480, 3508, 0xe8e4da);
        // Taken before the upload, because upload() moves the clock two seconds on.
        const std::string datum = s.stampNow();
        s.upload(c.slot, photo);

        // An assertion, since the next lines index the first ask and would read past the end if
        // there were none.
        ASSERT_EQ(s.picks(), 1u);
        EXPECT_EQ(s.h.photoPicks().asks()[0].minCount, 1);
        EXPECT_EQ(s.h.photoPicks().asks()[0].maxCount, 1);
        // The photo read at 1200 x 1698 and encoded at quality 90.
        const auto stored = bytesOf(s.storedFile(s.file(3, c.slot)));
        // Stops here if the file is missing; bytesOf would have returned nothing for it.
        ASSERT_FALSE(stored.empty());
        const auto read = hb::qt::readPhotoFitting(s.h.codec(), bytesOf(photo), 1200, 1698);
        ASSERT_TRUE(read);
        // The expected bytes come from the same reader and codec the app uses, so a byte for byte
        // comparison holds, and a different size or quality would show.
        EXPECT_EQ(stored, s.h.codec().encodeJpeg(*read, 90));

        const auto record = s.h.db(s.record(3, c.slot));
        ASSERT_TRUE(record);
        // The address is not known in advance, so it is taken from the record and put into the
        // expected object. That comparison therefore proves only that the key is there; the
        // address itself is checked against the file store further down.
        const std::string url = record->value("kep_url", "");
        // Compares the whole object, so a missing key fails as well as an extra one. The order of
        // the keys plays no part in it; the image records tests cover that.
        EXPECT_EQ(*record, (Json{{"idn", 3},
                                 {"kep_id", c.slot},
                                 {"kep_url", url},
                                 {"datum", datum},
                                 {"nev", "Őszi Villám"},
                                 {"storage_url", s.file(3, c.slot)}}));
        std::optional<std::string> latest;
        s.h.backend().files().downloadUrl(hb::backend::Path::parseFile(s.file(3, c.slot)),
                                          [&](std::optional<std::string> u) { latest = u; });
        // The answer comes through a callback, so pending work must run before latest is read.
        // Without an answer it stays empty and the comparison fails.
        s.h.settle();
        EXPECT_EQ(latest, url);
        // Only this slot changed; it shows its number and the page, 850 units high.
        for (int n = 1; n <= c.pages.slots; ++n) {
            EXPECT_EQ(s.id(n), n == c.slot ? std::to_string(n) : "") << "slot " << n;
            EXPECT_EQ(s.pictureShownInView(n), n == c.slot) << "slot " << n;
            if (n != c.slot) {
                EXPECT_FALSE(s.h.db(s.record(3, n))) << "slot " << n;
            }
        }
        EXPECT_EQ(s.screen().image_url(c.slot), url);
        // The loop above left the screen at the last slot, so the uploaded one is dragged back
        // before its picture is measured.
        EXPECT_TRUE(s.pictureShownInView(c.slot));
        // A cast to a reference: a node of another kind throws std::bad_cast and fails the test,
        // where a pointer would be null.
        const auto& picture =
            dynamic_cast<hb::ui::BitmapNode&>(s.h.node(c.pages.slot(c.slot) + c.pages.holder + ".PICTURE").raw());
        // The page is fitted by height. At 1200 x 1698 the width follows as 850 * 1200 / 1698 =
        // 600.7, floored to 600.
        EXPECT_EQ(picture.box().h, 850);
        EXPECT_FALSE(s.bannerShown());
        EXPECT_EQ(s.line(c.slot), "");
    }
}

TEST(MediaPagesUpload, TheSlotsButtonStartsTheUploadThroughThePhotoLibrarysGate) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        Session s(*pages);
        // Undoes the permission the Session granted, so that the first tap meets the gate.
        s.h.photoLibrary().setPermission(Permission::NotDetermined);
        // Queued before both taps, although only the second should use it. Had the first tap
        // opened a picker, a photo would have been ready and the count below would show it.
        s.h.photoPicks().answer({s.h.makePhoto("scan.jpg", 1200, 1698)});
        // This test taps the real button where it stands on the stage, while the others call
        // BT_OPEN_GALLERY directly, so the button has to be uncovered first.
        s.h.drag(360, 900, 360, 500);  // the first slot's button comes out from under the footer
        s.h.advance(0.6);
        // The first tap only asks for access; the next opens the picker.
        s.h.tap(pages->slot(1) + ".BT_UPLOAD.BT");
        s.h.advance(1.0);
        // Granting access does not carry the first tap on to the picker; the user has to tap
        // again.
        EXPECT_EQ(s.picks(), 0u);
        EXPECT_EQ(s.h.photoLibrary().permission(), Permission::Authorised);
        s.h.tap(pages->slot(1) + ".BT_UPLOAD.BT");
        s.h.advance(2.0);
        EXPECT_EQ(s.picks(), 1u);
        ASSERT_TRUE(s.h.db(s.record(3, 1)));
        EXPECT_EQ(s.h.db(s.record(3, 1))->at("storage_url"), s.file(3, 1));
    }
}

TEST(MediaPagesUpload, ASecondUploadIntoASlotReplacesItsFileAndRecordAndTheNextOpeningShowsIt) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        Session s(*pages);
        s.upload(2, s.h.makePhoto("first.jpg", 1200, 1698, 0x112233));
        // Copied out now, since the second upload overwrites the record at the same path.
        const Json first = *s.h.db(s.record(3, 2));
        // Stamps count whole seconds, so the clock is moved on to keep the two from being equal.
        s.h.advance(5.0);
        s.upload(2, s.h.makePhoto("second.jpg", 1698, 1200, 0xddeeff));
        const Json second = *s.h.db(s.record(3, 2));
        // Both uploads go to the same file path, so it is the address in the record that must
        // change.
        EXPECT_NE(first.at("kep_url"), second.at("kep_url"));
        EXPECT_NE(first.at("datum"), second.at("datum"));
        EXPECT_EQ(s.h.photoPicks().asks().size(), 2u);
        // Opens the screen afresh, so what it shows next comes from the stored record and not from
        // the upload just ended.
        s.open(3);
        EXPECT_EQ(s.id(2), "2");
        EXPECT_TRUE(s.pictureShown(2));
        const auto& picture =
            dynamic_cast<hb::ui::BitmapNode&>(s.h.node(pages->slot(2) + pages->holder + ".PICTURE").raw());
        // 850 * 1698 / 1200 = 1202.75, floored to 1202. The first, portrait page would give 600,
        // so the width tells which of the two is shown.
        EXPECT_EQ(picture.box().w, std::floor(850.0 * 1698 / 1200)) << "the second, landscape page";
    }
}

TEST(MediaPagesUpload, ASecondTapWhileAnUploadRunsIsRefusedWithALineAndTheFirstKeepsToItsSlot) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        Session s(*pages);
        s.h.backend().holdAnswers(true);  // the store's answers wait
        // Two photos are queued although the second tap should be refused: if a picker did open,
        // it would have a photo to return. The unused one serves the later upload into slot 5.
        s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 1200, 1698)});
        s.h.photoPicks().answer({s.h.makePhoto("second.jpg", 1200, 1698)});
        s.screen().BT_OPEN_GALLERY(3);
        s.h.advance(1.0);
        // Makes sure the first upload is past its picker and waiting on the store, the state in
        // which the second tap must be refused.
        ASSERT_EQ(s.picks(), 1u);
        s.screen().BT_OPEN_GALLERY(5);
        s.h.advance(1.0);
        EXPECT_EQ(s.picks(), 1u) << "no second picker";
        EXPECT_EQ(s.line(5), kBusy);
        // Holding ends before the release. Otherwise the URL request and the record write that
        // follow the store's answer would be held in their turn and the upload would never finish.
        s.h.backend().holdAnswers(false);
        s.h.backend().releaseAll();
        s.h.advance(2.0);
        ASSERT_TRUE(s.h.db(s.record(3, 3)));
        // The later tap on slot 5 must not have changed the slot the running job carries.
        EXPECT_EQ(s.h.db(s.record(3, 3))->at("kep_id"), 3);
        EXPECT_FALSE(s.h.db(s.record(3, 5)));
        EXPECT_FALSE(fs::exists(s.storedFile(s.file(3, 5))));
        EXPECT_EQ(s.id(3), "3");
        EXPECT_EQ(s.id(5), "");
        // Once it ended, the refused slot takes an upload and its line goes.
        s.screen().BT_OPEN_GALLERY(5);
        // No new answer is queued here; the picker takes the photo left over from the refused tap.
        s.h.advance(2.0);
        EXPECT_TRUE(s.h.db(s.record(3, 5)));
        EXPECT_EQ(s.line(5), "");
    }
}

TEST(MediaPagesUpload, AnUploadThatEndsAfterAnotherOpeningIsRecordedForItsOwnHorseAndNotShown) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        Session s(*pages);
        s.h.backend().holdAnswers(true);
        s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 1200, 1698)});
        s.screen().BT_OPEN_GALLERY(7);
        s.h.advance(1.0);
        // The one held answer is the file store's, so the record for horse 3 is still to be
        // written when the screen changes horse.
        ASSERT_EQ(s.h.backend().held().size(), 1u);
        // Meanwhile the staff step to horse 4 and open the same screen.
        s.h.backend().holdAnswers(false);
        // Holding is already off, so horse 4's own reads are answered, while the store's answer
        // for horse 3 stays held until the release.
        s.open(4);
        s.h.backend().releaseAll();
        s.h.advance(2.0);
        const auto record = s.h.db(s.record(3, 7));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->at("idn"), 3);
        // The name must come from the job as it was at the tap; horse 4's sheet, open by now,
        // would give Csillag.
        EXPECT_EQ(record->at("nev"), "Őszi Villám");
        EXPECT_EQ(record->at("storage_url"), s.file(3, 7));
        EXPECT_TRUE(fs::exists(s.storedFile(s.file(3, 7))));
        EXPECT_FALSE(s.h.db(s.record(4, 7)));
        // The screen now belongs to horse 4, which has no page in slot 7, so the finished upload
        // must leave the slot empty.
        EXPECT_EQ(s.id(7), "");
        EXPECT_FALSE(s.pictureShown(7));
        EXPECT_EQ(s.screen().image_url(7), "");
    }
}

TEST(MediaPagesUpload, OnlyAnAdministratorsTapsAndWritesGoThrough) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        {
            // A veterinarian who reached the screen: the contract's buttons are not hidden, yet nothing starts.
            Session s(*pages, "Őszi Villám", false);
            s.h.photoPicks().answer({s.h.makePhoto("scan.jpg", 1200, 1698)});
            // Calls the handler directly, past any hidden button, so the refusal has to come from
            // the handler and not from the button's visibility.
            s.screen().BT_OPEN_GALLERY(1);
            s.h.advance(2.0);
            EXPECT_EQ(s.picks(), 0u);
            EXPECT_FALSE(s.h.db(s.record(3, 1)));
            // The report's upload buttons start hidden and only an administrator's opening shows them.
            EXPECT_EQ(s.h.node(pages->slot(1) + ".BT_UPLOAD").visible(), pages == &kContracts);
            EXPECT_FALSE(fs::exists(s.storedFile(s.file(3, 1))));
        }
        {
            // The right taken back while the page is on its way: the file stands, no record is written.
            Session s(*pages);
            s.h.backend().holdAnswers(true);
            s.h.photoPicks().answer({s.h.makePhoto("scan.jpg", 1200, 1698)});
            s.screen().BT_OPEN_GALLERY(2);
            s.h.advance(1.0);
            // Comes after the tap was let through and while the store's answer is held, so only a
            // check made at the record write can stop it.
            hb::testkit::presetAdministratorRight(s.h, false);
            s.h.backend().holdAnswers(false);
            s.h.backend().releaseAll();
            s.h.advance(2.0);
            EXPECT_FALSE(s.h.db(s.record(3, 2)));
        }
    }
}

TEST(MediaPagesUpload, EachFailureEndsTheUploadAsItsStepSays) {
    enum class Fault { NotAPicture, StoreFull, NoUrl, WriteThrows };
    struct Case {
        const char* what;
        Fault fault;
        std::string line;
        // What each case must leave behind. None leaves a record; only the failed write shows the
        // slot's number, and only it raises the banner.
        bool recorded, numberShown, banner;
    };
    const Case cases[] = {
        {"a pick that is no picture", Fault::NotAPicture,
         "A kiválasztott fájl nem olvasható képként. Válassz másik képet!", false, false, false},
        {"a store that fails", Fault::StoreFull,
         "A kép tárolása nem sikerült (nincs elég hely vagy nincs kapcsolat). A hely képe nem változott.", false,
         false, false},
        // The file stands, but without its address the slot keeps what it showed, silently.
        {"a URL that cannot be had", Fault::NoUrl, "", false, false, false},
        // The slot shows the page it has the address of; the banner says no record holds it.
        {"a record write that throws", Fault::WriteThrows, "", false, true, true},
    };
    for (const Pages* pages : kBoth)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pages->name) + ": " + c.what);
            Session s(*pages);
            fs::path photo = s.h.makePhoto("scan.jpg", 1200, 1698);
            if (c.fault == Fault::NotAPicture) {
                // The name ends in .jpg on purpose, so the refusal has to come from the contents
                // and not from the extension.
                photo = s.h.dataFolder() / "camera" / "notes.jpg";
                fs::create_directories(photo.parent_path());
                // The temporary stream closes at the end of this statement, so the text is on disk
                // before the picker hands the file over.
                std::ofstream(photo) << "not a picture";
            }
            if (c.fault == Fault::StoreFull) s.h.backend().setStoreFull(true);
            if (c.fault == Fault::WriteThrows)
                s.h.backend().throwOnSet(hb::backend::Path::parse(s.record(3, 6)));
            // Set only after the Session has opened the screen; held earlier, the opening's own
            // reads would wait as well.
            s.h.backend().holdAnswers(c.fault == Fault::NoUrl);
            s.h.photoPicks().answer({photo});
            s.screen().BT_OPEN_GALLERY(6);
            s.h.advance(1.0);
            if (c.fault == Fault::NoUrl) {
                ASSERT_EQ(s.h.backend().held().size(), 1u);  // the store's answer
                s.h.backend().setOnline(false);              // the URL request finds no connection
                s.h.backend().holdAnswers(false);
                // Released only after the connection is gone: the store's good answer starts the
                // URL request, and that is the step that must fail.
                s.h.backend().releaseAll();
            }
            s.h.advance(2.0);
            EXPECT_EQ(s.line(6), c.line);
            EXPECT_EQ(s.h.db(s.record(3, 6)).has_value(), c.recorded);
            EXPECT_EQ(s.id(6), c.numberShown ? "6" : "");
            EXPECT_EQ(s.bannerShown(), c.banner);
            // A job left running would refuse every later tap on this screen with the busy line,
            // so each failure must end it.
            EXPECT_FALSE(s.screen().upload()->running()) << "the next tap is taken";
        }
}

TEST(MediaPagesZoom, OnlyTheLatestZoomOfTheOpeningUnderWayOpensTheViewer) {
    for (const Pages* pages : kBoth) {
        SCOPED_TRACE(pages->name);
        Session s(*pages);
        const auto page = [&](int w, int h) { return "file://" + s.h.makePhoto("page.jpg", w, h).string(); };
        s.h.seed(s.record(3, 1), {{"kep_id", 1}, {"kep_url", page(1200, 1698)}});
        s.h.seed(s.record(3, 2), {{"kep_id", 2}, {"kep_url", page(1698, 1200)}});
        // Two taps whose answers come back the other way round: the later tap's page is the one shown.
        s.h.backend().holdAnswers(true);
        s.screen().zoom(1);
        s.screen().zoom(2);
        // The held requests stand in the order of the taps: index 0 is slot 1's, index 1 is slot
        // 2's.
        ASSERT_EQ(s.h.backend().held().size(), 2u);
        // The later tap is answered first. Going from the higher index to the lower also keeps
        // index 0 pointing at the first tap's request.
        s.h.backend().release(1);
        s.h.backend().release(0);
        s.h.backend().holdAnswers(false);
        s.h.advance(2.0);
        EXPECT_EQ(s.screen().zoomedUrl(), s.h.db(s.record(3, 2))->at("kep_url"));
        // The viewer stands at y 0 when it is open; any other value means it is parked.
        EXPECT_EQ(s.h.node("A_KEP_NAGYITAS_MC").y(), 0);

        // A zoom of horse 3 whose answer comes after horse 4's opening shows nothing.
        s.h.app().media().zoomViewer().BT_NAGYIT_RK_X();
        // Gives the viewer time to leave, so that the check of its position further down starts
        // from a closed viewer.
        s.h.advance(1.0);
        s.h.backend().holdAnswers(true);
        s.screen().zoom(1);
        // Ends holding before horse 4 opens, so that only the zoom request stays behind.
        s.h.backend().holdAnswers(false);
        s.open(4);
        s.h.backend().releaseAll();
        s.h.advance(2.0);
        EXPECT_NE(s.h.node("A_KEP_NAGYITAS_MC").y(), 0);
        // Neither closing the viewer nor the late answer changes this address; it stays that of
        // the last zoom that was accepted.
        EXPECT_EQ(s.screen().zoomedUrl(), s.h.db(s.record(3, 2))->at("kep_url"));
    }
}

TEST(MediaPagesHostile, StoredRecordsShowTheirNumberAsStoredOrTheSlotsAndNeverALoad) {
    const std::string longText(10000, '7');
    struct Case {
        const char* name;
        Json stored;
        // The stored kep_id as text, whatever it holds, or the slot's own number, here 2, when the
        // record has none.
        std::string idShown;
        bool banner;
    };
    const Case cases[] = {
        {"wrong types", {{"idn", "három"}, {"kep_id", "négy"}, {"kep_url", 42}}, "négy", false},
        {"missing keys", {{"idn", 3}}, "2", false},
        {"not an object", "a text where a record belongs", "2", false},
        {"10 000 characters", {{"kep_id", longText}, {"kep_url", ""}}, longText, false},
        {"emoji", {{"kep_id", "🐎✨"}, {"kep_url", "🐎"}}, "🐎✨", false},
        {"path marks", {{"kep_id", "/ . # $ [ ]"}, {"kep_url", "/ . # $ [ ]"}}, "/ . # $ [ ]", false},
        {"numbers that are not numbers", {{"kep_id", "1e999"}, {"kep_url", Json::array({"a"})}}, "1e999", false},
        {"a number too large for a slot", {{"kep_id", 1e308}}, hb::app::numberText(1e308), false},
    };
    for (const Pages* pages : kBoth)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pages->name) + ": " + c.name);
            // Built by hand instead of through Session, whose constructor already opens the
            // screen; the hostile record has to be there before the first opening.
            Harness h;
            h.seed("lovak/adatlap/3", horseRecord(3, "Őszi Villám"));
            h.seed(std::string("lovak/") + pages->folder + "/3/2", c.stored);
            signInAsStaff(h);
            hb::testkit::openSheetOn(h, 3);
            h.advance(1.0);
            (h.app().horseRegister().perHorseMenu().*pages->entry)();
            h.advance(3.0);
            const auto& id = h.node(pages->slot(2) + ".ID_MC.idTX");
            EXPECT_EQ(id.text(), c.idShown);
            // None of the cases holds an address a picture can be loaded from, so the slot may
            // show its number but no page.
            EXPECT_FALSE(h.node(pages->slot(2) + pages->holder).visible());
            EXPECT_EQ(h.node("ERROR_MC").inView(), c.banner);
            // The walk went on past it to the last slot.
            EXPECT_EQ((h.app().media().*pages->counter)(), 1);
            // However long, the number stays in its box, left of the line and the button.
            const auto box = id.stageBounds();
            const auto line = h.node(pages->slot(2) + ".UPLOAD_LINE_TX").stageBounds();
            // The number's right edge may touch the left edge of the line, but not pass it.
            EXPECT_LE(box.x + box.w, line.x);
            EXPECT_EQ(dynamic_cast<hb::ui::TextNode&>(id.raw()).fit(), hb::ui::Fit::ShrinkThenEllipsis);
        }
}

TEST(MediaPagesHostile, AHostileNameIsStoredAsTheSheetShowedIt) {
    const std::string names[] = {std::string(10000, 'n'), "Villám 🐎✨ 中文", "a/b.c#d$e[f]g", "12.5"};
    for (const std::string& name : names) {
        // Shortened so that a failure does not print all 10 000 characters.
        SCOPED_TRACE(name.substr(0, 20));
        Session s(kReport, name);
        s.upload(8, s.h.makePhoto("scan.jpg", 1200, 1698));
        const auto record = s.h.db(s.record(3, 8));
        ASSERT_TRUE(record);
        // Compared as JSON, so the name 12.5 must have stayed a text; stored as a number it would
        // not be equal. The path marks do no harm, since the paths are built from the horse's
        // number and the slot.
        EXPECT_EQ(record->at("nev"), name);
        EXPECT_EQ(record->at("kep_id"), 8);
    }
}

}  // namespace
