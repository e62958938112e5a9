#include "app/register/mare_block.hpp"

#include "app/register/horse_values.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::horse_register {
namespace {

constexpr std::array<const char*, kMareBlockSize> kMembers{
    "CB_vemhes",     "TX_vemhesseg_leirasa", "TX_csiko_anya",  "TX_csiko_apa",   "TX_csiko_anya_apa",
    "TX_fedeztetes_datum", "TX_elles_datum", "TX_csiko_neve", "CB_csiko_kanca", "CB_csiko_men",
    "TX_csiko_szuletesi_datum",
};

}  // namespace

std::span<const char* const, kMareBlockSize> mareBlockMembers() { return kMembers; }

bool mareBlockShownFor(const HorseRecord& stored) {
    bool female = stored.vemhes;
    for (const values::Sex& sex : values::sexes) {
        if (!(stored.*sex.flag)) continue;
        if (sex.male) return false;
        female = true;
    }
    return female;
}

bool mareBlockShownForSex(std::size_t row) { return row < values::sexes.size() && !values::sexes[row].male; }

void MareBlock::set(bool shown) {
    for (ui::Node* member : members_) member->setVisible(shown);
}

}  // namespace hb::app::horse_register
