#pragma once
// The records of a sent offer and where they lie:
//   elado_ajanlat/<n>                    OfferRecord, one per offer (n among all offers)
//   elado_ajanlat_lo_id/<horse>/<k>      HorseOfferIndexEntry (k among the horse's offers)
//   users/<uid>/ajanlataim/<m>           UserOfferIndexEntry (m among the buyer's offers)
// and the three counters that give out n, k and m. Each record is written
// whole, once, in its key order; staff decisions rewrite an OfferRecord with
// the same keys.
//
// OfferBuyer: what an offer takes from the buyer's stored profile.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/common/record_keys.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::offers {

struct OfferRecord {
    double idn = 0;
    double lo_id = 0;
    std::string lo_nev;
    std::string user_nev;
    std::string user_ugyfel_id;
    std::string user_orszag;
    std::string user_orszagkod;
    double osszeg_ajanlott = 0;
    double osszeg_osszesen = 0;
    double osszeg_afa = 0;
    double osszeg_afa_osszege = 0;
    bool ajanlatetel_elfogadva = false;
    bool ajanlatetel_elutasitva = false;
    bool ajanlatetel_uj = true;
    std::string ajanlatetel_datum;

    nlohmann::ordered_json toJson() const;
    static OfferRecord fromJson(const nlohmann::json& stored);
};
RecordKeys<OfferRecord> offerRecordKeys();

// A staff decision's rewrite of an offer as it was read: every key kept with
// its value and type as stored, in the record's key order (keys the record
// does not know after them), only the three state flags set. A stored value
// that is not an object makes none: there is nothing to rewrite.
enum class OfferDecided { Accepted, Rejected };
std::optional<nlohmann::ordered_json> decidedOffer(const nlohmann::json& asRead, OfferDecided decision);

// {idn, idn_global, lo_id}: the entry's own number, the offer's, the horse's.
struct OfferIndexEntry {
    double idn = 0;
    double idn_global = 0;
    double lo_id = 0;

    nlohmann::ordered_json toJson() const;
    static OfferIndexEntry fromJson(const nlohmann::json& stored);
};
using HorseOfferIndexEntry = OfferIndexEntry;
using UserOfferIndexEntry = OfferIndexEntry;

struct OfferBuyer {
    std::string user_name;
    std::string user_email;
    std::string user_ugyfel_id;
    std::string user_orszag;
    std::string user_orszagkod;
    std::string user_language;
    bool user_registration_full = false;
    bool user_enable_buy = false;
    bool user_ceg_maganszemely = false;
    bool user_ceg_tagjaeunak = false;

    // A missing or damaged profile reads as an empty one: no registration, no right.
    static OfferBuyer fromStored(const std::optional<nlohmann::json>& profile);
    // A company registered in an EU member state pays no VAT on the offer;
    // a private person and any other company do.
    bool paysVat() const { return user_ceg_maganszemely || !user_ceg_tagjaeunak; }
};

// The paths; a bad segment (no horse, no user) throws backend::PathError.
namespace offer_paths {
backend::Path offer(std::int64_t n);                                   // elado_ajanlat/<n>
backend::Path horseEntry(std::int64_t horse, std::int64_t k);         // elado_ajanlat_lo_id/<horse>/<k>
backend::Path buyerEntry(const std::string& uid, std::int64_t m);     // users/<uid>/ajanlataim/<m>
backend::Path allOffersCounter();                                      // ids/ajanlat_id
backend::Path horseCounter(std::int64_t horse);                       // ids/lo_id_ajanlat_id/<horse>
backend::Path buyerCounter(const std::string& uid);                   // users/<uid>/ajanlatom_id
backend::Path buyerProfile(const std::string& uid);                   // users/<uid>/profil
backend::Path customer(std::int64_t n);                                // ugyfel_lista/<n>
}  // namespace offer_paths

}  // namespace hb::app::offers
