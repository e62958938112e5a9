#pragma once
// ContactRecord, the business's contact details at app_data/kapcsolat, kept
// in the database outside the application: nothing here writes it. Every key
// is read on its own; one absent or of another type reads as "" and never
// stops the others.
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/record_keys.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::market {

struct ContactRecord {
    std::string focim_hu, focim_en, focim_de;  // the block's title by language
    std::string kapcsolat_nev;
    std::string telefon_1, telefon_2;
    std::string email_1;

    // The title in `lang` ("hu", "en" or "de"); "" for another.
    const std::string& focim(const std::string& lang) const;

    static ContactRecord fromJson(const nlohmann::json& stored);
    static RecordKeys<ContactRecord> keys();
};

backend::Path contactPlace();

}  // namespace hb::app::market
