/*
 * Decides when the mare's controls are seen and closes the gap they leave. The constructor
 * measures the drawn page once and remembers the rows below with their original positions; set()
 * then places those rows from the remembered values, so repeated hiding never adds up.
 */
#include "app/register/mare_block.hpp"

#include <algorithm>

#include "app/register/horse_values.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::horse_register {
namespace {

// CB_vemhes must stay first, because the constructor leaves index 0 out of its measuring.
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
        // Returns at once, so a male flag wins even over vemhes or a female flag found earlier.
        if (sex.male) return false;
        female = true;
    }
    return female;
}

bool mareBlockShownForSex(std::size_t row) { return row < values::sexes.size() && !values::sexes[row].male; }

MareBlock::MareBlock(ui::Node& page, const std::array<ui::Node*, kMareBlockSize>& members) : members_(members) {
    double top = 1e18, bottom = -1e18;
    // Starts at 1: the first member stands among the sex boxes and would stretch the run upwards.
    for (std::size_t i = 1; i < members_.size(); ++i) {
        const ui::Rect b = members_[i]->boundsInParent();
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y + b.h);
    }
    double next = 1e18;
    for (const auto& child : page.children()) {
        const bool member = std::find(members_.begin(), members_.end(), child.get()) != members_.end();
        if (member || child->boundsInParent().y < bottom) continue;
        followers_.push_back({child.get(), child->y()});
        next = std::min(next, child->boundsInParent().y);
    }
    // With the run starting at 1000 and the nearest follower at 1400, followers move by 400,
    // spacing included.
    height_ = followers_.empty() ? 0 : next - top;
}

void MareBlock::set(bool shown) {
    shown_ = shown;
    for (ui::Node* member : members_) member->setVisible(shown);
    for (const Follower& f : followers_) f.node->setY(shown ? f.y : f.y - height_);
}

}  // namespace hb::app::horse_register
