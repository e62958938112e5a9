#pragma once
// MareBlock: the eleven controls of the staff sheet about a mare's covering,
// pregnancy and foal, shown or hidden together. Hiding a member hides the
// whole control (caption, inputs, tick); its values stay and are saved.
//
// Hidden, the block leaves no empty stretch: the rows drawn below it move up
// by its height, and back when it shows again.
//
// Rules: after the read, shown when the record is a mare, a breeding mare or
// pregnant, unless a male flag is set (a male flag wins); with no record it
// stays hidden. A sex tap shows it for the female sexes and hides it for the
// male ones; the pregnant box changes no visibility.
#include <array>
#include <span>
#include <vector>

#include "app/register/horse_record.hpp"

namespace hb::ui {
class Node;
}

namespace hb::app::horse_register {

inline constexpr std::size_t kMareBlockSize = 11;
// The members' node names on the sheet's page.
std::span<const char* const, kMareBlockSize> mareBlockMembers();

bool mareBlockShownFor(const HorseRecord& stored);
// For a tap on the sex of row `row` of the sex table.
bool mareBlockShownForSex(std::size_t row);

class MareBlock {
public:
    // The members are children of `page`, drawn and shown. The first stands
    // among the sex boxes; the others follow each other down the page.
    MareBlock(ui::Node& page, const std::array<ui::Node*, kMareBlockSize>& members);
    void show() { set(true); }
    void hide() { set(false); }
    bool shown() const { return shown_; }

private:
    void set(bool shown);
    std::array<ui::Node*, kMareBlockSize> members_;
    struct Follower {
        ui::Node* node;
        double y;  // where it stands while the block shows
    };
    std::vector<Follower> followers_;
    double height_ = 0;  // of the run of members, up to the first follower
    bool shown_ = true;
};

}  // namespace hb::app::horse_register
