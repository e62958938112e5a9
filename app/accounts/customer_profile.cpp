#include "app/accounts/customer_profile.hpp"

#include <cstdint>
#include <iterator>

#include "app/common/values.hpp"

namespace hb::app::accounts {
namespace {

// One table of the 38 keys, in their stored order, so that the writer and the
// reader can never disagree on a name or a position.
struct Key {
    enum Kind { Text, Flag, Number } kind;
    const char* name;
    std::string CustomerProfileRecord::*text = nullptr;
    bool CustomerProfileRecord::*flag = nullptr;
    double CustomerProfileRecord::*number = nullptr;
};

constexpr Key text(const char* name, std::string CustomerProfileRecord::*field) {
    return {Key::Text, name, field, nullptr, nullptr};
}
constexpr Key flag(const char* name, bool CustomerProfileRecord::*field) {
    return {Key::Flag, name, nullptr, field, nullptr};
}
constexpr Key number(const char* name, double CustomerProfileRecord::*field) {
    return {Key::Number, name, nullptr, nullptr, field};
}

using R = CustomerProfileRecord;
constexpr Key kKeys[] = {
    text("user_name", &R::user_name),
    text("user_search_name", &R::user_search_name),
    text("user_email", &R::user_email),
    text("user_login_date", &R::user_login_date),
    text("user_phone", &R::user_phone),
    number("user_timezone", &R::user_timezone),
    text("user_id", &R::user_id),
    text("user_ugyfel_id", &R::user_ugyfel_id),
    text("user_language", &R::user_language),
    text("user_notificationID", &R::user_notificationID),
    flag("user_emailVerified", &R::user_emailVerified),
    flag("user_registration_full", &R::user_registration_full),
    flag("user_enable_buy", &R::user_enable_buy),
    text("user_csaladi_nev", &R::user_csaladi_nev),
    text("user_kereszt_nev", &R::user_kereszt_nev),
    text("user_titulus", &R::user_titulus),
    text("user_szuletesi_ev", &R::user_szuletesi_ev),
    text("user_szuletesi_honap", &R::user_szuletesi_honap),
    text("user_szuletesi_nap", &R::user_szuletesi_nap),
    text("user_orszag", &R::user_orszag),
    text("user_orszagkod", &R::user_orszagkod),
    text("user_iszam", &R::user_iszam),
    text("user_varos", &R::user_varos),
    text("user_cim", &R::user_cim),
    flag("user_ceg_maganszemely", &R::user_ceg_maganszemely),
    flag("user_adatvedelem", &R::user_adatvedelem),
    flag("user_felhasznalasifeltetelek", &R::user_felhasznalasifeltetelek),
    text("user_ceg_nev", &R::user_ceg_nev),
    text("user_ceg_telefon", &R::user_ceg_telefon),
    text("user_ceg_orszag", &R::user_ceg_orszag),
    text("user_ceg_orszagkod", &R::user_ceg_orszagkod),
    text("user_ceg_iszam", &R::user_ceg_iszam),
    text("user_ceg_varos", &R::user_ceg_varos),
    text("user_ceg_cim", &R::user_ceg_cim),
    text("user_ceg_adoszam", &R::user_ceg_adoszam),
    text("user_ceg_eu_adoszam", &R::user_ceg_eu_adoszam),
    flag("user_ceg_tagjaeunak", &R::user_ceg_tagjaeunak),
    text("user_platform", &R::user_platform),
};
static_assert(std::size(kKeys) == 38);

}  // namespace

nlohmann::ordered_json CustomerProfileRecord::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Key& k : kKeys) {
        switch (k.kind) {
            case Key::Text:
                out[k.name] = this->*k.text;
                break;
            case Key::Flag:
                out[k.name] = this->*k.flag;
                break;
            case Key::Number: {
                // Whole minutes go out as an integer, as the offset is counted.
                const double v = this->*k.number;
                if (isWholeNumber(v))
                    out[k.name] = static_cast<std::int64_t>(v);
                else
                    out[k.name] = v;
                break;
            }
        }
    }
    return out;
}

CustomerProfileRecord CustomerProfileRecord::fromJson(const nlohmann::json& record) {
    CustomerProfileRecord r;
    for (const Key& k : kKeys) {
        switch (k.kind) {
            case Key::Text:
                r.*k.text = textField(record, k.name).value_or("");
                break;
            case Key::Flag:
                r.*k.flag = flagField(record, k.name);
                break;
            case Key::Number:
                r.*k.number = numberField(record, k.name);
                break;
        }
    }
    return r;
}

}  // namespace hb::app::accounts
