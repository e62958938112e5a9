/*
 * Converts a customer profile to and from JSON through one table that pairs each stored key with
 * the struct member holding its value. Both directions use that same table, so a key cannot be
 * written under one name and read under another. Writing is a single pass through the shared
 * record helper; reading runs the matching helper first and then sets the boolean members again by
 * a rule of its own.
 */
#include "app/accounts/customer_profile.hpp"

#include <iterator>

#include "app/common/record_keys.hpp"

namespace hb::app::accounts {
namespace {

// One table of the 38 keys, in their stored order.
using R = CustomerProfileRecord;
// A new profile field needs a struct member, a row here and a higher count in the assertion below;
// a member without a row would be neither written nor read.
const RecordKey<CustomerProfileRecord> kKeys[] = {
    key("user_name", &R::user_name),
    key("user_search_name", &R::user_search_name),
    key("user_email", &R::user_email),
    key("user_login_date", &R::user_login_date),
    key("user_phone", &R::user_phone),
    key("user_timezone", &R::user_timezone),
    key("user_id", &R::user_id),
    key("user_ugyfel_id", &R::user_ugyfel_id),
    key("user_language", &R::user_language),
    key("user_notificationID", &R::user_notificationID),
    key("user_emailVerified", &R::user_emailVerified),
    key("user_registration_full", &R::user_registration_full),
    key("user_enable_buy", &R::user_enable_buy),
    key("user_csaladi_nev", &R::user_csaladi_nev),
    key("user_kereszt_nev", &R::user_kereszt_nev),
    key("user_titulus", &R::user_titulus),
    key("user_szuletesi_ev", &R::user_szuletesi_ev),
    key("user_szuletesi_honap", &R::user_szuletesi_honap),
    key("user_szuletesi_nap", &R::user_szuletesi_nap),
    key("user_orszag", &R::user_orszag),
    key("user_orszagkod", &R::user_orszagkod),
    key("user_iszam", &R::user_iszam),
    key("user_varos", &R::user_varos),
    key("user_cim", &R::user_cim),
    key("user_ceg_maganszemely", &R::user_ceg_maganszemely),
    key("user_adatvedelem", &R::user_adatvedelem),
    key("user_felhasznalasifeltetelek", &R::user_felhasznalasifeltetelek),
    key("user_ceg_nev", &R::user_ceg_nev),
    key("user_ceg_telefon", &R::user_ceg_telefon),
    key("user_ceg_orszag", &R::user_ceg_orszag),
    key("user_ceg_orszagkod", &R::user_ceg_orszagkod),
    key("user_ceg_iszam", &R::user_ceg_iszam),
    key("user_ceg_varos", &R::user_ceg_varos),
    key("user_ceg_cim", &R::user_ceg_cim),
    key("user_ceg_adoszam", &R::user_ceg_adoszam),
    key("user_ceg_eu_adoszam", &R::user_ceg_eu_adoszam),
    key("user_ceg_tagjaeunak", &R::user_ceg_tagjaeunak),
    key("user_platform", &R::user_platform),
};
// Counts rows only: two swapped members of the same type would still compile.
static_assert(std::size(kKeys) == 38);

}  // namespace

nlohmann::ordered_json CustomerProfileRecord::toJson() const { return recordToJson<CustomerProfileRecord>(*this, kKeys); }

CustomerProfileRecord CustomerProfileRecord::fromJson(const nlohmann::json& record) {
    // The helper fills the record first, then the loop overrides the flags alone. get_if gives
    // null for a text or number member, so user_timezone keeps the helper's value while
    // user_enable_buy is read again.
    CustomerProfileRecord read = recordFromJson<CustomerProfileRecord>(record, kKeys);
    // The profile's flags are booleans: only the boolean true reads as true.
    for (const auto& k : kKeys)
        if (const auto* flag = std::get_if<bool R::*>(&k.member)) read.*(*flag) = booleanField(record, k.name);
    return read;
}

}  // namespace hb::app::accounts
