#pragma once
// The customer profile: 38 keys, written whole, in this order, at
// users/<uid>/profil and at ugyfel_lista/<customer number>.
#include <nlohmann/json.hpp>
#include <string>

namespace hb::app::accounts {

struct CustomerProfileRecord {
    std::string user_name;
    std::string user_search_name;
    std::string user_email;
    std::string user_login_date;
    std::string user_phone;
    double user_timezone = 0;
    std::string user_id;
    std::string user_ugyfel_id = "0";
    std::string user_language;
    std::string user_notificationID;
    bool user_emailVerified = false;
    bool user_registration_full = false;
    bool user_enable_buy = false;
    std::string user_csaladi_nev;
    std::string user_kereszt_nev;
    std::string user_titulus;
    std::string user_szuletesi_ev;
    std::string user_szuletesi_honap;
    std::string user_szuletesi_nap;
    std::string user_orszag;
    std::string user_orszagkod;
    std::string user_iszam;
    std::string user_varos;
    std::string user_cim;
    bool user_ceg_maganszemely = false;
    bool user_adatvedelem = false;
    bool user_felhasznalasifeltetelek = false;
    std::string user_ceg_nev;
    std::string user_ceg_telefon;
    std::string user_ceg_orszag;
    std::string user_ceg_orszagkod;
    std::string user_ceg_iszam;
    std::string user_ceg_varos;
    std::string user_ceg_cim;
    std::string user_ceg_adoszam;
    std::string user_ceg_eu_adoszam;
    bool user_ceg_tagjaeunak = false;
    std::string user_platform;

    // The 38 keys in their order.
    nlohmann::ordered_json toJson() const;
    // Every key read as stored; an absent text reads as "", an absent flag as
    // false, an absent time zone as not-a-number.
    static CustomerProfileRecord fromJson(const nlohmann::json& record);
};

}  // namespace hb::app::accounts
