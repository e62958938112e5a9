#pragma once
// What the customer list makes of one stored customer record: the search
// filter's verdict and the texts of its row.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/record_number.hpp"

namespace hb::app::offers {

enum class CustomerFilter { All, Name, Email, Phone };

// Whether the record passes the filter for the search text as typed. The
// text is lower-cased; the name is lower-cased too, the e-mail address and
// the phone number are compared as stored. A plain substring test: no
// trimming, accents kept, an empty text passes every record.
bool passesCustomerFilter(const nlohmann::json& record, CustomerFilter filter, std::string_view searchText);

struct CustomerRow {
    std::string name, email, phone, number, language;
    bool mayOffer = false;
    // The customer number as the record stores it, when it is one.
    std::optional<CustomerNumber> customer;
};
// A key missing or of another type shows as an empty text (a flag: false).
CustomerRow customerRow(const nlohmann::json& record);

// The number a customer record stores under user_ugyfel_id: the plain
// decimal text of a whole number from 1 up ("17", never "17.0" or " 17").
std::optional<CustomerNumber> storedCustomerNumber(const nlohmann::json& record);

}  // namespace hb::app::offers
