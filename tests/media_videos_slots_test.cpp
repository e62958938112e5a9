// The videos screen's six slots: the record each save writes in its fixed
// form, the walk that stops at the first missing slot and the slots it did
// not reach that are never written, covers shown only for a stored address,
// links opened only as absolute web addresses, hostile typed and stored
// values, the administrator's right at every write, and late answers of an
// earlier opening dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/values.hpp"
#include "app/media/video_cover_record.hpp"
#include "app/media/video_texts.hpp"
#include "tests/media_videos_session.hpp"

namespace {

using namespace hb::testkit::videos;
using hb::app::media::VideoCoverRecord;
using Json = nlohmann::json;

// Same text as the name VideosSession gives horse 3 by default. Records from stored() carry "Régi
// név" instead, so finding this name in lo_nev proves that a save took it from the open horse.
const std::string kName = "Őszi Villám";

// Slot n's record for horse 3. Date, title and link all carry n, so a value landing in the wrong
// slot shows up: stored(2) is titled "Díjugratás 2" and dated "2021.3.2. 18:4:2". The default
// cover is the text "null", not a JSON null.
Json stored(int n, const std::string& cover = "null") {
    return {{"idn", 3},
            {"kep_url", cover},
            {"datum", "2021.3." + std::to_string(n) + ". 18:4:2"},
            {"lo_nev", "Régi név"},
            {"video_cim", "Díjugratás " + std::to_string(n)},
            {"video_url", "https://video.example/" + std::to_string(n)}};
}

// Takes ordered_json because a plain nlohmann::json sorts its keys, which would hide the order
// they were written in.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
    std::vector<std::string> out;
    for (const auto& item : j.items()) out.push_back(item.key());
    return out;
}

// The six keys, each of its type: the form every writer leaves.
void expectFixedForm(const std::optional<Json>& record) {
    // A failed ASSERT here leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->is_object());
    // The count rules out extra keys, and at() throws for an absent one, so together they pin down
    // exactly these six.
    EXPECT_EQ(record->size(), 6u);
    EXPECT_TRUE(record->at("idn").is_number_integer());
    for (const char* key : {"kep_url", "datum", "lo_nev", "video_cim", "video_url"})
        EXPECT_TRUE(record->at(key).is_string()) << key;
}

// Checks the record type and the file path on their own, without a screen. The later tests rely on
// these conversions when they compare what is shown and saved.
TEST(VideoCoverRecords, WriteSixKeysInTheirOrderAndReadHostileValuesAsTheyCome) {
    VideoCoverRecord r;
    r.idn = 37;
    r.video_cim = "Díjugratás";
    const auto j = r.toJson();
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"idn", "kep_url", "datum", "lo_nev", "video_cim", "video_url"}));
    EXPECT_TRUE(j["idn"].is_number_integer());
    EXPECT_EQ(j["kep_url"], "null") << "a fresh slot has no cover";
    EXPECT_EQ(j["datum"], "");

    const std::string longText(10000, 'v');
    struct Case {
        const char* name;
        Json stored;
        std::string cover, title;
        bool hasCover;
    };
    // An absent kep_url reads as the text "null" while a stored empty one stays empty, and neither
    // counts as a cover. Other types become their JSON text: 12 gives "12", the list gives ["a"].
    // The lone byte FF is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD.
    const Case cases[] = {
        {"missing keys", Json::object(), "null", "", false},
        {"not an object", Json::array({1, 2}), "null", "", false},
        {"an empty cover", {{"kep_url", ""}, {"video_cim", "t"}}, "", "t", false},
        {"a number and a list", {{"kep_url", 12}, {"video_cim", Json::array({"a"})}}, "12", "[\"a\"]", true},
        {"10 000 characters", {{"kep_url", longText}, {"video_cim", longText}}, longText, longText, true},
        {"emoji and marks", {{"kep_url", "🐎 / . # $ [ ]"}, {"video_cim", "🐎✨"}}, "🐎 / . # $ [ ]", "🐎✨", true},
        {"invalid UTF-8", {{"video_cim", std::string("a\xff" "b")}}, "null", "a\xEF\xBF\xBD" "b", false},
        {"numbers that are not numbers", {{"idn", "1e999"}, {"video_cim", 1e308}}, "null", hb::app::numberText(1e308), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VideoCoverRecord read = VideoCoverRecord::fromJson(c.stored);
        EXPECT_EQ(read.kep_url, c.cover);
        EXPECT_EQ(read.video_cim, c.title);
        EXPECT_EQ(read.hasCover(), c.hasCover);
    }

    EXPECT_EQ(hb::app::media::videoCoverFile(37, 2).str(), "borito/37/2.JPG");
    // 0 and 7 lie just outside the valid slots 1 to 6. A bad slot throws instead of yielding a
    // path, so no file can land beside the six.
    for (int slot : {0, 7, -1}) EXPECT_THROW(hb::app::media::videoCoverFile(37, slot), hb::backend::PathError) << slot;
    // A horse number with a fraction is refused the same way.
    EXPECT_THROW(hb::app::media::videoCoverFile(1.5, 1), hb::backend::PathError);
}

// Each case seeds slot 1, opens the screen, types and saves, then compares the whole record.
// Typing appends, so "régi" is expected back as "régi – Budapest".
TEST(VideoSlots, ASaveWritesTheSlotAsShownAndKeepsTheCoverItWasReadWith) {
    struct Case {
        const char* name;
        std::optional<Json> before;  // slot 1 as stored
        std::string cover, datum;    // what the save keeps
        std::string titleBefore, link;
        bool banner;  // the stored cover cannot be fetched
    };
    // Whatever the old record lacks is filled in by the save: "null" for the cover, empty text for
    // the rest. An empty cover stays empty and is not turned into "null". With nothing stored, the
    // walk stops at slot 1 itself, which still counts as read and may be saved.
    const Case cases[] = {
        {"a stored cover", stored(1, "hbstore://borito/3/1.JPG?token=7"), "hbstore://borito/3/1.JPG?token=7",
         "2021.3.1. 18:4:2", "Díjugratás 1", "https://video.example/1", true},
        {"a slot saved before any cover", stored(1), "null", "2021.3.1. 18:4:2", "Díjugratás 1",
         "https://video.example/1", false},
        {"a record without its cover key", Json{{"video_cim", "régi"}}, "null", "", "régi", "", false},
        {"an empty cover", Json{{"kep_url", ""}, {"datum", ""}}, "", "", "", "", false},
        {"an empty slot", std::nullopt, "null", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A session per case, so that no record or banner of one case reaches the next.
        VideosSession s;
        if (c.before) s.h.seed(recordOf(3, 1), *c.before);
        s.openVideos(3);
        // Asserted because the title expected after the save is built on this text.
        ASSERT_EQ(s.text(titleOf(1)), c.titleBefore);
        s.typeInto(titleOf(1), " – Budapest");
        s.save(1);
        const auto record = s.h.db(recordOf(3, 1));
        expectFixedForm(record);
        EXPECT_EQ(*record, (Json{{"idn", 3},
                                 {"kep_url", c.cover},
                                 {"datum", c.datum},
                                 {"lo_nev", kName},
                                 {"video_cim", c.titleBefore + " – Budapest"},
                                 {"video_url", c.link}}));
        EXPECT_EQ(s.text(lineOf(1)), "");
        // The banner was raised while opening, by the cover that could not be fetched; the save
        // neither raises nor clears it.
        EXPECT_EQ(s.bannerShown(), c.banner);
    }
}

TEST(VideoSlots, ASaveKeepsACoverStoredSinceTheSlotWasRead) {
    // An upload of an earlier opening that ends after this one read the slot
    // stores its cover; a save of the titles here must not put the old one back.
    VideosSession s;
    s.h.seed(recordOf(3, 1), stored(1, "hbstore://borito/3/1.JPG?token=old"));
    s.openVideos(3);
    // A copy: the store changes only when it is seeded again below, after the screen has read the
    // old cover.
    Json later = *s.h.db(recordOf(3, 1));
    later["kep_url"] = "hbstore://borito/3/1.JPG?token=new";
    // The date moves with the cover, since both must survive the save together.
    later["datum"] = "2026.12.28. 13:11:8";
    s.h.seed(recordOf(3, 1), later);
    s.typeInto(titleOf(1), " – Budapest");
    s.save(1);
    const auto record = s.h.db(recordOf(3, 1));
    expectFixedForm(record);
    EXPECT_EQ(record->at("kep_url"), "hbstore://borito/3/1.JPG?token=new");
    EXPECT_EQ(record->at("datum"), "2026.12.28. 13:11:8");
    // The saved record joins two sources: title from the screen, cover and date from the store at
    // the time of the save.
    EXPECT_EQ(record->at("video_cim"), "Díjugratás 1 – Budapest");
}

TEST(VideoSlots, TheWalkStopsAtTheFirstMissingSlotAndASlotItDidNotReachIsNeverWritten) {
    VideosSession s;
    // Slot 3 is left out to make the gap; slot 4 holds a record that the walk must not reach.
    for (int n : {1, 2, 4}) s.h.seed(recordOf(3, n), stored(n));
    s.openVideos(3);
    EXPECT_EQ(s.text(titleOf(1)), "Díjugratás 1");
    EXPECT_EQ(s.text(titleOf(2)), "Díjugratás 2");
    EXPECT_EQ(s.text(titleOf(4)), "") << "after the gap nothing is shown";
    // After a stop the counter stands on the missing slot; after a full walk it is back at 1.
    EXPECT_EQ(s.h.app().media().load_video_b_image_num(), 3);
    EXPECT_FALSE(s.bannerShown());

    // Slot 4 holds a record the screen never read: neither a save nor an upload overwrites it.
    s.h.photoPicks().answer({s.h.makePhoto("cover.jpg", 1280, 720)});
    s.typeInto(titleOf(4), "új cím");
    s.save(4);
    // The line names the gap to fill, 3, not the slot that was tapped.
    EXPECT_EQ(s.text(lineOf(4)), hb::app::media::texts::slotBeyondGap(3));
    s.screen().BT_OPEN_VIDEO_GAL(4);
    s.h.advance(2.0);
    // The refusal comes before the picker opens, although a photo was ready to be picked.
    EXPECT_EQ(s.picks(), 0u);
    EXPECT_EQ(s.h.db(recordOf(3, 4)), stored(4));
    // Slot 6 has no record at all, yet it is refused too: what counts is whether the walk reached
    // it, not whether something is stored there.
    s.screen().BT_MENTES_VIDEO(6);
    EXPECT_EQ(s.text(lineOf(6)), hb::app::media::texts::slotBeyondGap(3));
    // The gap itself was read: it is the slot to fill, and once it is saved the walk goes on past it.
    s.typeInto(titleOf(3), "Harmadik");
    s.save(3);
    EXPECT_EQ(s.h.db(recordOf(3, 3))->at("video_cim"), "Harmadik");
    EXPECT_EQ(s.text(lineOf(3)), "");
    // Gives the resumed walk time to read slot 4.
    s.h.advance(1.0);
    EXPECT_EQ(s.text(titleOf(4)), "Díjugratás 4") << "the stored record, not the title typed before";
    s.save(4);
    EXPECT_EQ(s.text(lineOf(4)), "");
    // Only the name may differ from the stored record. The "új cím" typed earlier was replaced by
    // the read and must not be written.
    Json kept = stored(4);  // the cover and date it was read with
    kept["lo_nev"] = kName;
    EXPECT_EQ(s.h.db(recordOf(3, 4)), kept);
    // The walk stopped again at slot 5.
    s.screen().BT_MENTES_VIDEO(6);
    // Slot 3 is filled now, so the gap that is named has moved to 5.
    EXPECT_EQ(s.text(lineOf(6)), hb::app::media::texts::slotBeyondGap(5));
    EXPECT_FALSE(s.h.db(recordOf(3, 6)));
    // Opened again, the walk reads slots 1 to 5.
    s.openVideos(3);
    EXPECT_EQ(s.text(titleOf(3)), "Harmadik");
    EXPECT_EQ(s.text(titleOf(4)), "Díjugratás 4");
    EXPECT_EQ(s.h.app().media().load_video_b_image_num(), 5);
}

// Slot 1 is read at the opening and each further slot half a second after the one before, so slot
// 6 comes about 2.5 seconds in.
TEST(VideoSlots, SixRecordsAreReadHalfASecondApartAndASlotNotYetReadWaits) {
    VideosSession s;
    for (int n = 1; n <= 6; ++n) s.h.seed(recordOf(3, n), stored(n));
    // A tenth of a second is enough for slot 1 and too short for slot 2.
    s.openVideos(3, 0.1);
    EXPECT_EQ(s.text(titleOf(1)), "Díjugratás 1");
    EXPECT_EQ(s.text(titleOf(2)), "");
    s.screen().BT_MENTES_VIDEO(6);
    // While the walk still runs, an unread slot gets this line and not the one about a gap,
    // because no gap has been found.
    EXPECT_EQ(s.text(lineOf(6)), hb::app::media::texts::slotStillReading);
    EXPECT_EQ(s.h.db(recordOf(3, 6)), stored(6));
    // 0.6 seconds in all: past the second read, short of the third.
    s.h.advance(0.5);
    EXPECT_EQ(s.text(titleOf(2)), "Díjugratás 2");
    EXPECT_EQ(s.text(titleOf(3)), "");
    // Slots 3 to 6 need about two more seconds; the rest is spare.
    s.h.advance(3.0);
    EXPECT_EQ(s.text(titleOf(6)), "Díjugratás 6");
    EXPECT_EQ(s.h.app().media().load_video_b_image_num(), 1);
    s.screen().BT_MENTES_VIDEO(6);
    EXPECT_EQ(s.text(lineOf(6)), "");
    // The name changing from "Régi név" shows that the save refused earlier now goes through.
    EXPECT_EQ(s.h.db(recordOf(3, 6))->at("lo_nev"), kName);
}

TEST(VideoSlots, AReadThatCannotBeIssuedRaisesTheBannerAndLeavesTheRestUnwritable) {
    VideosSession s;
    for (int n = 1; n <= 3; ++n) s.h.seed(recordOf(3, n), stored(n));
    // Only slot 2's read fails. Slot 1 is read before it, and the walk does not go on to slot 3.
    s.h.backend().failNextRead(hb::backend::Path::parse(recordOf(3, 2)));
    s.openVideos(3);
    EXPECT_TRUE(s.bannerShown());
    EXPECT_EQ(s.text(titleOf(1)), "Díjugratás 1");
    for (int n : {2, 3}) {
        s.screen().BT_MENTES_VIDEO(n);
        // Neither slot is known to be empty, so both are refused with this line instead of being
        // treated as a gap; writing could destroy the records compared below.
        EXPECT_EQ(s.text(lineOf(n)), hb::app::media::texts::slotNotRead) << n;
        EXPECT_EQ(s.h.db(recordOf(3, n)), stored(n)) << n;
    }
}

TEST(VideoSlots, ACoverShowsOnlyForAStoredAddressAndOnlyAFailedLoadRaisesTheBanner) {
    struct Case {
        const char* name;
        Json cover;  // kep_url as stored; a "photo" is made to stand for a file
        bool shown, banner;
    };
    // The number 12 counts as a cover in the record test, yet here it is not an address to load:
    // no picture and no banner. The file that does not exist is an address, so its load is tried
    // and its failure raises the banner.
    const Case cases[] = {
        {"the text null", "null", false, false},
        {"empty", "", false, false},
        {"a number", 12, false, false},
        {"no such file", "file:///nowhere/cover.jpg", false, true},
        {"a stored picture", "photo", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideosSession s;
        Json record = stored(1);
        // The picture's path exists only once the session has made the file, so the table holds
        // the marker "photo" and the real address is put in here.
        record["kep_url"] = c.cover == "photo" ? Json("file://" + s.h.makePhoto("c.jpg", 1280, 720).string()) : c.cover;
        s.h.seed(recordOf(3, 1), record);
        s.openVideos(3);
        EXPECT_EQ(s.h.node(coverOf(1)).visible(), c.shown);
        EXPECT_EQ(s.bannerShown(), c.banner);
        EXPECT_EQ(s.text(titleOf(1)), "Díjugratás 1") << "the texts show whatever the cover does";
    }
}

TEST(VideoSlots, ALinkOpensOnlyAsAnAbsoluteWebAddressAndAsTyped) {
    namespace texts = hb::app::media::texts;
    const std::string longLink = "https://video.example/" + std::string(10000, 'a');
    struct Case {
        std::string link;
        bool opens;
        const char* line;
    };
    // The scheme may be in capitals, but a leading blank is not trimmed away, and a scheme without
    // a host is refused. An empty field has a line of its own, apart from the one for a bad
    // address.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s", true, ""},
        {"HTTP://vimeo.com/76979871", true, ""},
        {"https://példa.hu/videó/🐎", true, ""},
        {longLink, true, ""},
        {"", false, texts::noVideoLink},
        {"www.youtube.com/watch?v=1", false, texts::notAWebAddress},
        {"javascript:alert(1)", false, texts::notAWebAddress},
        {"tel:+3612345678", false, texts::notAWebAddress},
        {"mailto:a@b.hu", false, texts::notAWebAddress},
        {"file:///etc/passwd", false, texts::notAWebAddress},
        {"https:///no-host", false, texts::notAWebAddress},
        {"https://a b.hu", false, texts::notAWebAddress},
        {" https://lead.hu", false, texts::notAWebAddress},
        {"/ . # $ [ ]", false, texts::notAWebAddress},
    };
    VideosSession s;
    s.openVideos(3);
    for (const Case& c : cases) {
        // Cut short to keep the 10 022-character link out of the failure output.
        SCOPED_TRACE(c.link.substr(0, 40));
        // One session serves all cases and its list of opened links keeps growing, so each case
        // counts from here.
        const auto openedBefore = s.h.opened().size();
        // Typed, not saved: the field as it stands is what opens.
        hb::app::media::VideosScreen& screen = s.screen();
        // setText replaces the previous case's link, where typeInto would add to it.
        dynamic_cast<hb::ui::TextNode&>(s.h.node(linkOf(2)).raw()).setText(c.link);
        screen.BT_OPEN_VIDEO_LINK(2);
        EXPECT_EQ(s.h.opened().size(), openedBefore + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(s.h.opened().back(), c.link);
        }
        EXPECT_EQ(s.text(lineOf(2)), c.line);
    }
    EXPECT_FALSE(s.h.db(recordOf(3, 2))) << "opening a link saves nothing";
    // The play button over the cover is the slot's link tap.
    s.typeInto(linkOf(5), "https://vimeo.com/5");
    s.tapOn(slotPath(5) + ".PLAY_ICON.BT");
    ASSERT_FALSE(s.h.opened().empty());
    EXPECT_EQ(s.h.opened().back(), "https://vimeo.com/5");
}

TEST(VideoSlots, HostileTypedTextIsStoredAndShownAgainAsTyped) {
    // The values must come back unchanged: outer blanks kept, "1e999" and "NaN" still text, and
    // "null" as a title not confused with the "null" that means no cover.
    const std::string values[] = {std::string(10000, 'x'), "Villám 🐎✨ 中文", "/ . # $ [ ]", "1e999", "NaN",
                                  "  blanks around  ", "null"};
    VideosSession s;
    s.openVideos(3);
    for (const std::string& v : values) {
        SCOPED_TRACE(v.substr(0, 20));
        s.typeInto(titleOf(1), v);
        s.typeInto(linkOf(1), v);
        s.save(1);
        const auto record = s.h.db(recordOf(3, 1));
        expectFixedForm(record);
        EXPECT_EQ(record->at("video_cim"), v);
        EXPECT_EQ(record->at("video_url"), v);
        EXPECT_EQ(record->at("kep_url"), "null") << "a typed text is never a cover";
        // Opening again makes the fields show what was stored, not what was left over from typing.
        s.openVideos(3);
        EXPECT_EQ(s.text(titleOf(1)), v);
        EXPECT_EQ(s.text(linkOf(1)), v);
        EXPECT_FALSE(s.h.node(coverOf(1)).visible());
        // Its box holds it, however long it is.
        const auto box = s.h.node(titleOf(1)).stageBounds();
        const auto card = s.h.node(slotPath(1) + ".CARD").stageBounds();
        EXPECT_LE(box.x + box.w, card.x + card.w + 0.5);
        // Shrinking and the ellipsis affect only the painting; the field still holds the full
        // text, as the comparison above shows.
        EXPECT_EQ(dynamic_cast<hb::ui::TextNode&>(s.h.node(titleOf(1)).raw()).fit(), hb::ui::Fit::ShrinkThenEllipsis);
        // Emptied for the next value.
        for (const auto& field : {titleOf(1), linkOf(1)})
            dynamic_cast<hb::ui::TextNode&>(s.h.node(field).raw()).setText("");
    }
    EXPECT_FALSE(s.bannerShown());
}

TEST(VideoSlots, HostileStoredRecordsShowAsStoredAndASaveWritesTheFixedForm) {
    const std::string longText(10000, 'e');
    struct Case {
        const char* name;
        Json record;
        std::string title, link, date;
    };
    // Values that are not text show as their JSON text: 42 as "42", false as "false", the object
    // as {"a":1}. A record that is not an object reads like an empty one.
    const Case cases[] = {
        {"wrong types", {{"idn", "három"}, {"kep_url", Json::array({1, 2})}, {"datum", false}, {"video_cim", 42},
                         {"video_url", Json::object({{"a", 1}})}}, "42", "{\"a\":1}", "false"},
        {"missing keys", Json::object(), "", "", ""},
        {"not an object", "a text where a record belongs", "", "", ""},
        {"10 000 characters", {{"video_cim", longText}, {"video_url", longText}, {"datum", longText}}, longText,
         longText, longText},
        {"emoji", {{"video_cim", "🐎✨"}, {"video_url", "https://x.hu/🐎"}}, "🐎✨", "https://x.hu/🐎", ""},
        {"path marks", {{"video_cim", "/ . # $ [ ]"}, {"kep_url", "/ . # $ [ ]"}}, "/ . # $ [ ]", "", ""},
        {"numbers that are not numbers", {{"idn", 1e308}, {"video_cim", "1e999"}, {"datum", 1e308}}, "1e999", "",
         hb::app::numberText(1e308)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideosSession s;
        s.h.seed(recordOf(3, 1), c.record);
        s.openVideos(3);
        EXPECT_EQ(s.text(titleOf(1)), c.title);
        EXPECT_EQ(s.text(linkOf(1)), c.link);
        EXPECT_EQ(s.text(dateOf(1)), c.date);
        // Saved with nothing typed, so the written texts are the ones just read, turned into the
        // fixed form.
        s.screen().BT_MENTES_VIDEO(1);
        const auto record = s.h.db(recordOf(3, 1));
        expectFixedForm(record);
        // The number comes from the open horse, not from the record, which may hold "három" or
        // 1e308.
        EXPECT_EQ(record->at("idn"), 3);
        EXPECT_EQ(record->at("video_cim"), c.title);
        EXPECT_EQ(record->at("datum"), c.date);
    }
}

TEST(VideoSlots, OnlyAnAdministratorWrites) {
    VideosSession s;
    s.openVideos(3);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(s.h.node(slotPath(n) + ".BT_MENTES").visible());
        EXPECT_TRUE(s.h.node(slotPath(n) + ".BT_OPEN_GALLERY").visible());
    }
    s.typeInto(titleOf(1), "cím");
    // The right is withdrawn with the screen already open and its buttons showing, so the refusal
    // has to come from a check made at the tap.
    hb::testkit::presetAdministratorRight(s.h, false);
    s.h.photoPicks().answer({s.h.makePhoto("cover.jpg", 1280, 720)});
    s.screen().BT_MENTES_VIDEO(1);
    s.screen().BT_OPEN_VIDEO_GAL(1);
    s.h.advance(2.0);
    EXPECT_FALSE(s.h.db(recordOf(3, 1)));
    // A photo was waiting to be picked, so zero asks means the upload stopped before the picker.
    EXPECT_EQ(s.picks(), 0u);

    // A screen opened without the right keeps its buttons hidden, as at start.
    VideosSession vet;
    hb::testkit::openSheetOn(vet.h, 3);
    vet.h.advance(1.0);
    hb::testkit::presetAdministratorRight(vet.h, false);
    // Opened directly, without the per-horse menu.
    vet.h.app().media().openFor(hb::app::media::MediaScreen::Videos, false, hb::app::HorseNumber::fromStored(3.0), {});
    vet.h.advance(2.0);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(vet.h.node(slotPath(n) + ".BT_MENTES").visible());
        EXPECT_FALSE(vet.h.node(slotPath(n) + ".BT_OPEN_GALLERY").visible());
    }
    // Called on the screen itself, since a hidden button cannot be tapped: hiding the buttons is
    // not what guards the write.
    vet.screen().BT_MENTES_VIDEO(1);
    EXPECT_FALSE(vet.h.db(recordOf(3, 1)));
}

TEST(VideoSlots, LateAnswersOfAnEarlierOpeningNeverReachTheNewOne) {
    VideosSession s;
    // A real picture file, so that a late answer getting through would visibly show a cover.
    const std::string cover = "file://" + s.h.makePhoto("a.jpg", 1280, 720).string();
    for (int n = 1; n <= 6; ++n) s.h.seed(recordOf(3, n), stored(n, cover));
    // Horse 4 has only two records, so anything appearing in slots 3 to 6 could come only from
    // horse 3.
    for (int n : {1, 2}) s.h.seed(recordOf(4, n), {{"idn", 4}, {"kep_url", "null"}, {"video_cim", "Csillag " + std::to_string(n)}});
    // Horse 3's first read is on its way when horse 4's videos open.
    s.h.backend().holdAnswers(true);
    hb::testkit::openSheetOn(s.h, 3);
    s.h.app().horseRegister().perHorseMenu().A_LO_MENU_VIDEOK();
    // Requests made from here on are answered, while horse 3's held answer stays back until
    // releaseAll. Horse 4's walk therefore ends before the late answer arrives.
    s.h.backend().holdAnswers(false);
    s.openVideos(4);
    s.h.backend().releaseAll();
    // Long enough for a walk wrongly revived by the late answer to read all of horse 3's slots.
    s.h.advance(4.0);
    EXPECT_EQ(s.text(titleOf(1)), "Csillag 1");
    EXPECT_EQ(s.text(titleOf(2)), "Csillag 2");
    EXPECT_EQ(s.text(titleOf(3)), "");
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(s.h.node(coverOf(n)).visible()) << n;
        EXPECT_EQ(s.screen().image_url_vborito(n), "null") << n;
    }
    // Horse 3's cover never reaches horse 4's record.
    s.screen().BT_MENTES_VIDEO(3);
    const auto record = s.h.db(recordOf(4, 3));
    expectFixedForm(record);
    EXPECT_EQ(record->at("kep_url"), "null");
    EXPECT_EQ(record->at("idn"), 4);
    EXPECT_EQ(record->at("lo_nev"), "Csillag");
}

}  // namespace
