#pragma once
// The data sheet of one horse at lovak/adatlap/<idn>: 106 keys (37 flags, 5
// numbers, 64 texts), always written whole, in this order, with these types.
//
// Texts are kept exactly as typed. The three search copies (kereso_nev,
// kereso_fajta, aznosito_szam_kereso) are made by refreshSearchCopies() from
// their sources at every save. Reading takes every key as stored, over the
// record given (by default the empty one: "", false and 0): a key absent or
// unreadable for its type keeps that record's value and never stops the others.
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/record_keys.hpp"

namespace hb::app::horse_register {

struct HorseRecord {
    double idn = 0;
    std::string nev;
    std::string kereso_nev;
    bool allomanyban = false;
    bool archivum = false;
    bool eladasalatt = false;
    bool embrio_transfer = false;
    bool embrio_fagyasztva = false;
    bool elado = false;
    bool aukcio = false;
    bool ujdonsag = false;
    std::string azonosito_szam;
    std::string aznosito_szam_kereso;
    std::string ueln;
    std::string mikrochip;
    std::string fei_reg_szam;
    std::string szuletesi_ev, szuletesi_honap, szuletesi_nap;
    std::string neme_hu, neme_en, neme_de;
    bool neme_kanca = false, neme_men = false, neme_tenyeszkanca = false, neme_fedezomen = false,
         neme_herelt = false;
    std::string szuletes_helye;
    std::string fajta;
    std::string kereso_fajta;
    std::string apa;
    std::string anya;
    std::string anya_apa;
    std::string anya_anya_apa;
    std::string katalogus_szam;
    std::string elado_ar;
    double elado_afa = 0;
    double aukcio_ar = 0;
    double aukcio_jelenlegi_ar = 0;
    std::string tulajdonos_ugyfel_id;
    std::string szine_hu, szine_en, szine_de;
    bool keszseg_fogathajtas = false, keszseg_dijlovaglas = false, keszseg_dijugratas = false,
         keszseg_military = false, keszseg_voltizs = false, keszseg_western = false, keszseg_hobbi = false,
         keszseg_ugeto = false, keszseg_galopp = false, keszseg_lovaspolo = false, keszseg_iskolalo = false,
         keszseg_tenyesztes = false, keszseg_egyeb = false, keszseg_tavlovaglas = false;
    bool ivartalanitva = false;
    std::string ivartalanitva_ev, ivartalanitva_honap, ivartalanitva_nap;
    std::string tenyeszto;
    std::string tulajdonos;
    std::string licenc_szam;
    bool licenc_van = false;
    std::string licenc_ev;
    std::string egyeb;
    std::string magassag;
    std::string megjegyzes;
    double fedeztetesi_ar = 0;
    std::string versenymagassag;
    bool vemhes = false;
    bool elhullott = false;
    std::string vemhesseg_leirasa;
    std::string fedeztetes_ev, fedeztetes_honap, fedeztetes_nap;
    std::string elles_ev, elles_honap, elles_nap;
    std::string csiko_apa;
    std::string csiko_anya;
    std::string csiko_anya_apa;
    std::string rovid_leiras_hu, rovid_leiras_en, rovid_leiras_de;
    std::string hosszu_leiras_hu, hosszu_leiras_en, hosszu_leiras_de;
    bool csiko_neme_kanca = false, csiko_neme_men = false;
    std::string csiko_nev;
    std::string csiko_szuletesi_ev, csiko_szuletesi_honap, csiko_szuletesi_nap;
    bool size_s = false, size_m = false, size_l = false, size_xl = false;
    std::string datum_allomanybavetel;
    std::string datum_archivum;
    std::string datum_elhullott;
    std::string datum_eladasalatt;
    std::string datum_eladolo;
    std::string datum_modositva;
    std::string szamlaszam;

    // The search copies: name, breed and identification number, lower-cased
    // (accented capitals too), nothing else changed.
    void refreshSearchCopies();

    nlohmann::ordered_json toJson() const;
    static HorseRecord fromJson(const nlohmann::json& stored) { return fromJson(stored, HorseRecord()); }
    static HorseRecord fromJson(const nlohmann::json& stored, HorseRecord over);
    // The 106 keys in stored order.
    static RecordKeys<HorseRecord> keys();
};

}  // namespace hb::app::horse_register
