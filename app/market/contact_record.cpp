/*
 * Ties each stored key to the struct member of the same name in one table, which fromJson hands to
 * recordFromJson to fill a record.
 */
#include "app/market/contact_record.hpp"

namespace hb::app::market {
namespace {

using C = ContactRecord;
const RecordKey<C> kKeys[] = {
    key("focim_hu", &C::focim_hu),         key("focim_en", &C::focim_en),   key("focim_de", &C::focim_de),
    key("kapcsolat_nev", &C::kapcsolat_nev), key("telefon_1", &C::telefon_1), key("telefon_2", &C::telefon_2),
    key("email_1", &C::email_1),
};

}  // namespace

RecordKeys<ContactRecord> ContactRecord::keys() { return kKeys; }

ContactRecord ContactRecord::fromJson(const nlohmann::json& stored) { return recordFromJson(stored, keys()); }

// Returns a reference, so an unknown code needs the static empty string, which outlives the call.
const std::string& ContactRecord::focim(const std::string& lang) const {
    static const std::string none;
    if (lang == "hu") return focim_hu;
    if (lang == "en") return focim_en;
    if (lang == "de") return focim_de;
    return none;
}

backend::Path contactPlace() { return backend::Path::parse("app_data/kapcsolat"); }

}  // namespace hb::app::market
