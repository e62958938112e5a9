/*
 * Maps a horse record to and from its stored JSON through one table of keys, and keeps the
 * lower-cased copies that searches compare. toJson, fromJson and keys() all use that table, so a
 * field without a row is neither saved nor loaded. The search copies are ordinary stored fields:
 * nothing here updates them on its own, and refreshSearchCopies() has to run after a name, breed
 * or identification number changes and before toJson() is called.
 */
#include "app/register/horse_record.hpp"

#include <iterator>

#include "app/common/values.hpp"

namespace hb::app::horse_register {
namespace {

using R = HorseRecord;
// Each row pairs a stored key with the member that holds it. The key text is the storage format:
// renaming a member is free as long as its string stays, but changing the string cuts the link to
// values already stored under the old key. The spelling aznosito_szam_kereso is part of that
// format too, and differs from azonosito_szam in its first letters. A new field needs its member,
// a row here and a higher count in the assertion below.
const RecordKey<HorseRecord> kKeys[] = {
    key("idn", &R::idn),
    key("nev", &R::nev),
    key("kereso_nev", &R::kereso_nev),
    key("allomanyban", &R::allomanyban),
    key("archivum", &R::archivum),
    key("eladasalatt", &R::eladasalatt),
    key("embrio_transfer", &R::embrio_transfer),
    key("embrio_fagyasztva", &R::embrio_fagyasztva),
    key("elado", &R::elado),
    key("aukcio", &R::aukcio),
    key("ujdonsag", &R::ujdonsag),
    key("azonosito_szam", &R::azonosito_szam),
    key("aznosito_szam_kereso", &R::aznosito_szam_kereso),
    key("ueln", &R::ueln),
    key("mikrochip", &R::mikrochip),
    key("fei_reg_szam", &R::fei_reg_szam),
    key("szuletesi_ev", &R::szuletesi_ev),
    key("szuletesi_honap", &R::szuletesi_honap),
    key("szuletesi_nap", &R::szuletesi_nap),
    key("neme_hu", &R::neme_hu),
    key("neme_en", &R::neme_en),
    key("neme_de", &R::neme_de),
    key("neme_kanca", &R::neme_kanca),
    key("neme_men", &R::neme_men),
    key("neme_tenyeszkanca", &R::neme_tenyeszkanca),
    key("neme_fedezomen", &R::neme_fedezomen),
    key("neme_herelt", &R::neme_herelt),
    key("szuletes_helye", &R::szuletes_helye),
    key("fajta", &R::fajta),
    key("kereso_fajta", &R::kereso_fajta),
    key("apa", &R::apa),
    key("anya", &R::anya),
    key("anya_apa", &R::anya_apa),
    key("anya_anya_apa", &R::anya_anya_apa),
    key("katalogus_szam", &R::katalogus_szam),
    key("elado_ar", &R::elado_ar),
    key("elado_afa", &R::elado_afa),
    key("aukcio_ar", &R::aukcio_ar),
    key("aukcio_jelenlegi_ar", &R::aukcio_jelenlegi_ar),
    key("tulajdonos_ugyfel_id", &R::tulajdonos_ugyfel_id),
    key("szine_hu", &R::szine_hu),
    key("szine_en", &R::szine_en),
    key("szine_de", &R::szine_de),
    key("keszseg_fogathajtas", &R::keszseg_fogathajtas),
    key("keszseg_dijlovaglas", &R::keszseg_dijlovaglas),
    key("keszseg_dijugratas", &R::keszseg_dijugratas),
    key("keszseg_military", &R::keszseg_military),
    key("keszseg_voltizs", &R::keszseg_voltizs),
    key("keszseg_western", &R::keszseg_western),
    key("keszseg_hobbi", &R::keszseg_hobbi),
    key("keszseg_ugeto", &R::keszseg_ugeto),
    key("keszseg_galopp", &R::keszseg_galopp),
    key("keszseg_lovaspolo", &R::keszseg_lovaspolo),
    key("keszseg_iskolalo", &R::keszseg_iskolalo),
    key("keszseg_tenyesztes", &R::keszseg_tenyesztes),
    key("keszseg_egyeb", &R::keszseg_egyeb),
    key("keszseg_tavlovaglas", &R::keszseg_tavlovaglas),
    key("ivartalanitva", &R::ivartalanitva),
    key("ivartalanitva_ev", &R::ivartalanitva_ev),
    key("ivartalanitva_honap", &R::ivartalanitva_honap),
    key("ivartalanitva_nap", &R::ivartalanitva_nap),
    key("tenyeszto", &R::tenyeszto),
    key("tulajdonos", &R::tulajdonos),
    key("licenc_szam", &R::licenc_szam),
    key("licenc_van", &R::licenc_van),
    key("licenc_ev", &R::licenc_ev),
    key("egyeb", &R::egyeb),
    key("magassag", &R::magassag),
    key("megjegyzes", &R::megjegyzes),
    key("fedeztetesi_ar", &R::fedeztetesi_ar),
    key("versenymagassag", &R::versenymagassag),
    key("vemhes", &R::vemhes),
    key("elhullott", &R::elhullott),
    key("vemhesseg_leirasa", &R::vemhesseg_leirasa),
    key("fedeztetes_ev", &R::fedeztetes_ev),
    key("fedeztetes_honap", &R::fedeztetes_honap),
    key("fedeztetes_nap", &R::fedeztetes_nap),
    key("elles_ev", &R::elles_ev),
    key("elles_honap", &R::elles_honap),
    key("elles_nap", &R::elles_nap),
    key("csiko_apa", &R::csiko_apa),
    key("csiko_anya", &R::csiko_anya),
    key("csiko_anya_apa", &R::csiko_anya_apa),
    key("rovid_leiras_hu", &R::rovid_leiras_hu),
    key("rovid_leiras_en", &R::rovid_leiras_en),
    key("rovid_leiras_de", &R::rovid_leiras_de),
    key("hosszu_leiras_hu", &R::hosszu_leiras_hu),
    key("hosszu_leiras_en", &R::hosszu_leiras_en),
    key("hosszu_leiras_de", &R::hosszu_leiras_de),
    key("csiko_neme_kanca", &R::csiko_neme_kanca),
    key("csiko_neme_men", &R::csiko_neme_men),
    key("csiko_nev", &R::csiko_nev),
    key("csiko_szuletesi_ev", &R::csiko_szuletesi_ev),
    key("csiko_szuletesi_honap", &R::csiko_szuletesi_honap),
    key("csiko_szuletesi_nap", &R::csiko_szuletesi_nap),
    key("size_s", &R::size_s),
    key("size_m", &R::size_m),
    key("size_l", &R::size_l),
    key("size_xl", &R::size_xl),
    key("datum_allomanybavetel", &R::datum_allomanybavetel),
    key("datum_archivum", &R::datum_archivum),
    key("datum_elhullott", &R::datum_elhullott),
    key("datum_eladasalatt", &R::datum_eladasalatt),
    key("datum_eladolo", &R::datum_eladolo),
    key("datum_modositva", &R::datum_modositva),
    key("szamlaszam", &R::szamlaszam),
};
// Stops the build when a row is added or dropped without changing the count. It checks only the
// number of rows: a member that never got a row, or a key paired with the wrong member of the same
// type, still compiles.
static_assert(std::size(kKeys) == 106);

}  // namespace

// A nev of "Csillag" gives a kereso_nev of "csillag". The duplicate scan lower-cases the typed
// name and compares it with the stored kereso_nev as a whole, so a copy left stale after a rename
// would make it miss the new name and still match the old one. The displayed fields keep their
// capitals.
void HorseRecord::refreshSearchCopies() {
    kereso_nev = lowerCase(nev);
    kereso_fajta = lowerCase(fajta);
    aznosito_szam_kereso = lowerCase(azonosito_szam);
}

// Hands out the same table that the two conversions use, so code that goes through the keys one by
// one sees the same fields.
RecordKeys<HorseRecord> HorseRecord::keys() { return kKeys; }

// Writes the members as they stand. Being const, it cannot refresh the search copies itself.
nlohmann::ordered_json HorseRecord::toJson() const { return recordToJson<HorseRecord>(*this, kKeys); }

// The stored values are read onto over, which the caller supplies as the starting record. It is
// taken by value, so the caller's own record stays unchanged unless the result is assigned back to
// it. The search copies come from their own stored keys and are not derived again from the names
// here.
HorseRecord HorseRecord::fromJson(const nlohmann::json& stored, HorseRecord over) {
    readOver<HorseRecord>(over, stored, kKeys);
    return over;
}

}  // namespace hb::app::horse_register
