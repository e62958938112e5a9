#pragma once
// The pedigree of one horse at lovak/szarmazas/<idn>: 68 keys, always written
// whole in this order: idn (a number), nev, the 30 ancestors' names,
// versenymagassag, horsetelex, hippomundo, the 30 ancestors' levels (sj_<path>)
// and the pedigree text in three languages, every one but idn a text as typed.
//
// An ancestor's key is its path from the horse, one step per generation
// (apa = sire, anya = dam), joined by "_"; ancestors() lists the 30 paths in
// the writers' order with the members that hold each one's name and level.
#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "app/common/record_keys.hpp"

namespace hb::app::horse_register {

struct PedigreeRecord {
    double idn = 0;
    std::string nev;
    std::string apa, apa_apa, apa_anya, apa_apa_apa, apa_apa_apa_apa, apa_apa_apa_anya, apa_apa_anya,
        apa_apa_anya_apa, apa_apa_anya_anya, apa_anya_apa, apa_anya_apa_apa, apa_anya_apa_anya, apa_anya_anya,
        apa_anya_anya_apa, apa_anya_anya_anya;
    std::string anya, anya_apa, anya_anya, anya_apa_apa, anya_apa_apa_apa, anya_apa_apa_anya, anya_apa_anya,
        anya_apa_anya_apa, anya_apa_anya_anya, anya_anya_apa, anya_anya_apa_apa, anya_anya_apa_anya,
        anya_anya_anya, anya_anya_anya_apa, anya_anya_anya_anya;
    std::string versenymagassag;
    std::string horsetelex;
    std::string hippomundo;
    std::string sj_apa, sj_apa_apa, sj_apa_anya, sj_apa_apa_apa, sj_apa_apa_apa_apa, sj_apa_apa_apa_anya,
        sj_apa_apa_anya, sj_apa_apa_anya_apa, sj_apa_apa_anya_anya, sj_apa_anya_apa, sj_apa_anya_apa_apa,
        sj_apa_anya_apa_anya, sj_apa_anya_anya, sj_apa_anya_anya_apa, sj_apa_anya_anya_anya;
    std::string sj_anya, sj_anya_apa, sj_anya_anya, sj_anya_apa_apa, sj_anya_apa_apa_apa, sj_anya_apa_apa_anya,
        sj_anya_apa_anya, sj_anya_apa_anya_apa, sj_anya_apa_anya_anya, sj_anya_anya_apa, sj_anya_anya_apa_apa,
        sj_anya_anya_apa_anya, sj_anya_anya_anya, sj_anya_anya_anya_apa, sj_anya_anya_anya_anya;
    std::string pe_sire_hu, pe_sire_en, pe_sire_de;

    nlohmann::ordered_json toJson() const;
    // Every key as stored, over `over`: a key absent or unreadable keeps its value.
    static PedigreeRecord fromJson(const nlohmann::json& stored) { return fromJson(stored, PedigreeRecord()); }
    static PedigreeRecord fromJson(const nlohmann::json& stored, PedigreeRecord over);
    // The 68 keys in stored order.
    static RecordKeys<PedigreeRecord> keys();
};

struct Ancestor {
    const char* path;  // "anya_anya_apa"; also the name key and the row's suffix
    std::string PedigreeRecord::*name;
    std::string PedigreeRecord::*level;
    int generation() const;  // 1 (parents) to 4
};
inline constexpr std::size_t kAncestorCount = 30;
std::span<const Ancestor, kAncestorCount> ancestors();

}  // namespace hb::app::horse_register
