// The horse and pedigree records: every key written, in stored order, with its
// type; read back key by key, hostile stored values included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"

namespace {

using hb::app::horse_register::ancestors;
using hb::app::horse_register::HorseRecord;
using hb::app::horse_register::PedigreeRecord;
using Json = nlohmann::json;

// Lists the keys in the order the object iterates them, which is how the tests below check the
// stored order. A plain nlohmann::json sorts its keys, so toJson has to return an order-keeping
// type for this to match a list that begins idn, nev, kereso_nev. The template accepts either
// type.
template <class J>
std::vector<std::string> keyNames(const J& j) {
    std::vector<std::string> names;
    for (const auto& [k, v] : j.items()) names.push_back(k);
    return names;
}

// The stored order of the horse record, spelled as stored.
const std::vector<std::string> kHorseKeys = {
    "idn", "nev", "kereso_nev", "allomanyban", "archivum", "eladasalatt", "embrio_transfer", "embrio_fagyasztva",
    "elado", "aukcio", "ujdonsag", "azonosito_szam", "aznosito_szam_kereso", "ueln", "mikrochip", "fei_reg_szam",
    "szuletesi_ev", "szuletesi_honap", "szuletesi_nap", "neme_hu", "neme_en", "neme_de", "neme_kanca", "neme_men",
    "neme_tenyeszkanca", "neme_fedezomen", "neme_herelt", "szuletes_helye", "fajta", "kereso_fajta", "apa", "anya",
    "anya_apa", "anya_anya_apa", "katalogus_szam", "elado_ar", "elado_afa", "aukcio_ar", "aukcio_jelenlegi_ar",
    "tulajdonos_ugyfel_id", "szine_hu", "szine_en", "szine_de", "keszseg_fogathajtas", "keszseg_dijlovaglas",
    "keszseg_dijugratas", "keszseg_military", "keszseg_voltizs", "keszseg_western", "keszseg_hobbi",
    "keszseg_ugeto", "keszseg_galopp", "keszseg_lovaspolo", "keszseg_iskolalo", "keszseg_tenyesztes",
    "keszseg_egyeb", "keszseg_tavlovaglas", "ivartalanitva", "ivartalanitva_ev", "ivartalanitva_honap",
    "ivartalanitva_nap", "tenyeszto", "tulajdonos", "licenc_szam", "licenc_van", "licenc_ev", "egyeb", "magassag",
    "megjegyzes", "fedeztetesi_ar", "versenymagassag", "vemhes", "elhullott", "vemhesseg_leirasa", "fedeztetes_ev",
    "fedeztetes_honap", "fedeztetes_nap", "elles_ev", "elles_honap", "elles_nap", "csiko_apa", "csiko_anya",
    "csiko_anya_apa", "rovid_leiras_hu", "rovid_leiras_en", "rovid_leiras_de", "hosszu_leiras_hu",
    "hosszu_leiras_en", "hosszu_leiras_de", "csiko_neme_kanca", "csiko_neme_men", "csiko_nev",
    "csiko_szuletesi_ev", "csiko_szuletesi_honap", "csiko_szuletesi_nap", "size_s", "size_m", "size_l", "size_xl",
    "datum_allomanybavetel", "datum_archivum", "datum_elhullott", "datum_eladasalatt", "datum_eladolo",
    "datum_modositva", "szamlaszam"};

TEST(HorseRecord, WritesThe106KeysInStoredOrderWith37Flags5NumbersAnd64Texts) {
    const auto out = HorseRecord{}.toJson();
    EXPECT_EQ(keyNames(out), kHorseKeys);
    // Each value is of one kind, so the three counts add up to the 106 keys. A member that changes
    // its type moves from one count to another: a number written as text would give 4 and 65.
    int flags = 0, numbers = 0, texts = 0;
    for (const auto& [k, v] : out.items()) {
        flags += v.is_boolean();
        numbers += v.is_number();
        texts += v.is_string();
    }
    EXPECT_EQ(flags, 37);
    EXPECT_EQ(numbers, 5);
    EXPECT_EQ(texts, 64);
}

TEST(HorseRecord, RoundTripsEveryKeyWithTextsKeptAsTyped) {
    HorseRecord r;
    // Every member gets a value of its own, so a key tied to the wrong member shows.
    int i = 0;
    // keys() pairs each stored name with a pointer to its member, so a key added to that table is
    // covered here without a change to the test.
    for (const auto& k : HorseRecord::keys()) {
        ++i;
        // The member pointers have different types, so the visit picks the value by type: at i = 3
        // a number gets 3.5, whose half would be lost if it were stored as an integer, and a flag
        // is true where i is even. A text gets its key's name with spaces at both ends, an
        // accented letter and a character outside the basic plane, so trimming or a broken
        // encoding would show.
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(r.*member)>;
                if constexpr (std::is_same_v<V, double>)
                    r.*member = i + 0.5;
                else if constexpr (std::is_same_v<V, bool>)
                    r.*member = i % 2 == 0;
                else
                    r.*member = std::string(" ") + k.name + " Ő \U0001F40E ";
            },
            k.member);
    }
    // Going through dumped text tests what a store would really hold. The parsed object no longer
    // keeps the written order, so reading has to go by key.
    const Json stored = Json::parse(r.toJson().dump());
    const HorseRecord back = HorseRecord::fromJson(stored);
    EXPECT_EQ(back.toJson(), r.toJson());
    // Members are also read directly, because a key tied to the wrong member in both directions
    // would cancel out in the comparison of the two JSON objects.
    EXPECT_EQ(back.nev, " nev Ő \U0001F40E ");
    EXPECT_EQ(back.elado_afa, r.elado_afa);
}

TEST(HorseRecord, SearchCopiesAreTheSourcesLowerCasedAccentsIncluded) {
    HorseRecord r;
    r.nev = "ŐSZI VILLÁM Ünnep";
    r.fajta = "MAGYAR SPORTLÓ";
    r.azonosito_szam = "HU-ÁB 12 x";
    // The copies are not kept up by assignment; they change when this is called. Digits, spaces
    // and hyphens pass through unchanged, as "HU-ÁB 12 x" giving "hu-áb 12 x" shows.
    r.refreshSearchCopies();
    EXPECT_EQ(r.nev, "ŐSZI VILLÁM Ünnep") << "the source stays as typed";
    EXPECT_EQ(r.kereso_nev, "őszi villám ünnep");
    EXPECT_EQ(r.kereso_fajta, "magyar sportló");
    EXPECT_EQ(r.aznosito_szam_kereso, "hu-áb 12 x");
}

TEST(HorseRecord, HostileStoredValuesReadAsEmptyWithoutStoppingTheOthers) {
    // Each entry has a type its member does not expect, except fajta, which must still be read.
    // Simple values are converted where they can be: the text "27" becomes the number 27 and the
    // number 123456 becomes a text. An object given for a number falls back to 0, and null given
    // for a flag reads as false.
    const Json stored = {{"nev", Json::array({1, 2})},
                         {"elado_afa", "27"},
                         {"aukcio_ar", Json::object({{"x", 1}})},
                         {"allomanyban", "igen"},
                         {"archivum", nullptr},
                         {"mikrochip", 123456},
                         {"fajta", "Furioso"}};
    const HorseRecord r = HorseRecord::fromJson(stored);
    EXPECT_EQ(r.fajta, "Furioso");
    EXPECT_EQ(r.elado_afa, 27);
    EXPECT_EQ(r.aukcio_ar, 0) << "an absent or unreadable number reads as 0";
    EXPECT_EQ(r.fedeztetesi_ar, 0);
    EXPECT_FALSE(r.archivum);
    EXPECT_EQ(r.mikrochip, "123456");
    // A stored value that is not an object at all gives the same record as a default-constructed
    // one.
    EXPECT_EQ(HorseRecord::fromJson(Json("not a record")).toJson(), HorseRecord{}.toJson());
}

TEST(PedigreeRecord, WritesThe68KeysInTheWritersOrderIdnANumberTheRestTexts) {
    PedigreeRecord p;
    p.idn = 7;
    const auto out = p.toJson();
    const auto names = keyNames(out);
    ASSERT_EQ(names.size(), 68u);
    // The landmarks stand at the joins between the blocks. The thirty ancestors fill places 2 to
    // 31, three single keys follow at 32 to 34, the thirty sj_ keys take 35 to 64, and the three
    // checked at the end make it 68. A key added or lost in one block shifts the landmarks after
    // it.
    const std::pair<std::size_t, const char*> landmarks[] = {
        {0, "idn"},         {1, "nev"},         {2, "apa"},          {3, "apa_apa"},
        {6, "apa_apa_apa_apa"}, {17, "anya"},   {31, "anya_anya_anya_anya"}, {32, "versenymagassag"},
        {33, "horsetelex"}, {34, "hippomundo"}, {35, "sj_apa"},      {64, "sj_anya_anya_anya_anya"},
    };
    for (const auto& [at, name] : landmarks) EXPECT_EQ(names[at], name) << at;
    EXPECT_EQ((std::vector<std::string>(names.end() - 3, names.end())),
              (std::vector<std::string>{"pe_sire_hu", "pe_sire_en", "pe_sire_de"}));
    // The number has to be written as 7 and not as 7.0.
    EXPECT_TRUE(out["idn"].is_number_integer());
    EXPECT_EQ(out["idn"], 7);
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_TRUE(out[names[i]].is_string()) << names[i];
}

TEST(PedigreeRecord, AncestorPathsCoverEveryLineToTheFourthGenerationOnce) {
    // Indexed by generation, 1 to 4, with place 0 unused. The counts double with each generation,
    // 2 + 4 + 8 + 16, which gives thirty paths.
    int perGeneration[5] = {};
    std::vector<std::string> seen;
    for (const auto& a : ancestors()) {
        ++perGeneration[a.generation()];
        seen.emplace_back(a.path);
    }
    EXPECT_EQ(perGeneration[1], 2);
    EXPECT_EQ(perGeneration[2], 4);
    EXPECT_EQ(perGeneration[3], 8);
    EXPECT_EQ(perGeneration[4], 16);
    // std::unique drops only neighbouring duplicates, so the paths must be sorted first; if it
    // returns the old end, no path occurred twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    // Each ancestor's name and level land under its own keys.
    PedigreeRecord p;
    // The two prefixes tell a name from a level: the key apa must hold "N:apa" and sj_apa must
    // hold "L:apa", so swapped members or a shifted path cannot pass.
    for (const auto& a : ancestors()) {
        p.*a.name = std::string("N:") + a.path;
        p.*a.level = std::string("L:") + a.path;
    }
    const auto out = p.toJson();
    for (const auto& a : ancestors()) {
        EXPECT_EQ(out[a.path], std::string("N:") + a.path);
        EXPECT_EQ(out[std::string("sj_") + a.path], std::string("L:") + a.path);
    }
    EXPECT_EQ(PedigreeRecord::fromJson(Json::parse(out.dump())).toJson(), out);
}

TEST(PedigreeRecord, AMissingKeyReadsEmptyAndTheOthersStillRead) {
    // One key of each awkward kind: a number where a text belongs is read as "5", null reads as
    // empty, and the absent idn reads as 0.
    const PedigreeRecord p = PedigreeRecord::fromJson(Json{{"apa", "Cornet"}, {"anya", 5}, {"hippomundo", nullptr}});
    EXPECT_EQ(p.apa, "Cornet");
    EXPECT_EQ(p.anya, "5");
    EXPECT_EQ(p.hippomundo, "");
    EXPECT_EQ(p.idn, 0);
}

}  // namespace
