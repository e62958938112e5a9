// The seven id counters: one loader and one saver each, and the routine that
// gives out numbers.
#include "app/accounts/counters.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/values.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

namespace counter_paths {
backend::Path staffGrantSlots() { return backend::Path::parse("ids/admin_lista_id"); }
backend::Path customers() { return backend::Path::parse("ids/ugyfel_lista_id"); }
backend::Path horses() { return backend::Path::parse("ids/uj_lo_id"); }
backend::Path saleCatalogue() { return backend::Path::parse("ids/elado_lo_katszam_id"); }
backend::Path offers() { return backend::Path::parse("ids/ajanlat_id"); }
backend::Path offersOfHorse(double horseId) { return backend::Path::parse("ids/lo_id_ajanlat_id") / horseId; }
backend::Path offersOfBuyer(const std::string& uid) {
    return backend::Path::parse("users") / uid / "ajanlatom_id";
}
}  // namespace counter_paths

namespace {

using backend::Json;
using backend::Path;

// What a loader does when its read cannot be started or answers with an idn
// that is not a whole number (both count as a failed read).
enum class OnFailedRead { Banner, Silent, FieldZero };
// What a loader does when no record is stored.
enum class OnMissing { KeepField, FieldZero };

// A record that is present but holds a bad idn goes by `failed`, not by `missing`; the two can
// differ, as for the horse counter's siblings that show the banner on one and keep quiet on the
// other.
struct LoadRule {
    const char* name;
    OnFailedRead failed;
    OnMissing missing;
};

// The counter's number, a whole number from 0 to kMaxNumber; anything else is a damaged counter.
std::optional<double> storedIdn(const Json& record) {
    const auto idn = backend::counterIdn(record);
    if (!idn) return std::nullopt;
    // A double holds every whole number of this range exactly, so nothing is lost in the
    // conversion.
    return static_cast<double>(*idn);
}

const std::string kDamaged = ": damaged counter (idn is no whole number from 0 to 2147483647)";

// Only FieldZero touches the field; under Banner and Silent the last good number stays in use.
void failedRead(App& app, const LoadRule& rule, double& field, std::string_view why) {
    app.platform().log.trace(rule.name, why);
    switch (rule.failed) {
        case OnFailedRead::Banner:
            app.shell().banner().ERROR_NO_INTERNET();
            break;
        case OnFailedRead::Silent:
            break;
        case OnFailedRead::FieldZero:
            field = 0;
            break;
    }
}

// One read of the counter into `field`; `then` runs with the idn of a record
// that is present. The path is built when the loader runs.
template <class MakePath>
void loadCounter(App& app, const LoadRule& rule, MakePath makePath, double& field,
                 std::function<void(double idn)> then = {}) {
    // Building the path can throw when there is no horse or no signed-in user. Caught here, that
    // becomes a failed read under the loader's rule instead of an exception in the caller.
    Path path;
    try {
        path = makePath();
    } catch (const backend::PathError& e) {
        failedRead(app, rule, field, e.what());
        return;
    }
    // The answer comes later, so `rule` and `field` are held by reference and must outlive the
    // read: pass the constants below and members of Accounts, never locals. The path's text is
    // copied because `path` ends with this call.
    const bool issued = app.platform().backend.database().readOnce(
        path, [&app, rule, &field, shown = path.str(), then = std::move(then)](std::optional<Json> value) {
            if (!value) {
                app.platform().log.trace(rule.name, "no record");
                if (rule.missing == OnMissing::FieldZero) field = 0;
                // `then` does not run without a record, even when the field has just been set to
                // 0.
                return;
            }
            const auto idn = storedIdn(*value);
            if (!idn) {
                failedRead(app, rule, field, shown + kDamaged);
                return;
            }
            // Set before `then` runs, so that code started from it already finds the new number in
            // the field.
            field = *idn;
            app.platform().log.trace(rule.name, "idn=" + numberText(*idn));
            if (then) then(*idn);
        });
    if (!issued) failedRead(app, rule, field, "read not issued");
}

// Writes {idn: value} at the counter, never below what is stored, so a saver
// holding an older number cannot take back numbers another writer gave out.
template <class MakePath>
void saveCounter(App& app, const char* name, MakePath makePath, double value) {
    const auto path = app.trouble().path(name, makePath);
    if (!path) return;
    // The range is checked before the cast below, since converting a double that does not fit the
    // integer type is undefined. 2147483647 passes; -1 and 2.5 are reported and not written.
    if (!isWholeNumber(value) || value < 0 || value > static_cast<double>(backend::kMaxNumber))
        return app.trouble().report(name, "field is not a whole number from 0 to 2147483647: " + numberText(value));
    // With 12 stored and 9 held here, 12 stays. The answer is only logged, so the caller's field
    // still says 9 afterwards.
    const bool started = app.platform().backend.database().raiseCounterTo(
        *path, static_cast<std::int64_t>(value), [&app, name, shown = path->str()](std::optional<std::int64_t> stored) {
            // A write that was started and then refused is seen by nobody but the log.
            app.platform().log.trace(name, stored ? "idn=" + std::to_string(*stored) : "refused: " + shown + kDamaged);
        });
    if (!started) app.trouble().report(name, "write not started");
}

constexpr LoadRule kStaffGrantSlots{"LOAD_ADMIN_LISTA_ID", OnFailedRead::Banner, OnMissing::KeepField};
constexpr LoadRule kCustomers{"LOAD_UGYFEL_LISTA_ID", OnFailedRead::Banner, OnMissing::KeepField};
constexpr LoadRule kHorses{"LOAD_UJ_LO_ID", OnFailedRead::Silent, OnMissing::KeepField};
constexpr LoadRule kSaleCatalogue{"LOAD_ELADO_LO_KATSZAM_ID", OnFailedRead::Silent, OnMissing::KeepField};
constexpr LoadRule kOffers{"LOAD_AJANLAT_ID", OnFailedRead::Silent, OnMissing::KeepField};
// The last two counters belong to one horse or one buyer, while their fields are shared. A failed
// or empty read must give 0, or the number of the horse or buyer read before would pass for this
// one's.
constexpr LoadRule kOffersOfHorse{"LOAD_LO_ID_AJANLAT_ID", OnFailedRead::FieldZero, OnMissing::FieldZero};
constexpr LoadRule kOffersOfBuyer{"LOAD_USER_ID_AJANLAT_ID", OnFailedRead::FieldZero, OnMissing::FieldZero};

}  // namespace

bool giveOutNumber(App& app, const backend::Path& counter, std::function<void(std::int64_t number)> given) {
    // `shown` is a copy because `counter` is the caller's reference and may be gone when the
    // answer arrives.
    const bool started = app.platform().backend.database().raiseCounter(
        counter, [&app, shown = counter.str(), given = std::move(given)](std::optional<std::int64_t> number) {
            if (!number) return app.trouble().report("giveOutNumber", shown + kDamaged + " or full");
            app.platform().log.trace("giveOutNumber", shown + " -> " + std::to_string(*number));
            given(*number);
        });
    if (!started) app.trouble().report("giveOutNumber", counter.str() + ": raise not started");
    return started;
}

void Accounts::LOAD_ADMIN_LISTA_ID() { loadCounter(app_, kStaffGrantSlots, counter_paths::staffGrantSlots, admin_lista_id_); }

void Accounts::LOAD_UGYFEL_LISTA_ID() {
    // The customer record's save hangs on this read: with no record, a damaged idn or a read that
    // does not start, SAVE_UGYFEL_REG is not called.
    loadCounter(app_, kCustomers, counter_paths::customers, ugyfel_lista_id_, [this](double) { SAVE_UGYFEL_REG(); });
}

void Accounts::LOAD_UJ_LO_ID() {
    loadCounter(app_, kHorses, counter_paths::horses, uj_lo_ID_, [this](double idn) {
        // Looked up when the answer arrives, so a follower connected after the read was issued is
        // still told.
        if (horseCounterFollower_) horseCounterFollower_(idn);
    });
}

void Accounts::followHorseCounter(std::function<void(double horses)> follower) {
    // There is one follower at a time: a second call replaces the first, and an empty function
    // disconnects it.
    horseCounterFollower_ = std::move(follower);
}

void Accounts::LOAD_ELADO_LO_KATSZAM_ID() {
    loadCounter(app_, kSaleCatalogue, counter_paths::saleCatalogue, elado_lo_katszam_ID_);
}

void Accounts::LOAD_AJANLAT_ID(std::function<void(double newestOffer)> answered) {
    // `answered` may be empty, and runs only for a record with a valid idn. The follower set by
    // followOfferCounter is not called from here.
    loadCounter(app_, kOffers, counter_paths::offers, elado_lo_ajanlat_ID_, std::move(answered));
}

void Accounts::followOfferCounter(std::function<void(double newestOffer)> follower) {
    offerCounterFollower_ = std::move(follower);
}

void Accounts::LOAD_LO_ID_AJANLAT_ID(double horse) {
    loadCounter(
        app_, kOffersOfHorse, [horse] { return counter_paths::offersOfHorse(horse); }, elado_lo_ID_ajanlat_ID_);
}

void Accounts::LOAD_USER_ID_AJANLAT_ID() {
    // user_id_ is read when the loader runs. With nobody signed in the path cannot be built, and
    // the field becomes 0.
    loadCounter(
        app_, kOffersOfBuyer, [this] { return counter_paths::offersOfBuyer(user_id_); }, user_ajanlat_ID_);
}

void Accounts::SAVE_ADMIN_LISTA_ID(double slot) {
    // Both fields take the slot before the save is tried, so they keep it even when the write does
    // not start.
    admin_id_ = slot;
    admin_lista_id_ = admin_id_;
    saveCounter(app_, "SAVE_ADMIN_LISTA_ID", counter_paths::staffGrantSlots, admin_lista_id_);
}

void Accounts::SAVE_UGYFEL_LISTA_ID() {
    // The number saved is ugyfel_id_, so that has to be set before this is called.
    ugyfel_lista_id_ = ugyfel_id_;
    saveCounter(app_, "SAVE_UGYFEL_LISTA_ID", counter_paths::customers, ugyfel_lista_id_);
}

void Accounts::SAVE_UJ_LO_ID() { saveCounter(app_, "SAVE_UJ_LO_ID", counter_paths::horses, uj_lo_ID_); }

void Accounts::SAVE_ELADO_LO_KATSZAM_ID() {
    saveCounter(app_, "SAVE_ELADO_LO_KATSZAM_ID", counter_paths::saleCatalogue, elado_lo_katszam_ID_);
}

void Accounts::SAVE_AJANLAT_ID() { saveCounter(app_, "SAVE_AJANLAT_ID", counter_paths::offers, elado_lo_ajanlat_ID_); }

void Accounts::SAVE_LO_ID_AJANLAT_ID(double horse) {
    // One field serves all horses, so it must hold the number of this same `horse`. Otherwise a 5
    // loaded for one horse would raise another's counter to 5.
    saveCounter(
        app_, "SAVE_LO_ID_AJANLAT_ID", [horse] { return counter_paths::offersOfHorse(horse); }, elado_lo_ID_ajanlat_ID_);
}

void Accounts::SAVE_USER_ID_AJANLAT_ID() {
    saveCounter(
        app_, "SAVE_USER_ID_AJANLAT_ID", [this] { return counter_paths::offersOfBuyer(user_id_); }, user_ajanlat_ID_);
}

// Answers may come out of order: with the copy at 40, a late 38 changes nothing and 41 moves it
// on.
void Accounts::horseNumberGivenOut(double number) { uj_lo_ID_ = std::max(uj_lo_ID_, number); }

// Taken as it comes, without the comparison made for horses; the stored counter is not touched.
void Accounts::catalogueNumberGivenOut(double number) { elado_lo_katszam_ID_ = number; }

// A staff save calls this twice, first with the number read and then with the slot it was given,
// say 4 and then 5.
void Accounts::noteStaffSlotCounter(double idn) { admin_lista_id_ = idn; }

}  // namespace hb::app::accounts
