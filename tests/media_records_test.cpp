// The records beside a horse's stored pictures: each family's keys in its
// order with their types, the file paths of their slots, and readers that take
// hostile stored values as they come.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/media/image_records.hpp"

namespace {

using hb::app::media::ProfileImageRecord;
using hb::app::media::SlotImageFamily;
using hb::app::media::SlotImageRecord;
using hb::backend::PathError;
using Json = nlohmann::json;

// Takes ordered_json because it keeps keys in the order they were written. A plain json object
// sorts them, and the order checks would then prove nothing.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
    std::vector<std::string> out;
    for (const auto& item : j.items()) out.push_back(item.key());
    return out;
}

TEST(ImageRecords, EachFamilyWritesItsKeysInItsOrderWithTheirTypes) {
    const ProfileImageRecord picture{.idn = 15, .kep_url = "hbstore://profil/15/fej.jpg?token=1", .datum = "2021.4.1. 9:5:7",
                                     .nev = "Őszi Villám"};
    const auto p = picture.toJson();
    EXPECT_EQ(keysOf(p), (std::vector<std::string>{"idn", "kep_url", "datum", "nev"}));
    // A whole id must be written as 15, not as 15.0.
    EXPECT_TRUE(p["idn"].is_number_integer());

    // One record with every field filled serves all three families, so any difference in the
    // output comes from the family alone.
    SlotImageRecord page{.idn = 15, .kep_id = 7, .kep_url = "u", .datum = "2021.4.1. - 9:5:7", .nev = "n",
                         .storage_url = "rontgen/15/2/7.JPG"};
    const auto xray = page.toJson(SlotImageFamily::Xray);
    // An X-ray puts the address before kep_id and storage_url before the date; the other two
    // families below share an order of their own.
    EXPECT_EQ(keysOf(xray), (std::vector<std::string>{"idn", "kep_url", "kep_id", "storage_url", "datum", "nev"}));
    EXPECT_TRUE(xray["kep_id"].is_number_integer());
    for (const SlotImageFamily f : {SlotImageFamily::Report, SlotImageFamily::Contract})
        EXPECT_EQ(keysOf(page.toJson(f)),
                  (std::vector<std::string>{"idn", "kep_id", "kep_url", "datum", "nev", "storage_url"}));
    // Read back, whichever order it was written in.
    const SlotImageRecord read = SlotImageRecord::fromJson(Json::parse(xray.dump()));
    // The text was parsed into a plain json, which sorts its keys, so the reader has to find them
    // by name and not by position.
    EXPECT_EQ(read.kep_id, 7);
    EXPECT_EQ(read.storage_url, "rontgen/15/2/7.JPG");
    EXPECT_EQ(ProfileImageRecord::fromJson(Json::parse(p.dump())).nev, "Őszi Villám");
}

TEST(ImageRecords, FilePathsCarryTheSlotsFileNames) {
    // Slots 1 and 2 have file names of their own; the others shown follow the pattern img_ and the
    // number.
    const std::pair<int, std::string> pictures[] = {
        {1, "profil/15/profil.jpg"}, {2, "profil/15/fej.jpg"}, {3, "profil/15/img_3.jpg"}, {8, "profil/15/img_8.jpg"}};
    for (const auto& [slot, path] : pictures) EXPECT_EQ(hb::app::media::profilePictureFile(15, slot).str(), path);
    // The last argument becomes a folder between the horse and the slot: horse 15, slot 7 and 2
    // give rontgen/15/2/7.JPG. The report and contract calls leave it out and get no such folder.
    EXPECT_EQ(hb::app::media::slotImageFile(SlotImageFamily::Xray, 15, 7, 2).str(), "rontgen/15/2/7.JPG");
    EXPECT_EQ(hb::app::media::slotImageFile(SlotImageFamily::Report, 15, 4).str(), "riport/15/4.JPG");
    EXPECT_EQ(hb::app::media::slotImageFile(SlotImageFamily::Contract, 15, 12).str(), "szerzodes/15/12.JPG");
    // 0 and 9 lie just outside the valid slots 1 to 8, and they throw instead of giving a path to
    // a file no slot owns.
    for (int slot : {0, 9, -1}) EXPECT_THROW(hb::app::media::profilePictureFile(15, slot), PathError) << slot;
    // The horse's number arrives as a double, so a fraction or NaN has to be refused before it can
    // become part of a path.
    for (double horse : {1.5, std::nan("")}) EXPECT_THROW(hb::app::media::profilePictureFile(horse, 1), PathError);
}

TEST(ImageRecords, HostileStoredValuesReadAsTheyComeOrAsNothing) {
    const std::string longText(10000, 'x');
    struct Case {
        const char* name;
        Json stored;
        // What the reader must return for kep_url. An object comes back as its compact JSON text,
        // and a byte that is not valid UTF-8 as the replacement character, the three bytes EF BF
        // BD.
        std::string url;
        // False means kep_id must read as a value that is not finite: the mark for a missing key,
        // or for a text such as 1e999.
        bool slotIsNumber;
    };
    const Case cases[] = {
        {"missing keys", Json::object(), "", false},
        {"not an object", Json::array({1, 2, 3}), "", false},
        {"a text", "kep_url", "", false},
        {"wrong types", {{"kep_url", Json::object({{"a", 1}})}, {"kep_id", "hét"}}, "{\"a\":1}", false},
        {"10 000 characters", {{"kep_url", longText}, {"kep_id", 3}}, longText, true},
        {"emoji and marks", {{"kep_url", "🐎 / . # $ [ ]"}, {"kep_id", 1}}, "🐎 / . # $ [ ]", true},
        {"invalid UTF-8", {{"kep_url", std::string("a\xff" "b")}, {"kep_id", 2}}, "a\xEF\xBF\xBD" "b", true},
        {"numbers that are not numbers", {{"kep_id", "1e999"}, {"idn", Json::array()}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading must not throw, even when the stored value is an array or a bare text and has no
        // keys at all.
        const SlotImageRecord r = SlotImageRecord::fromJson(c.stored);
        EXPECT_EQ(r.kep_url, c.url);
        EXPECT_EQ(std::isfinite(r.kep_id), c.slotIsNumber);
        // The same value goes through the other reader, since both must treat kep_url alike.
        const ProfileImageRecord p = ProfileImageRecord::fromJson(c.stored);
        EXPECT_EQ(p.kep_url, c.url);
    }
}

}  // namespace
