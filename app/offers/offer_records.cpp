/*
 * Ties the offer structs to their stored JSON through one key table per struct, and builds the
 * backend paths where those records lie. OfferRecord and OfferIndexEntry are written and read
 * through the same table, so the two directions cannot drift apart; OfferBuyer is only read. A
 * staff decision takes another route: decidedOffer edits the JSON as it was read instead of
 * passing it through an OfferRecord, so unknown keys and oddly typed values survive the rewrite.
 */
#include "app/offers/offer_records.hpp"

namespace hb::app::offers {
namespace {

using R = OfferRecord;
// The row order is also the order in which decidedOffer lays out a rewritten offer, so moving a
// row changes the stored layout.
constexpr RecordKey<R> kOfferKeys[] = {
    key("idn", &R::idn),
    key("lo_id", &R::lo_id),
    key("lo_nev", &R::lo_nev),
    key("user_nev", &R::user_nev),
    key("user_ugyfel_id", &R::user_ugyfel_id),
    key("user_orszag", &R::user_orszag),
    key("user_orszagkod", &R::user_orszagkod),
    key("osszeg_ajanlott", &R::osszeg_ajanlott),
    key("osszeg_osszesen", &R::osszeg_osszesen),
    key("osszeg_afa", &R::osszeg_afa),
    key("osszeg_afa_osszege", &R::osszeg_afa_osszege),
    key("ajanlatetel_elfogadva", &R::ajanlatetel_elfogadva),
    key("ajanlatetel_elutasitva", &R::ajanlatetel_elutasitva),
    key("ajanlatetel_uj", &R::ajanlatetel_uj),
    key("ajanlatetel_datum", &R::ajanlatetel_datum),
};

using E = OfferIndexEntry;
constexpr RecordKey<E> kEntryKeys[] = {
    key("idn", &E::idn),
    key("idn_global", &E::idn_global),
    key("lo_id", &E::lo_id),
};

using B = OfferBuyer;
constexpr RecordKey<B> kBuyerKeys[] = {
    key("user_name", &B::user_name),
    key("user_email", &B::user_email),
    key("user_ugyfel_id", &B::user_ugyfel_id),
    key("user_orszag", &B::user_orszag),
    key("user_orszagkod", &B::user_orszagkod),
    key("user_language", &B::user_language),
    key("user_registration_full", &B::user_registration_full),
    key("user_enable_buy", &B::user_enable_buy),
    key("user_ceg_maganszemely", &B::user_ceg_maganszemely),
    key("user_ceg_tagjaeunak", &B::user_ceg_tagjaeunak),
};

}  // namespace

RecordKeys<OfferRecord> offerRecordKeys() { return kOfferKeys; }

nlohmann::ordered_json OfferRecord::toJson() const { return recordToJson<R>(*this, kOfferKeys); }
OfferRecord OfferRecord::fromJson(const nlohmann::json& stored) { return recordFromJson<R>(stored, kOfferKeys); }

nlohmann::ordered_json OfferIndexEntry::toJson() const { return recordToJson<E>(*this, kEntryKeys); }
// Accepting {idn: 3, lo_id: 7, ajanlatetel_uj: true, x: 1} gives idn 3, lo_id 7,
// ajanlatetel_elfogadva true, ajanlatetel_elutasitva false, ajanlatetel_uj false, then x 1. The
// three flags are written even where the stored offer lacks them; another known key that is absent
// stays absent instead of gaining a default.
std::optional<nlohmann::ordered_json> decidedOffer(const nlohmann::json& asRead, OfferDecided decision) {
    if (!asRead.is_object()) return std::nullopt;
    const bool accepted = decision == OfferDecided::Accepted;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const RecordKey<R>& k : kOfferKeys) {
        const std::string name = k.name;
        if (name == "ajanlatetel_elfogadva")
            out[name] = accepted;
        else if (name == "ajanlatetel_elutasitva")
            out[name] = !accepted;
        else if (name == "ajanlatetel_uj")
            out[name] = false;
        else if (const auto at = asRead.find(name); at != asRead.end())
            out[name] = *at;
    }
    // The contains test keeps the old flag values in asRead from overwriting the ones just set.
    for (const auto& [name, value] : asRead.items())
        if (!out.contains(name)) out[name] = value;
    return out;
}

OfferIndexEntry OfferIndexEntry::fromJson(const nlohmann::json& stored) {
    return recordFromJson<E>(stored, kEntryKeys);
}

// Without a profile the flags are all false, so paysVat() is true for the empty buyer.
OfferBuyer OfferBuyer::fromStored(const std::optional<nlohmann::json>& profile) {
    return profile ? recordFromJson<B>(*profile, kBuyerKeys) : OfferBuyer{};
}

namespace offer_paths {
using backend::Path;
// In these paths only fixed text goes through parse; numbers and user ids are joined as segments
// of their own.
Path offer(std::int64_t n) { return Path::parse("elado_ajanlat") / n; }
Path horseEntry(std::int64_t horse, std::int64_t k) { return Path::parse("elado_ajanlat_lo_id") / horse / k; }
Path buyerEntry(const std::string& uid, std::int64_t m) { return Path::parse("users") / uid / "ajanlataim" / m; }
Path allOffersCounter() { return Path::parse("ids/ajanlat_id"); }
Path horseCounter(std::int64_t horse) { return Path::parse("ids/lo_id_ajanlat_id") / horse; }
Path buyerCounter(const std::string& uid) { return Path::parse("users") / uid / "ajanlatom_id"; }
Path buyerProfile(const std::string& uid) { return Path::parse("users") / uid / "profil"; }
Path customer(std::int64_t n) { return Path::parse("ugyfel_lista") / n; }
}  // namespace offer_paths

}  // namespace hb::app::offers
