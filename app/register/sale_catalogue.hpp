#pragma once
// The for-sale catalogue as the staff sheet writes it: one SaleCatalogueEntry
// {lo_elado, lo_idn} at elado_katalogus/<n> per catalogue number n, and the
// numbers taken from the counter ids/elado_lo_katszam_id.
//
// Contract of SaleCatalogue (one per sheet; open() at every opening):
// - list() takes the next number with the atomic raise of the counter, so two
//   devices never share a number, and writes that number's entry when the raise
//   answers: lo_elado true only while this is the sheet's latest listing, no
//   withdrawal came since and the for-sale flag still stands; otherwise false. Every number given out gets its
//   entry, so the buyers' walk, which ends at a missing entry, is never cut.
// - withdraw() writes {false, horse} only at the number the horse holds: the
//   latest number given since this opening, else the stored katalogus_szam;
//   and only after reading that entry and finding that it names this horse.
//   A number that is not a positive whole number writes nothing (logged).
// - cancelEdit() withdraws a listing made in the edit that ends; it answers
//   whether it did, so the sheet can untick the box.
// - The horse is the one of the opening; every write needs adminAllowed.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/common/record_keys.hpp"
#include "app/common/trouble.hpp"
#include "platform/backend/database.hpp"

namespace hb::app::horse_register {

struct SaleCatalogueEntry {
    bool lo_elado = false;
    double lo_idn = 0;

    // The staff side only writes entries (the withdrawal's check reads lo_idn alone).
    nlohmann::ordered_json toJson() const;
    static RecordKeys<SaleCatalogueEntry> keys();
};

// elado_katalogus/<n>; throws backend::PathError for a number below 1.
backend::Path saleCatalogueEntryPath(std::int64_t number);
// A catalogue or horse number as text ("42", " 42 ", "42.0"): a positive whole
// number, or nothing ("", "0", "12,5", "12.5", "abc", "-3", a huge number).
std::optional<std::int64_t> catalogueNumber(std::string_view text);
std::optional<std::int64_t> catalogueNumber(double number);

struct CataloguePorts {
    backend::Database& database;
    const Trouble& trouble;
    std::function<bool()> adminAllowed;
    // The sheet's for-sale flag as it stands now.
    std::function<bool()> forSale;
    // A raise of this opening answered: the number its latest listing got, or
    // nullopt (an earlier listing's answer, or a raise that failed).
    std::function<void(std::optional<std::int64_t> number)> numbered;
};

class SaleCatalogue {
public:
    explicit SaleCatalogue(CataloguePorts ports) : ports_(std::move(ports)) {}

    // A new opening of the sheet of `horse`; its stored number comes with the read.
    void open(double horse);
    void storedNumber(std::string_view katalogusSzam);
    void beginEdit();

    void list();
    void withdraw();
    bool cancelEdit();
    // A listing's number has not come back yet.
    bool numberPending() const { return pending_ > 0; }
    // The number of this opening's latest listing, once given.
    std::optional<std::int64_t> given() const { return given_; }

private:
    void writeEntry(std::int64_t number, bool forSale, std::int64_t horse);
    void withdrawChecked(std::int64_t number);
    bool allowed(std::string_view who) const;

    CataloguePorts ports_;
    std::uint64_t opening_ = 0;
    std::int64_t horse_ = 0;  // 0: no horse number to write
    std::optional<std::int64_t> stored_, given_;
    std::uint64_t latestListing_ = 0;  // the sequence number of the latest listing
    std::uint64_t editListing_ = 0;    // the listing made in the current edit, 0 none
    bool wanted_ = false;              // the latest listing still stands
    int pending_ = 0;
};

}  // namespace hb::app::horse_register
