#pragma once
// What the public sheet shows of a horse's record in one language. A horse
// that its record does not say is on sale shows none of it.
#include <string>
#include <string_view>

#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"

namespace hb::app::market {

struct PublicSheetData {
    std::string name, birthDate, sex, breed, colour, size, price, vat, shortText;
};

PublicSheetData publicSheetData(const horse_register::HorseRecord& horse, std::string_view lang);

// The long text: the horse's long description and the pedigree text of the
// language, two line breaks between them.
std::string publicSheetLongText(const horse_register::HorseRecord& horse,
                                const horse_register::PedigreeRecord& pedigree, std::string_view lang);

}  // namespace hb::app::market
