// A picture's road from the photo library into a picture slot: the gate's
// permission states, the pick loaded at the slot's size and stored as a JPEG
// at its file path, the record beside it, one upload at a time per screen, a
// job that keeps to the horse and slot of its tap, a store that fails, and
// hostile stored records and names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/accounts.hpp"
#include "app/media/image_records.hpp"
#include "app/media/media.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/common/values.hpp"
#include "app/common/date_stamp.hpp"
#include "app/register/horse_record.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb::testkit::reg;
using hb::device::Permission;
using hb::testkit::Harness;
using Json = nlohmann::json;

// Slots are numbered from 1 and this array from 0. The first two slots have names of their own, so
// the paths cannot be built from the number alone.
const std::string kSlotNames[] = {"image_PROFIL", "image_HEAD", "image_3", "image_4",
                                  "image_5",      "image_6",    "image_7", "image_8"};
// The trailing dot is part of the constant, so names are appended directly.
const std::string kScreen = "A_LO_KEPEK_MC.";

// n must lie between 1 and 8. Slot 3 reads kSlotNames[2] and gives "A_LO_KEPEK_MC.image_3".
std::string slotPath(int n) { return kScreen + kSlotNames[n - 1]; }

// An upload copies idn and nev into the picture's record, so these two are what the tests compare
// later.
Json horseRecord(double idn, const std::string& name) {
    hb::app::horse_register::HorseRecord r;
    r.idn = idn;
    r.nev = name;
    r.szuletesi_ev = "2016";
    r.fajta = "Holsteini";
    return r.toJson();
}

// A file that cannot be opened gives an empty vector, so two missing files would compare equal.
// Tests therefore also check that the file or its record exists.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An administrator on the pictures screen of horse 3; horse 4 waits.
struct Session {
    Harness h;
    // Both horses are seeded before the sign-in, so a test can move to horse 4 without further
    // setup. The constructor ends with the pictures of horse 3 open and two seconds passed on the
    // harness clock.
    explicit Session(const std::string& name3 = "Őszi Villám") {
        h.seed("lovak/adatlap/3", horseRecord(3, name3));
        h.seed("lovak/adatlap/4", horseRecord(4, "Csillag"));
        signInAsStaff(h);
        h.photoLibrary().setPermission(Permission::Authorised);  // granted at an earlier start
        openPictures(3);
    }
    // May be called again at any time. Each call goes through the sheet and the menu and so counts
    // as a new opening, which gives the slots a new ticket and makes the screen read the picture
    // records again.
    void openPictures(double horse) {
        hb::testkit::openSheetOn(h, horse);
        h.advance(1.0);
        h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
        h.advance(1.0);
    }
    hb::app::media::PicturesScreen& screen() { return h.app().media().pictures(); }
    // The user picks `photo` for slot n (the slot's upload button, the gate, the picker).
    void upload(int slot, const fs::path& photo) {
        // The answer is queued before the tap, because the picker takes it when it is asked. One
        // answer serves one pick, so an answer left unused waits for the next one.
        h.photoPicks().answer({photo});
        screen().BT_OPEN_GALLERY(slot);
        h.advance(2.0);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    // The date stamp of the harness's calendar now (it starts at 2021-04-01 9:05:07, UTC+1).
    std::string stampNow() {
        // 1617264307 is 8:05:07 UTC on that day. The offset counts minutes west of UTC, so -60
        // moves it one hour forward to 9:05:07. h.now() adds the seconds passed since the start,
        // with the fraction dropped.
        return hb::app::dateStamp(hb::loop::civilTime(1617264307 + static_cast<std::int64_t>(h.now()), -60));
    }
    // Takes a store path such as "profil/3/fej.jpg" and points at the file on disk, so tests can
    // check what was written without asking the backend, whose answers may be held back.
    fs::path storedFile(const std::string& path) { return h.dataFolder() / "backend" / "files" / path; }
    // The app's error banner, separate from the message line each slot has in UPLOAD_LINE_TX.
    // Tests check both to see where a failure is told.
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
    // Counts how often the picker was asked, so a cancelled pick counts too. The cast is needed
    // because the harness gives out its picker through a non-const method.
    std::size_t picks() const { return const_cast<Harness&>(h).photoPicks().asks().size(); }
};

TEST(MediaUpload, APickedPhotoIsStoredAtTheSlotsSizeAndPathAndRecorded) {
    struct Case {
        const char* name;
        int slot;
        int width, height;  // the camera's
        int storedW, storedH;
        const char* file;
    };
    // The photo is scaled to fit 1500 x 1125 with its proportions kept. 4000 x 3000 takes the
    // factor 0.375 and fills the box. 3000 x 4000 is limited by its height: 1125 / 4000 = 0.28125,
    // and 3000 times that is 843.75, rounded to 844. 800 x 600 is enlarged by 1.875.
    const Case cases[] = {
        {"landscape into the profile slot", 1, 4000, 3000, 1500, 1125, "profil/3/profil.jpg"},
        {"portrait into the head slot", 2, 3000, 4000, 844, 1125, "profil/3/fej.jpg"},
        {"a small photo fills the size too", 5, 800, 600, 1500, 1125, "profil/3/img_5.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const fs::path photo = s.h.makePhoto("camera.jpg", c.width, c.height, 0x5a7d3c);
        // Every step answers on the next turns, so the upload completes at the tap's second.
        const std::string datum = s.stampNow();
        s.upload(c.slot, photo);

        // Stops the test before asks()[0] is read from an empty list.
        ASSERT_EQ(s.picks(), 1u);
        EXPECT_EQ(s.h.photoPicks().asks()[0].minCount, 1);
        EXPECT_EQ(s.h.photoPicks().asks()[0].maxCount, 1);
        // The stored file is the photo read at the slot's size and encoded at quality 90.
        const auto stored = bytesOf(s.storedFile(c.file));
        ASSERT_FALSE(stored.empty());
        const auto size = s.h.codec().pictureSize(stored);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.storedW);
        EXPECT_EQ(size->height, c.storedH);
        const auto read = hb::qt::readPhotoFitting(s.h.codec(), bytesOf(photo), 1500, 1125);
        ASSERT_TRUE(read);
        // The expected bytes are made here with the same reader and encoder. A different box,
        // quality or scaling in the upload would change them, even where the picture size stayed
        // the same.
        EXPECT_EQ(stored, s.h.codec().encodeJpeg(*read, 90));

        // The record, keys in order, with the URL the store hands out for the file.
        const auto record = s.h.db("lovak/profilkep/3/" + std::to_string(c.slot));
        ASSERT_TRUE(record);
        const std::string url = (*record)["kep_url"].get<std::string>();
        // The URL is made by the store, so it is taken from the record and then checked against
        // the store below. Comparing the whole object also catches a missing or an extra key.
        EXPECT_EQ(*record, (Json{{"idn", 3}, {"kep_url", url}, {"datum", datum}, {"nev", "Őszi Villám"}}));
        EXPECT_NE(url.find("profil/3/"), std::string::npos);
        std::optional<std::string> latest;
        s.h.backend().files().downloadUrl(hb::backend::Path::parseFile(c.file),
                                          [&](std::optional<std::string> u) { latest = u; });
        // The callback writes to a local variable, so the answer must arrive before the scope
        // ends. If it did not come, latest would stay empty and the comparison would fail.
        s.h.settle();
        EXPECT_EQ(latest, url);
        // The slot shows the date and the picture, fitted to 450 units high.
        EXPECT_EQ(s.text(slotPath(c.slot) + ".kep_upload_dateTX"), datum);
        // Despite its name, this follows the slot just uploaded: slots 2 and 5 are expected to set
        // it as well.
        EXPECT_EQ(s.screen().image_url_profil(), url);
        EXPECT_TRUE(s.h.node(slotPath(c.slot) + ".IMAGE_HOLDER_MC.IMAGE").visible());
        const auto& picture =
            dynamic_cast<hb::ui::BitmapNode&>(s.h.node(slotPath(c.slot) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
        EXPECT_EQ(picture.box().h, 450);
        // The width is rounded down: the portrait gives 450 * 844 / 1125 = 337.6, so 337, and the
        // other two give 600.
        EXPECT_EQ(picture.box().w, std::floor(450.0 * c.storedW / c.storedH));
        EXPECT_EQ(s.text(slotPath(c.slot) + ".UPLOAD_LINE_TX"), "");
        EXPECT_FALSE(s.bannerShown());
    }
}

// The upload helper calls the handler directly. This test drags and taps like a user, so it also
// covers the link from the tap area to the handler.
TEST(MediaUpload, TheButtonsTapAreaStartsTheUploadAndTheRecordIsReadAgainAtTheNextOpening) {
    Session s;
    s.h.photoPicks().answer({s.h.makePhoto("camera.jpg", 4000, 3000)});
    // Two drags bring the profile slot's button up from under the footer.
    s.h.drag(360, 1000, 360, 300);
    s.h.advance(0.6);
    s.h.drag(360, 1000, 360, 700);
    s.h.advance(0.6);
    s.h.tap(slotPath(1) + ".BT_OPEN_GALLERY.L_BT");
    s.h.advance(2.0);
    ASSERT_TRUE(s.h.db("lovak/profilkep/3/1"));

    // Horse 4 has no picture records, so its opening must clear the slot. When horse 3 comes back,
    // its picture can then only come from the stored record and not from what the screen still
    // held.
    s.openPictures(4);
    EXPECT_FALSE(s.h.node(slotPath(1) + ".IMAGE_HOLDER_MC.IMAGE").visible());
    s.openPictures(3);
    s.h.advance(1.0);
    EXPECT_TRUE(s.h.node(slotPath(1) + ".IMAGE_HOLDER_MC.IMAGE").visible());
    EXPECT_EQ(s.text(slotPath(1) + ".kep_upload_dateTX"), s.h.db("lovak/profilkep/3/1")->at("datum"));
    // The video title card follows the profile picture.
    EXPECT_TRUE(s.h.node(kScreen + "MAKE_VIDEO_FRAME_MC.VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE").visible());
}

TEST(MediaUpload, OnlySlotOnesUploadFeedsTheVideoCardAndAReopeningStopsAtTheFirstEmptySlot) {
    Session s;
    const std::string card = kScreen + "MAKE_VIDEO_FRAME_MC.VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE";
    // Slot 5 goes first, while the card is still empty. After an upload to slot 1 the card would
    // be visible either way and the check would prove nothing.
    s.upload(5, s.h.makePhoto("five.jpg", 800, 600));
    EXPECT_TRUE(s.h.node(slotPath(5) + ".IMAGE_HOLDER_MC.IMAGE").visible()) << "shown at once";
    EXPECT_FALSE(s.h.node(card).visible());
    s.upload(1, s.h.makePhoto("one.jpg", 800, 600));
    EXPECT_TRUE(s.h.node(card).visible());
    // Opened again: slot 1 comes back; slot 5 waits until slots 2 to 4 hold pictures.
    s.openPictures(3);
    s.h.advance(2.0);
    EXPECT_TRUE(s.h.node(slotPath(1) + ".IMAGE_HOLDER_MC.IMAGE").visible());
    EXPECT_FALSE(s.h.node(slotPath(5) + ".IMAGE_HOLDER_MC.IMAGE").visible());
    // The date stays away together with the picture: the reading stops at slot 2, so the record of
    // slot 5 is not reached although it is stored.
    EXPECT_EQ(s.text(slotPath(5) + ".kep_upload_dateTX"), "");
}

TEST(MediaUpload, TheGateOpensThePickerOnlyWhenAuthorised) {
    struct Case {
        const char* name;
        bool available;
        Permission status;
        // Both counts are totals since the session began, so an authorised library goes from 1 to
        // 2.
        std::size_t picksAtFirstTap;
        std::size_t picksAtSecondTap;  // after the user's answer to a request
    };
    // A tap that has to ask for permission is spent on the asking and opens no picker. The picker
    // opens at the next tap, once the permission has been given. The refused states do not get
    // past the gate on either tap.
    const Case cases[] = {
        {"authorised", true, Permission::Authorised, 1, 2},
        {"not determined: asked, the next tap picks", true, Permission::NotDetermined, 0, 1},
        {"should explain: asked, the next tap picks", true, Permission::ShouldExplain, 0, 1},
        {"denied", true, Permission::Denied, 0, 0},
        {"unknown", true, Permission::Unknown, 0, 0},
        {"restricted", true, Permission::Restricted, 0, 0},
        {"no photo library", false, Permission::Authorised, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        auto& library = s.h.photoLibrary();
        library.setAvailable(c.available);
        library.setPermission(c.status);
        // One cancel for each pick that may come. The picker then closes without a choice, so the
        // number of asks is the one thing that differs between the cases.
        s.h.photoPicks().cancel();
        s.h.photoPicks().cancel();
        s.screen().BT_OPEN_GALLERY(3);
        // The cancelled job must end before the second tap, or that tap would be refused because
        // an upload is still running.
        s.h.advance(0.5);
        EXPECT_EQ(s.picks(), c.picksAtFirstTap);
        s.screen().BT_OPEN_GALLERY(3);
        s.h.advance(0.5);
        EXPECT_EQ(s.picks(), c.picksAtSecondTap);
        // Nothing shown, nothing stored, whatever the gate did.
        EXPECT_EQ(s.text(slotPath(3) + ".UPLOAD_LINE_TX"), "");
        EXPECT_FALSE(s.h.db("lovak/profilkep/3/3"));
        EXPECT_FALSE(s.bannerShown());
    }
}

TEST(MediaUpload, WithNoScreenOpenedForThePickerTheGateOpensNoPicker) {
    Harness h;
    h.seed("lovak/adatlap/3", horseRecord(3, "Őszi Villám"));
    signInAsStaff(h);
    h.photoLibrary().setPermission(Permission::Authorised);
    hb::testkit::openSheetOn(h, 3);
    h.advance(1.0);
    // The screen shown on horse 3 as a non-administrator's opening shows it: no picker flag set.
    auto& media = h.app().media();
    // Going around the menu leaves out the step that points the picker at this screen. The user is
    // an administrator and the library is authorised, so the missing flag is what holds the gate
    // shut.
    media.openFor(hb::app::media::MediaScreen::Pictures, false, hb::app::HorseNumber::fromStored(3.0), {});
    h.advance(1.0);
    ASSERT_FALSE(media.menu_open_profilkep());
    // The first tap does not use this answer up. The tap after the menu's opening takes it, which
    // is why no second photo is queued.
    h.photoPicks().answer({h.makePhoto("camera.jpg", 800, 600)});
    media.pictures().BT_OPEN_GALLERY(3);
    h.advance(2.0);
    EXPECT_TRUE(h.photoPicks().asks().empty());
    EXPECT_FALSE(h.db("lovak/profilkep/3/3"));
    // The administrator's opening points the picker at the screen: the next tap picks.
    h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
    h.advance(1.0);
    media.pictures().BT_OPEN_GALLERY(3);
    h.advance(2.0);
    // Exactly one ask in total also shows that the earlier tap did not reach the picker late.
    EXPECT_EQ(h.photoPicks().asks().size(), 1u);
    EXPECT_TRUE(h.db("lovak/profilkep/3/3"));
}

TEST(MediaUpload, OnlyAnAdministratorsTapUploads) {
    Harness h;
    h.seed("lovak/adatlap/3", horseRecord(3, "Őszi Villám"));
    signInAsStaff(h, false);
    hb::testkit::openSheetOn(h, 3);
    h.advance(1.0);
    // The photo is queued so that a picker opened by mistake would have something to store, and
    // both checks below would then fail.
    h.photoPicks().answer({h.makePhoto("camera.jpg", 800, 600)});
    h.app().media().pictures().BT_OPEN_GALLERY(3);
    h.advance(2.0);
    EXPECT_TRUE(h.photoPicks().asks().empty());
    EXPECT_FALSE(h.db("lovak/profilkep/3/3"));
}

TEST(MediaUpload, ACancelledPickChangesNothing) {
    Session s;
    s.upload(4, s.h.makePhoto("first.jpg", 800, 600));
    const auto before = s.h.db("lovak/profilkep/3/4");
    ASSERT_TRUE(before);
    s.h.photoPicks().cancel();
    s.screen().BT_OPEN_GALLERY(4);
    s.h.advance(2.0);
    // Compares the whole record, so a changed URL, date or name would all show.
    EXPECT_EQ(s.h.db("lovak/profilkep/3/4"), before);
    EXPECT_EQ(s.text(slotPath(4) + ".kep_upload_dateTX"), before->at("datum"));
    // The job ended: the next tap opens the picker again.
    s.upload(4, s.h.makePhoto("second.jpg", 600, 800));
    // The first upload, the cancelled pick and the second upload.
    EXPECT_EQ(s.picks(), 3u);
}

// A slot has one fixed file path, so the second picture overwrites the first. The new URL is what
// tells the two apart for anyone who holds the old address.
TEST(MediaUpload, AReuploadReplacesTheFileAndGivesANewUrl) {
    Session s;
    s.upload(3, s.h.makePhoto("first.jpg", 800, 600, 0x112233));
    const std::string first = s.h.db("lovak/profilkep/3/3")->at("kep_url");
    const auto firstBytes = bytesOf(s.storedFile("profil/3/img_3.jpg"));
    s.upload(3, s.h.makePhoto("second.jpg", 600, 800, 0xddeeff));
    const std::string second = s.h.db("lovak/profilkep/3/3")->at("kep_url");
    EXPECT_NE(first, second);
    // The photos differ in colour and in shape, so equal bytes would mean that the file was not
    // replaced.
    EXPECT_NE(bytesOf(s.storedFile("profil/3/img_3.jpg")), firstBytes);
    const auto& picture = dynamic_cast<hb::ui::BitmapNode&>(s.h.node(slotPath(3) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
    // 450 * 600 / 800 = 337.5, rounded down to 337. The old landscape picture would be 600 wide,
    // so this also shows that the slot changed its picture.
    EXPECT_EQ(picture.box().w, std::floor(450.0 * 600 / 800));
}

TEST(MediaUpload, ASecondTapWhileAnUploadRunsIsRefusedAndTheFirstKeepsToItsSlot) {
    Session s;
    // Holding the answer stops the first job after its pick and before its record, which leaves
    // time for the second tap.
    s.h.backend().holdAnswers(true);  // the store's answers wait
    s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 4000, 3000)});
    // Stays in the queue while the second tap is refused, and is taken by the retry on slot 5 at
    // the end.
    s.h.photoPicks().answer({s.h.makePhoto("second.jpg", 800, 600)});
    s.screen().BT_OPEN_GALLERY(3);
    s.h.advance(1.0);
    ASSERT_EQ(s.picks(), 1u);
    s.screen().BT_OPEN_GALLERY(5);
    s.h.advance(1.0);
    EXPECT_EQ(s.picks(), 1u) << "no second picker";
    EXPECT_EQ(s.text(slotPath(5) + ".UPLOAD_LINE_TX"),
              "Egy kép feltöltése még folyamatban van. Várd meg, amíg elkészül!");
    // Holding is switched off before the release, so the requests that follow the stored file, for
    // its URL and its record, are answered at once instead of being held in turn.
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(2.0);
    EXPECT_TRUE(s.h.db("lovak/profilkep/3/3"));
    EXPECT_FALSE(s.h.db("lovak/profilkep/3/5"));
    // Checks the file as well as the record, because the file is stored first and could be there
    // without one.
    EXPECT_FALSE(fs::exists(s.storedFile("profil/3/img_5.jpg")));
    EXPECT_EQ(s.text(slotPath(3) + ".kep_upload_dateTX"), s.h.db("lovak/profilkep/3/3")->at("datum"));
    EXPECT_EQ(s.text(slotPath(5) + ".kep_upload_dateTX"), "");
    // Once it ended, the refused slot takes an upload.
    s.screen().BT_OPEN_GALLERY(5);
    s.h.advance(2.0);
    EXPECT_TRUE(s.h.db("lovak/profilkep/3/5"));
    EXPECT_EQ(s.text(slotPath(5) + ".UPLOAD_LINE_TX"), "");
}

TEST(MediaUpload, AnUploadThatEndsAfterAnotherOpeningIsRecordedForItsOwnHorseAndNotShown) {
    Session s;
    s.h.backend().holdAnswers(true);
    s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 4000, 3000)});
    s.screen().BT_OPEN_GALLERY(3);
    s.h.advance(1.0);
    // The one held answer is the store's, so horse 3's upload is known to be under way before the
    // staff move on.
    ASSERT_EQ(s.h.backend().held().size(), 1u);
    // Meanwhile the staff step to horse 4 and open its pictures.
    s.h.backend().holdAnswers(false);
    s.openPictures(4);
    // Makes sure horse 4 is on the screen before the late answer comes; otherwise the checks for
    // an empty slot would prove nothing.
    ASSERT_EQ(s.text(slotPath(1) + ".lo_nevTX"), "Csillag");
    s.h.backend().releaseAll();
    s.h.advance(2.0);
    const auto record = s.h.db("lovak/profilkep/3/3");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("idn"), 3);
    EXPECT_EQ(record->at("nev"), "Őszi Villám");
    EXPECT_TRUE(fs::exists(s.storedFile("profil/3/img_3.jpg")));
    EXPECT_FALSE(s.h.db("lovak/profilkep/4/3"));
    EXPECT_FALSE(s.h.node(slotPath(3) + ".IMAGE_HOLDER_MC.IMAGE").visible());
    EXPECT_EQ(s.text(slotPath(3) + ".kep_upload_dateTX"), "");
    // The opening sets this to the text "null". A late upload that was shown here would have put
    // its URL in its place.
    EXPECT_EQ(s.screen().image_url_profil(), "null");
}

// Each opening gives a slot a ticket, and load drops a picture whose ticket is not the current
// one. The horse number alone would not do, because the same horse can be opened again while an
// older picture is still loading.
TEST(MediaUpload, ASlotDropsAPictureOfAnEarlierOpeningOrAnotherHorse) {
    struct Case {
        const char* what;
        double reopenOn;
        bool earlierTicket;
        bool shows;
    };
    // The last case takes the same steps with the current ticket and does show the picture. It
    // proves that the photo can be loaded, so the other two stay empty because of their ticket.
    const Case cases[] = {
        {"the same horse opened again", 3, true, false},
        {"another horse opened", 4, true, false},
        {"the opening's own picture", 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        const std::string photo = "file://" + s.h.makePhoto("late.jpg", 800, 600).string();
        // Must be read before the reopening, which replaces it.
        const auto earlier = s.screen().slotPicture(3).opening();
        s.openPictures(c.reopenOn);
        auto& slot = s.screen().slotPicture(3);
        slot.load(photo, c.earlierTicket ? earlier : slot.opening());
        s.h.advance(2.0);
        EXPECT_EQ(s.h.node(slotPath(3) + ".IMAGE_HOLDER_MC.IMAGE").visible(), c.shows);
    }
}

TEST(MediaUpload, AStoreThatFailsIsToldOnTheSlotAndNothingIsWritten) {
    // Slot 6 holds a picture before the store fails and slot 7 does not, so the test covers both
    // keeping an old picture and leaving an empty slot empty.
    Session s;
    s.upload(6, s.h.makePhoto("first.jpg", 800, 600, 0x112233));
    const auto before = s.h.db("lovak/profilkep/3/6");
    const auto beforeBytes = bytesOf(s.storedFile("profil/3/img_6.jpg"));
    ASSERT_TRUE(before);

    s.h.backend().setStoreFull(true);
    s.upload(6, s.h.makePhoto("second.jpg", 4000, 3000, 0xddeeff));
    // This upload gets as far as the store's failure, which shows that the failed job on slot 6
    // ended and no longer blocks the screen.
    s.upload(7, s.h.makePhoto("third.jpg", 4000, 3000));
    EXPECT_EQ(s.text(slotPath(6) + ".UPLOAD_LINE_TX"),
              "A kép tárolása nem sikerült (nincs elég hely vagy nincs kapcsolat). A hely képe nem változott.");
    EXPECT_EQ(s.text(slotPath(7) + ".UPLOAD_LINE_TX"), s.text(slotPath(6) + ".UPLOAD_LINE_TX"));
    EXPECT_EQ(s.h.db("lovak/profilkep/3/6"), before);
    EXPECT_FALSE(s.h.db("lovak/profilkep/3/7"));
    // The old bytes must still be there: a failed write to the same path may not damage the file
    // that the unchanged record points to.
    EXPECT_EQ(bytesOf(s.storedFile("profil/3/img_6.jpg")), beforeBytes);
    EXPECT_FALSE(fs::exists(s.storedFile("profil/3/img_7.jpg")));
    EXPECT_EQ(s.text(slotPath(6) + ".kep_upload_dateTX"), before->at("datum"));
    EXPECT_FALSE(s.h.node(slotPath(7) + ".IMAGE_HOLDER_MC.IMAGE").visible());

    // With room again the same slot takes the upload, and the line goes.
    s.h.backend().setStoreFull(false);
    s.upload(7, s.h.makePhoto("fourth.jpg", 800, 600));
    EXPECT_TRUE(s.h.db("lovak/profilkep/3/7"));
    EXPECT_EQ(s.text(slotPath(7) + ".UPLOAD_LINE_TX"), "");
}

TEST(MediaUpload, APickThatIsNoPictureIsToldAndAFailedUrlRaisesTheBanner) {
    Session s;
    const fs::path notAPicture = s.h.dataFolder() / "camera" / "notes.jpg";
    fs::create_directories(notAPicture.parent_path());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the pick reads it. Its name ends in .jpg, so the refusal has to come from reading the
    // content.
    std::ofstream(notAPicture) << "not a picture";
    s.upload(8, notAPicture);
    EXPECT_EQ(s.text(slotPath(8) + ".UPLOAD_LINE_TX"),
              "A kiválasztott fájl nem olvasható képként. Válassz másik képet!");
    EXPECT_FALSE(s.h.db("lovak/profilkep/3/8"));
    EXPECT_FALSE(s.bannerShown());

    // Stored, but its URL cannot be had: the banner, and no record.
    s.h.backend().holdAnswers(true);
    s.h.photoPicks().answer({s.h.makePhoto("camera.jpg", 800, 600)});
    s.screen().BT_OPEN_GALLERY(8);
    s.h.advance(1.0);
    ASSERT_EQ(s.h.backend().held().size(), 1u);  // the store's answer
    // Has to come after the file is stored and before its answer is released. Going offline
    // earlier would make the store itself fail, which is told on the slot's line and not by the
    // banner.
    s.h.backend().setOnline(false);              // the URL request finds no connection
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_TRUE(s.bannerShown());
    EXPECT_FALSE(s.h.db("lovak/profilkep/3/8"));
    EXPECT_FALSE(s.h.node(slotPath(8) + ".IMAGE_HOLDER_MC.IMAGE").visible());
}

TEST(MediaUpload, HostileRecordsAndNamesEndInTheValueAsStoredOrNothing) {
    const std::string longText(10000, 'x');
    const std::string emoji = "Villám 🐎✨ 中文";
    const std::string marks = "/ . # $ [ ]";
    struct Case {
        const char* name;
        Json stored;
        std::string dateShown;
        bool pictureShown;
        bool banner;  // an address that cannot be loaded
    };
    // A date that is not text is shown as text: false as "false", 1e308 through numberText. An
    // address that is a number or a list counts as no address and raises no banner. The path marks
    // are text, so they are tried as an address, and that failure raises the banner.
    const Case cases[] = {
        {"wrong types", {{"idn", "három"}, {"kep_url", 42}, {"datum", false}, {"nev", Json::object()}},
         "false", false, false},
        {"missing keys", Json::object(), "", false, false},
        {"not an object", "a text where a record belongs", "", false, false},
        {"10 000 characters", {{"kep_url", ""}, {"datum", longText}}, longText, false, false},
        {"emoji", {{"kep_url", ""}, {"datum", emoji}}, emoji, false, false},
        {"path marks", {{"kep_url", marks}, {"datum", marks}}, marks, false, true},
        {"numbers that are not numbers", {{"idn", "1e999"}, {"kep_url", ""}, {"datum", 1e308}},
         hb::app::numberText(1e308), false, false},
        {"a list where the address belongs", {{"kep_url", Json::array({"a"})}, {"datum", "d"}}, "d", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // The session has already opened horse 3 and read its slots, so the record is seen at the
        // opening that follows.
        s.h.seed("lovak/profilkep/3/1", c.stored);
        s.openPictures(3);
        s.h.advance(1.0);
        EXPECT_EQ(s.text(slotPath(1) + ".kep_upload_dateTX"), c.dateShown);
        EXPECT_EQ(s.h.node(slotPath(1) + ".IMAGE_HOLDER_MC.IMAGE").visible(), c.pictureShown);
        EXPECT_EQ(s.bannerShown(), c.banner);
        // Its box holds it, however long it is.
        const auto box = s.h.node(slotPath(1) + ".kep_upload_dateTX").stageBounds();
        const auto card = s.h.node(slotPath(1) + ".CARD").stageBounds();
        // Compares the right edges of the date's box and its card. The half unit allows for
        // rounding in the layout.
        EXPECT_LE(box.x + box.w, card.x + card.w + 0.5);
    }
}

// The name goes into the record as a value and takes no part in a path. The file is named from the
// horse number and the slot, so all three names end at profil/3/img_3.jpg and the marks in the
// last one need no replacing.
TEST(MediaUpload, AHostileNameIsStoredAsTyped) {
    const std::string names[] = {std::string(10000, 'n'), "Villám 🐎✨", "a/b.c#d$e[f]g"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 20));
        Session s(name);
        s.upload(3, s.h.makePhoto("camera.jpg", 800, 600));
        const auto record = s.h.db("lovak/profilkep/3/3");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->at("nev"), name);
        EXPECT_EQ(record->at("idn"), 3);
        EXPECT_TRUE(fs::exists(s.storedFile("profil/3/img_3.jpg")));
    }
}

}  // namespace
