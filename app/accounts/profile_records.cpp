// The customer profile in its two places: the registration write, the read at
// sign-in and the write-back of the in-memory copy.
#include <optional>
#include <string>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/accounts/counters.hpp"
#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/common/values.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

using backend::Json;
using backend::Path;

Path accountPlace(const std::string& uid) { return Path::parse("users") / uid / "profil"; }

// The register is numbered 1, 2, 3...: only the plain decimal digits of such a
// number may name a register record.
std::optional<Path> registerPlaceOf(const std::string& customerNumber) {
    const double n = textNumber(customerNumber);
    if (!isWholeNumber(n) || n < 1 || numberText(n) != customerNumber) return std::nullopt;
    return Path::parse("ugyfel_lista") / static_cast<std::int64_t>(n);
}
Path registerPlace(const std::string& customerNumber) {
    if (auto place = registerPlaceOf(customerNumber)) return *place;
    throw backend::PathError("\"" + customerNumber + "\" is not a customer number");
}

// One set of the whole record; a write that cannot be started shows the banner.
bool writeRecord(App& app, const char* name, const Path& place, const CustomerProfileRecord& record) {
    return app.trouble().set(app.platform().backend.database(), name, place, Json(record.toJson()));
}

// The record a registration writes: what the user typed on the panel, the new
// customer number, and the empty texts and false flags of a profile not yet
// completed.
CustomerProfileRecord registrationRecord(const Accounts& a, const std::string& language, const std::string& platform) {
    CustomerProfileRecord r;
    r.user_name = a.user_name();
    r.user_search_name = a.user_search_name();
    r.user_email = a.user_email();
    r.user_login_date = a.login_date();
    r.user_phone = a.user_phone();
    r.user_timezone = a.user_gmt();
    r.user_id = a.user_id();
    r.user_ugyfel_id = numberText(a.ugyfel_id());
    r.user_language = language;
    r.user_notificationID = a.user_notificationID();
    r.user_emailVerified = a.user_emailVerified();
    r.user_registration_full = a.user_registration_full();
    r.user_enable_buy = a.user_enable_buy();
    r.user_ceg_maganszemely = a.user_ceg_maganszemely();
    r.user_adatvedelem = a.user_adatvedelem();
    r.user_felhasznalasifeltetelek = a.user_felhasznalasifeltetelek();
    r.user_ceg_tagjaeunak = a.user_ceg_tagjaeunak();
    r.user_platform = platform;
    return r;
}

}  // namespace

void Accounts::SAVE_UGYFEL_REG() {
    // The number is raised in the back end as it is given out, so two
    // registrations never share one, whatever the counter read said.
    giveOutNumber(app_, counter_paths::customers(), [this](std::int64_t number) {
        const auto now = app_.platform().wallClock.now();
        user_gmt_ = now.utcMinusLocalMinutes;
        login_date_ = dateStamp(now);
        ugyfel_id_ = static_cast<double>(number);
        user_search_name_ = lowerCase(user_name_);
        const Path place = Path::parse("ugyfel_lista") / number;
        if (!writeRecord(app_, "SAVE_UGYFEL_REG", place,
                         registrationRecord(*this, app_.shell().select_LANG(), app_.shell().PLATFORM())))
            return;
        SAVE_USER_REG();
        // The raise has set the counter already; the saver never lowers it.
        SAVE_UGYFEL_LISTA_ID();
    });
}

void Accounts::SAVE_USER_REG() {
    const auto now = app_.platform().wallClock.now();
    user_gmt_ = now.utcMinusLocalMinutes;
    login_date_ = dateStamp(now);
    const auto place = app_.trouble().path("SAVE_USER_REG", [this] { return accountPlace(user_id_); });
    if (!place) return;
    // No profile is read on the registration road: the copy a completion or
    // a profile edit of this run writes back starts from what was stored here.
    load_ = registrationRecord(*this, app_.shell().select_LANG(), app_.shell().PLATFORM());
    writeRecord(app_, "SAVE_USER_REG", *place, load_);
}

void Accounts::LOAD_USER_DATA() {
    const auto place = app_.trouble().path("LOAD_USER_DATA", [this] { return accountPlace(user_id_); });
    if (!place) return;
    const bool issued = app_.platform().backend.database().readOnce(*place, [this](std::optional<Json> record) {
        if (!record) {
            app_.platform().log.trace("LOAD_USER_DATA", "no profile");
            return;
        }
        load_ = CustomerProfileRecord::fromJson(*record);
        app_.platform().log.trace("LOAD_USER_DATA", "profile read");
        app_.platform().loop.after(0.3, [this] { SAVE_USER_UGYFEL_DATA(); });
    });
    if (!issued) app_.trouble().report("LOAD_USER_DATA", "read not issued");
}

void Accounts::SAVE_USER_UGYFEL_DATA() {
    // A stored true stays true: only a confirmation at this sign-in raises it.
    if (user_emailVerified_) load_.user_emailVerified = true;
    auto& loop = app_.platform().loop;
    loop.after(1.0, [this] { SAVE_USER_DATA(); });
    loop.after(2.0, [this] { SAVE_UGYFEL_DATA(); });
    restartPermissionScan();
}

namespace {

// Whether the register record at the copy's customer number may take the
// copy: none there yet, or one of this user's. The number comes from the
// profile, which nothing checks, so it may name another customer's record.
bool registerTakesTheCopy(const Accounts& a, const std::optional<Json>& atThatNumber) {
    if (!atThatNumber) return true;
    const auto owner = atThatNumber->is_object() ? atThatNumber->find("user_id") : atThatNumber->end();
    return owner != atThatNumber->end() && owner->is_string() && owner->get<std::string>() == a.user_id();
}

void refuseOverAnotherCustomer(App& app, const char* name, const Path& registerPlace) {
    app.trouble().report(name, "refused: " + registerPlace.str() + " holds another customer's record");
}

// The account copy's write, once the register record at the copy's number is
// known not to be another customer's; a bad number is the register saver's
// own refusal and does not hold up the account copy.
void writeAccountCopy(App& app, const char* name, const Path& place, const CustomerProfileRecord& record) {
    const std::optional<Path> customer = registerPlaceOf(record.user_ugyfel_id);
    if (!customer) {
        writeRecord(app, name, place, record);
        return;
    }
    const bool issued = app.platform().backend.database().readOnce(
        *customer, [&app, name, place, customer = *customer, record](std::optional<Json> atThatNumber) {
            if (!registerTakesTheCopy(app.accounts(), atThatNumber)) return refuseOverAnotherCustomer(app, name, customer);
            writeRecord(app, name, place, record);
        });
    if (!issued) app.trouble().report(name, customer->str() + ": read before the write not issued");
}

}  // namespace

// Writes the in-memory copy at `place`, keeping the stored staff decision on
// offers: the place's record is read just before the write and its
// user_enable_buy wins, except when this save completes the registration.
// Neither place is written while the register record at the copy's number is
// another customer's.
void Accounts::writeCopyKeepingStaffFlag(const char* name, const Path& place, bool isRegister) {
    App& app = app_;
    const auto now = app.platform().wallClock.now();
    user_gmt_ = now.utcMinusLocalMinutes;
    login_date_ = dateStamp(now);
    CustomerProfileRecord record = load_;
    record.user_login_date = login_date_;
    record.user_timezone = user_gmt_;
    record.user_platform = app.shell().PLATFORM();
    const bool issued = app.platform().backend.database().readOnce(
        place, [this, &app, name, place, isRegister, record = std::move(record)](std::optional<Json> stored) mutable {
            if (isRegister && !registerTakesTheCopy(*this, stored)) return refuseOverAnotherCustomer(app, name, place);
            if (stored && stored->is_object()) {
                const bool completesRegistration =
                    record.user_registration_full && !booleanField(*stored, "user_registration_full");
                if (!completesRegistration) {
                    record.user_enable_buy = booleanField(*stored, "user_enable_buy");
                    load_.user_enable_buy = record.user_enable_buy;
                }
            }
            if (isRegister) {
                writeRecord(app, name, place, record);
            } else {
                writeAccountCopy(app, name, place, record);
            }
        });
    if (!issued) app.trouble().report(name, place.str() + ": read before the write not issued");
}

void Accounts::SAVE_USER_DATA() {
    if (const auto place = app_.trouble().path("SAVE_USER_DATA", [this] { return accountPlace(user_id_); }))
        writeCopyKeepingStaffFlag("SAVE_USER_DATA", *place, false);
}

void Accounts::SAVE_UGYFEL_DATA() {
    if (const auto place = app_.trouble().path("SAVE_UGYFEL_DATA", [this] { return registerPlace(load_.user_ugyfel_id); }))
        writeCopyKeepingStaffFlag("SAVE_UGYFEL_DATA", *place, true);
}

}  // namespace hb::app::accounts
