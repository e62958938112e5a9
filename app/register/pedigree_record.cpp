/*
 * Translates a pedigree record to and from its stored keys through one table instead of code for
 * each field. kAncestors ties a path to the two members that hold its name and level, and KeyTable
 * expands those rows into the full key list in stored order. toJson() and fromJson() both work
 * from that list, so a key added there is written and read alike. The tables hold no horse's data
 * and are shared by all records.
 */
#include "app/register/pedigree_record.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace hb::app::horse_register {
namespace {

using R = PedigreeRecord;
// Row order is stored order, for the names and again for the levels, so moving a row changes the
// written record. On each side come the parent, its two parents, then each third-generation
// ancestor followed by its own two: 15 rows a side, 2 + 4 + 8 + 16 = 30 in all. A missing row
// would still compile and leave a null path for KeyTable and generation() to read.
const std::array<Ancestor, kAncestorCount> kAncestors{{
    {"apa", &R::apa, &R::sj_apa},
    {"apa_apa", &R::apa_apa, &R::sj_apa_apa},
    {"apa_anya", &R::apa_anya, &R::sj_apa_anya},
    {"apa_apa_apa", &R::apa_apa_apa, &R::sj_apa_apa_apa},
    {"apa_apa_apa_apa", &R::apa_apa_apa_apa, &R::sj_apa_apa_apa_apa},
    {"apa_apa_apa_anya", &R::apa_apa_apa_anya, &R::sj_apa_apa_apa_anya},
    {"apa_apa_anya", &R::apa_apa_anya, &R::sj_apa_apa_anya},
    {"apa_apa_anya_apa", &R::apa_apa_anya_apa, &R::sj_apa_apa_anya_apa},
    {"apa_apa_anya_anya", &R::apa_apa_anya_anya, &R::sj_apa_apa_anya_anya},
    {"apa_anya_apa", &R::apa_anya_apa, &R::sj_apa_anya_apa},
    {"apa_anya_apa_apa", &R::apa_anya_apa_apa, &R::sj_apa_anya_apa_apa},
    {"apa_anya_apa_anya", &R::apa_anya_apa_anya, &R::sj_apa_anya_apa_anya},
    {"apa_anya_anya", &R::apa_anya_anya, &R::sj_apa_anya_anya},
    {"apa_anya_anya_apa", &R::apa_anya_anya_apa, &R::sj_apa_anya_anya_apa},
    {"apa_anya_anya_anya", &R::apa_anya_anya_anya, &R::sj_apa_anya_anya_anya},
    {"anya", &R::anya, &R::sj_anya},
    {"anya_apa", &R::anya_apa, &R::sj_anya_apa},
    {"anya_anya", &R::anya_anya, &R::sj_anya_anya},
    {"anya_apa_apa", &R::anya_apa_apa, &R::sj_anya_apa_apa},
    {"anya_apa_apa_apa", &R::anya_apa_apa_apa, &R::sj_anya_apa_apa_apa},
    {"anya_apa_apa_anya", &R::anya_apa_apa_anya, &R::sj_anya_apa_apa_anya},
    {"anya_apa_anya", &R::anya_apa_anya, &R::sj_anya_apa_anya},
    {"anya_apa_anya_apa", &R::anya_apa_anya_apa, &R::sj_anya_apa_anya_apa},
    {"anya_apa_anya_anya", &R::anya_apa_anya_anya, &R::sj_anya_apa_anya_anya},
    {"anya_anya_apa", &R::anya_anya_apa, &R::sj_anya_anya_apa},
    {"anya_anya_apa_apa", &R::anya_anya_apa_apa, &R::sj_anya_anya_apa_apa},
    {"anya_anya_apa_anya", &R::anya_anya_apa_anya, &R::sj_anya_anya_apa_anya},
    {"anya_anya_anya", &R::anya_anya_anya, &R::sj_anya_anya_anya},
    {"anya_anya_anya_apa", &R::anya_anya_anya_apa, &R::sj_anya_anya_anya_apa},
    {"anya_anya_anya_anya", &R::anya_anya_anya_anya, &R::sj_anya_anya_anya_anya},
}};

// The key table, built once from the ancestors: the level keys' names are
// "sj_" and the path.
struct KeyTable {
    // The level keys are made from c_str() pointers into these strings, so the array has to stay
    // in place as long as the keys are used; copying or moving the table would break that.
    std::array<std::string, kAncestorCount> levelNames;
    std::vector<RecordKey<R>> keys;

    // Pushes the keys in stored order: 2 + 30 + 3 + 30 + 3 = 68.
    KeyTable() {
        keys.push_back(key("idn", &R::idn));
        keys.push_back(key("nev", &R::nev));
        for (const Ancestor& a : kAncestors) keys.push_back({a.path, a.name});
        keys.push_back(key("versenymagassag", &R::versenymagassag));
        keys.push_back(key("horsetelex", &R::horsetelex));
        keys.push_back(key("hippomundo", &R::hippomundo));
        // Levels need a second pass because three other fields stand between the names and them.
        // The path "apa_anya" gives the key "sj_apa_anya".
        for (std::size_t i = 0; i < kAncestorCount; ++i) {
            levelNames[i] = std::string("sj_") + kAncestors[i].path;
            keys.push_back({levelNames[i].c_str(), kAncestors[i].level});
        }
        keys.push_back(key("pe_sire_hu", &R::pe_sire_hu));
        keys.push_back(key("pe_sire_en", &R::pe_sire_en));
        keys.push_back(key("pe_sire_de", &R::pe_sire_de));
    }
};

// Built on the first call and kept until the program ends, so the keys handed out by keys() do not
// lose the names behind them.
const KeyTable& table() {
    static const KeyTable t;
    return t;
}

}  // namespace

// One more than the number of underscores: "apa" gives 1, "anya_anya_apa" gives 3.
int Ancestor::generation() const {
    return 1 + static_cast<int>(std::count(path, path + std::strlen(path), '_'));
}

std::span<const Ancestor, kAncestorCount> ancestors() { return kAncestors; }

RecordKeys<PedigreeRecord> PedigreeRecord::keys() { return table().keys; }

nlohmann::ordered_json PedigreeRecord::toJson() const { return recordToJson<PedigreeRecord>(*this, keys()); }

// `over` is a copy, so the caller's record is untouched and the merged one is the return value.
PedigreeRecord PedigreeRecord::fromJson(const nlohmann::json& stored, PedigreeRecord over) {
    readOver<PedigreeRecord>(over, stored, keys());
    return over;
}

}  // namespace hb::app::horse_register
