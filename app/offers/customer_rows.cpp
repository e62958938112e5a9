/*
 * Decides whether a stored customer record matches a search, and turns it into the texts and flags
 * of one list row. Fields are read leniently, so a missing key gives an empty text or no number
 * instead of an error. The functions share no state and can be called in any order.
 */
#include "app/offers/customer_rows.hpp"

#include "app/common/values.hpp"

namespace hb::app::offers {
namespace {

std::string textOf(const nlohmann::json& record, std::string_view key) { return textField(record, key).value_or(""); }

// Other codes, the empty one included, give an empty mark. The comparison is exact, so a stored
// "HU" in capitals shows nothing.
std::string languageMark(const std::string& code) {
    if (code == "hu") return "HU";
    if (code == "en") return "EN";
    if (code == "de") return "DE";
    return "";
}

}  // namespace

bool passesCustomerFilter(const nlohmann::json& record, CustomerFilter filter, std::string_view searchText) {
    if (filter == CustomerFilter::All) return true;
    // Lower-casing the search text suits the e-mail and phone tests only where the stored text is
    // lower case: typing "Anna@" looks for "anna@" and misses a stored "Anna@".
    const std::string wanted = lowerCase(searchText);
    switch (filter) {
    case CustomerFilter::Name: return lowerCase(textOf(record, "user_name")).find(wanted) != std::string::npos;
    case CustomerFilter::Email: return textOf(record, "user_email").find(wanted) != std::string::npos;
    case CustomerFilter::Phone: return textOf(record, "user_phone").find(wanted) != std::string::npos;
    case CustomerFilter::All: break;
    }
    return true;
}

std::optional<CustomerNumber> storedCustomerNumber(const nlohmann::json& record) {
    const auto text = textField(record, "user_ugyfel_id");
    if (!text || text->empty()) return std::nullopt;
    const double n = textNumber(*text);
    const auto number = CustomerNumber::fromStored(n);
    // Printing the parsed number back and comparing it with the stored text rejects other
    // spellings: "017" could at best parse as 17, which prints as "17" and differs.
    if (!number || numberText(n) != *text) return std::nullopt;
    return number;
}

CustomerRow customerRow(const nlohmann::json& record) {
    CustomerRow row;
    row.name = textOf(record, "user_name");
    row.email = textOf(record, "user_email");
    row.phone = textOf(record, "user_phone");
    row.number = textOf(record, "user_ugyfel_id");
    row.language = languageMark(textOf(record, "user_language"));
    row.mayOffer = booleanField(record, "user_enable_buy");
    row.customer = storedCustomerNumber(record);
    return row;
}

}  // namespace hb::app::offers
