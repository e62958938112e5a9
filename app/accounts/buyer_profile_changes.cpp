// The buyer's forms change the loaded copy only through these: the buyer
// may retype names and addresses, never the e-mail, the ids or the flags
// that staff and the sign-in own.
#include <array>

#include "app/accounts/accounts.hpp"

namespace hb::app::accounts {
namespace {

using R = CustomerProfileRecord;
// The stated size must match the list. With an entry removed and 22 left standing, the last member
// pointer would be null and takeTypedProfile would go through it.
constexpr std::array<std::string R::*, 22> kTypedTexts{
    &R::user_csaladi_nev,    &R::user_kereszt_nev,    &R::user_titulus,      &R::user_phone,
    &R::user_orszag,         &R::user_orszagkod,      &R::user_iszam,        &R::user_varos,
    &R::user_cim,            &R::user_name,           &R::user_szuletesi_ev, &R::user_szuletesi_honap,
    &R::user_szuletesi_nap,  &R::user_ceg_nev,        &R::user_ceg_adoszam,  &R::user_ceg_eu_adoszam,
    &R::user_ceg_telefon,    &R::user_ceg_orszag,     &R::user_ceg_orszagkod, &R::user_ceg_iszam,
    &R::user_ceg_varos,      &R::user_ceg_cim,
};

}  // namespace

void Accounts::chooseProfileLanguage(const std::string& code) {
    // The comparison is exact: "HU" or an empty code leaves the earlier language in place.
    if (code == "hu" || code == "en" || code == "de") load_.user_language = code;
}

void Accounts::choosePrivatePerson(bool privatePerson) { load_.user_ceg_maganszemely = privatePerson; }

void Accounts::chooseEuCompany(bool euMember) { load_.user_ceg_tagjaeunak = euMember; }

void Accounts::takeTypedProfile(const CustomerProfileRecord& typed) {
    for (auto member : kTypedTexts) load_.*member = typed.*member;
}

// These are the sign-in side's own fields, not the loaded copy, so choices on a form that is never
// completed do not reach load_.
void Accounts::setBuyerChoice(BuyerChoice which, bool value) {
    switch (which) {
        case BuyerChoice::PrivatePerson: user_ceg_maganszemely_ = value; break;
        case BuyerChoice::Terms: user_felhasznalasifeltetelek_ = value; break;
        case BuyerChoice::Privacy: user_adatvedelem_ = value; break;
        case BuyerChoice::EuCompany: user_ceg_tagjaeunak_ = value; break;
    }
}

void Accounts::completeRegistration(const CustomerProfileRecord& typed) {
    takeTypedProfile(typed);
    // All four fields are taken as they stand, so setBuyerChoice has to run before this; a choice
    // not made keeps whatever value its field already had.
    load_.user_ceg_maganszemely = user_ceg_maganszemely_;
    load_.user_felhasznalasifeltetelek = user_felhasznalasifeltetelek_;
    load_.user_adatvedelem = user_adatvedelem_;
    load_.user_ceg_tagjaeunak = user_ceg_tagjaeunak_;
    // Only the loaded copy changes here; user_registration_full_ and user_enable_buy_ keep their
    // values, and nothing is stored yet.
    load_.user_registration_full = true;
    load_.user_enable_buy = true;
}

}  // namespace hb::app::accounts
