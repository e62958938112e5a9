#pragma once
// The for-sale catalogue as the staff sheet writes it: one SaleCatalogueEntry
// {lo_elado, lo_idn} at elado_katalogus/<n> per catalogue number n, and the
// numbers taken from the counter ids/elado_lo_katszam_id.
//
// Contract of SaleCatalogue (one per sheet; open() at every opening):
// - list() runs one transaction of the back end: every true entry that names
//   the horse is rewritten false, the counter gives the next number whose
//   entry is free, that entry says {true, horse} and the horse record's
//   katalogus_szam names it; nothing of it when the counter is damaged or full
//   or the horse has no record. So after a kill at any moment at most one true
//   entry names a horse, no number stands without its entry (the buyers'
//   walk ends at a missing one), and the stored record names its listing.
//   A listing that gets no number (not started, refused) reports it, and the
//   sheet hears numbered(nullopt) to untick ELADÓ LÓ.
// - withdraw() rewrites, in one transaction, every true entry that names the
//   horse with {false, horse} and the horse record's elado with false; an
//   entry of another horse is never written. So a cancel after it, which
//   refills the sheet from the record as read, shows what the store holds
//   once the sheet takes elado false from it too, and no later save stores
//   a for-sale record with no listing. It answers whether it started.
// - cancelEdit() withdraws a listing made in the edit that ends; it answers
//   whether it did, so the sheet can untick the box.
// - afterNumber(then) runs `then` once the latest listing's number has come
//   (at once when none is on its way), with that number or nullopt when it
//   failed, whatever opening came meanwhile: a save waiting for it is never lost.
// - The horse is the one of the opening; every write needs adminAllowed.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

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
    // The latest listing of this opening answered: the number it got, or
    // nullopt when it got none (the box is to be unticked).
    std::function<void(std::optional<std::int64_t> number)> numbered;
};

class SaleCatalogue {
public:
    explicit SaleCatalogue(CataloguePorts ports) : ports_(std::move(ports)) {}

    // A new opening of the sheet of `horse`.
    void open(double horse);
    void beginEdit();

    void list();
    bool withdraw();
    bool cancelEdit();
    // A listing's number has not come back yet.
    bool numberPending() const { return pending_ > 0; }
    // The number of this opening's latest listing, once given.
    std::optional<std::int64_t> given() const { return given_; }
    void afterNumber(std::function<void(std::optional<std::int64_t> number)> then);

private:
    void runWaiting(std::uint64_t listing, std::optional<std::int64_t> number);
    bool allowed(std::string_view who) const;

    CataloguePorts ports_;
    std::uint64_t opening_ = 0;
    std::int64_t horse_ = 0;  // 0: no horse number to write
    std::optional<std::int64_t> given_;
    std::uint64_t latestListing_ = 0;  // the sequence number of the latest listing
    std::uint64_t editListing_ = 0;    // the listing made in the current edit, 0 none
    bool wanted_ = false;              // the latest listing still stands
    int pending_ = 0;
    struct Waiting {
        std::uint64_t listing;
        std::function<void(std::optional<std::int64_t> number)> then;
    };
    std::vector<Waiting> waiting_;
};

}  // namespace hb::app::horse_register
