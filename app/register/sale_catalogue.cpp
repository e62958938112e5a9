/*
 * Puts a horse into the sale catalogue and takes it out again, each in one transaction that
 * changes the catalogue and the horse's record together. open() chooses the horse that later calls
 * work on. list() replaces its earlier entries with a new numbered one, and the answer sets
 * given_, informs the form and runs the callers queued by afterNumber(). cancelEdit() withdraws
 * only a listing made in the edit being cancelled. Counters for openings and listings tell a late
 * answer from a current one.
 */
#include "app/register/sale_catalogue.hpp"

#include <array>
#include <string>
#include <vector>

#include "app/accounts/counters.hpp"
#include "app/common/values.hpp"
#include "app/register/register_paths.hpp"

namespace hb::app::horse_register {
namespace {

using E = SaleCatalogueEntry;
constexpr std::array<RecordKey<E>, 2> kKeys{{key("lo_elado", &E::lo_elado), key("lo_idn", &E::lo_idn)}};

constexpr const char* kWho = "SAVE_ELADO_LO_KATSZAM_ID_LO_ID";

}  // namespace

nlohmann::ordered_json SaleCatalogueEntry::toJson() const { return recordToJson(*this, keys()); }
RecordKeys<SaleCatalogueEntry> SaleCatalogueEntry::keys() { return kKeys; }

// Throws on a number below 1, so callers check or convert the number first.
backend::Path saleCatalogueEntryPath(std::int64_t number) {
    if (number < 1) throw backend::PathError("catalogue number below 1");
    return backend::Path::parse("elado_katalogus") / number;
}

// 12 gives 12, while 0 and 12.5 give nothing. The range is tested before the cast because
// converting a double that does not fit the integer type is undefined.
std::optional<std::int64_t> catalogueNumber(double number) {
    if (!isWholeNumber(number) || number < 1 || number > static_cast<double>(backend::kMaxNumber)) return std::nullopt;
    return static_cast<std::int64_t>(number);
}

std::optional<std::int64_t> catalogueNumber(std::string_view text) { return catalogueNumber(textNumber(text)); }

namespace {

// Writes {false, horse} over every true entry of the catalogue that names the
// horse; how many it withdrew.
std::int64_t withdrawAll(backend::Transaction& tx, std::int64_t horse) {
    const backend::Path catalogue = backend::Path::parse("elado_katalogus");
    const std::optional<backend::Json> entries = tx.read(catalogue);
    if (!entries || !entries->is_object()) return 0;
    std::int64_t withdrawn = 0;
    for (const auto& [number, entry] : entries->items()) {
        // An unusable lo_idn gives no number, which differs from every horse, so the entry is
        // passed over. For horse 7, {true, 7} becomes {false, 7}, while {false, 7} and {true, 8}
        // stay as they are.
        if (!booleanField(entry, "lo_elado") || catalogueNumber(numberField(entry, "lo_idn")) != horse) continue;
        tx.set(catalogue / number, SaleCatalogueEntry{false, static_cast<double>(horse)}.toJson());
        ++withdrawn;
    }
    return withdrawn;
}

}  // namespace

// The new opening number keeps answers to earlier listings from touching this horse's state. An
// unusable number becomes 0, which allowed() refuses. Queued callers stay, since they wait for a
// listing and not for an opening.
void SaleCatalogue::open(double horse) {
    ++opening_;
    horse_ = catalogueNumber(horse).value_or(0);
    given_.reset();
    editListing_ = 0;
    wanted_ = false;
}

// Forgets a listing from before this edit, so cancelling the edit does not withdraw it.
void SaleCatalogue::beginEdit() { editListing_ = 0; }

bool SaleCatalogue::allowed(std::string_view who) const {
    if (!ports_.adminAllowed()) {
        ports_.trouble.log().trace(who, "refused: no administrator right");
        return false;
    }
    if (horse_ == 0) {
        ports_.trouble.log().trace(who, "refused: no horse number");
        return false;
    }
    return true;
}

void SaleCatalogue::list() {
    if (!allowed("A_LO_ELADO")) return;
    const std::uint64_t listing = ++latestListing_;
    editListing_ = listing;
    wanted_ = true;
    ++pending_;
    // Copied because open() may switch horse_ before the work or its answer runs.
    const std::int64_t horse = horse_;
    // The horse's earlier listings go, the new entry comes and the record names
    // it, all at once: after a kill at any moment at most one true entry names a horse.
    const auto work = [horse](backend::Transaction& tx) -> std::optional<std::int64_t> {
        const backend::Path record = paths::horse(horse);
        if (!tx.read(record)) return std::nullopt;  // no record to name the listing
        // Comes before the new entry is set, so that entry, true and naming the same horse, is not
        // there yet to be withdrawn with the rest.
        withdrawAll(tx, horse);
        for (;;) {
            const auto number = tx.raiseCounter(accounts::counter_paths::saleCatalogue());
            if (!number) return std::nullopt;
            if (tx.read(saleCatalogueEntryPath(*number))) continue;  // an entry stands there: the next one
            tx.set(saleCatalogueEntryPath(*number), SaleCatalogueEntry{true, static_cast<double>(horse)}.toJson());
            tx.set(record / "katalogus_szam", numberText(static_cast<double>(*number)));
            return number;
        }
    };
    const auto answered = [this, listing, opening = opening_](std::optional<std::int64_t> number) {
        // Counts down for each answer, late ones included, since each started listing counted up
        // once.
        --pending_;
        const bool thisOpening = opening == opening_;
        const bool latest = listing == latestListing_;
        if (!number)
            ports_.trouble.report("A_LO_ELADO",
                                  "no catalogue number: the counter ids/elado_lo_katszam_id is damaged or full, "
                                  "or the horse has no record");
        // If listing 3 was started for horse 5 and the form then opened horse 9, its answer leaves
        // given_ and wanted_ alone and does not reach the form.
        if (thisOpening && latest) {
            if (number) given_ = *number;
            else wanted_ = false;
            ports_.numbered(number);
        }
        // Stands outside the test above, so callers waiting for an overtaken listing still get
        // their answer.
        runWaiting(listing, number);
    };
    // No answer follows a transaction that did not start, so its count is taken back here.
    // Clearing wanted_ also keeps cancelEdit() from withdrawing a listing that was not made.
    if (!ports_.database.transact(work, answered)) {
        --pending_;
        wanted_ = false;
        ports_.trouble.report("A_LO_ELADO", "catalogue listing not started: nothing written");
        ports_.numbered(std::nullopt);
    }
}

// With no number pending `then` runs at once, and gets nothing if no number was given in this
// opening. Otherwise it is tied to the latest listing and runs with that one's answer.
void SaleCatalogue::afterNumber(std::function<void(std::optional<std::int64_t> number)> then) {
    if (!numberPending()) return then(given_);
    waiting_.push_back({latestListing_, std::move(then)});
}

// The due callers are moved out before any of them runs, because one may call afterNumber() and
// grow waiting_, which would invalidate the iterator. They run in the order they were queued.
void SaleCatalogue::runWaiting(std::uint64_t listing, std::optional<std::int64_t> number) {
    std::vector<Waiting> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->listing == listing) {
            due.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (Waiting& w : due) w.then(number);
}

// True means the transaction was started, not that an entry was found; the number withdrawn goes
// only to the log.
bool SaleCatalogue::withdraw() {
    if (!allowed("CATALOGUE_WITHDRAWAL")) return false;
    wanted_ = false;
    const std::int64_t horse = horse_;
    const bool started = ports_.database.transact(
        [horse](backend::Transaction& tx) -> std::optional<std::int64_t> {
            // The record stops saying for sale with its listing, whatever
            // the edit that withdrew it does next.
            const backend::Path record = paths::horse(horse);
            const std::optional<backend::Json> stored = tx.read(record);
            // Written only into an existing record, so that a horse without one does not gain a
            // record holding nothing but this field. Its catalogue entries are withdrawn either
            // way.
            if (stored && stored->is_object()) tx.set(record / "elado", false);
            return withdrawAll(tx, horse);
        },
        [this, horse](std::optional<std::int64_t> withdrawn) {
            const std::string of = "horse " + std::to_string(horse);
            ports_.trouble.log().trace(kWho, withdrawn && *withdrawn > 0
                                                 ? "withdrew " + std::to_string(*withdrawn) + " entries of " + of
                                                 : "no true entry names " + of);
        });
    if (!started) ports_.trouble.report(kWho, "withdrawal not started: nothing written");
    return started;
}

// With editListing_ and latestListing_ both 4 and wanted_ true, listing 4 belongs to this edit and
// is withdrawn. A failed listing or an earlier withdrawal has cleared wanted_, so nothing happens
// then. The result tells whether there was such a listing, not whether its withdrawal started.
bool SaleCatalogue::cancelEdit() {
    const bool listedInEdit = editListing_ != 0 && editListing_ == latestListing_ && wanted_;
    editListing_ = 0;
    if (listedInEdit) withdraw();
    return listedInEdit;
}

}  // namespace hb::app::horse_register
