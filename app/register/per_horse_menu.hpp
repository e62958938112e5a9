#pragma once
// A_LO_MENU_MC, the per-horse menu: the administrators' way from the staff
// sheet to the horse's pedigree and media screens. A panel with the horse's
// name nevTX (as the sheet's name field showed it when the menu opened; it
// does not follow later changes), a back button and ten entries A_LO_BT_1 to
// A_LO_BT_10; entries 8 to 10 have no caption and do nothing.
//
// Contract:
// - Opening (only for administrators) also parks the zoom viewer; back
//   parks the panel and changes nothing else.
// - Every entry parks the panel, slides its own screen in and the other horse
//   screens out, and ends any editing of the sheet and the pedigree without
//   saving: both shields on, save and cancel hidden, only its own screen's
//   edit button shown (none for a media entry). Only the sheet entry reads
//   the sheet again; typed values stay otherwise. The arrows stay as they are.
// - A media entry, for an administrator, points the photo picker at its
//   screen and shows the screen's upload and save controls; it sets the
//   header title to its caption, clears its slots and restarts its loader at
//   slot 1 for the current staff horse, which it hands to the media screen,
//   dropping the earlier walk's answers.
//   The contracts screen slides in only for an administrator.
// - The menu never changes the current horse.
#include <array>
#include <string>

#include "app/common/screen.hpp"
#include "app/media/title_cards.hpp"

namespace hb::app {
class App;
}
namespace hb::app::media {
enum class MediaScreen;
}

namespace hb::app::horse_register {

class PerHorseMenu : public Screen {
public:
    static constexpr int kEntries = 10;

    explicit PerHorseMenu(App& app) : app_(app) {}

    void A_LO_MENU_OPEN();
    void A_LO_MENU_BACK();
    void A_LO_MENU_ADATLAP();
    void A_LO_MENU_SZARMAZAS();
    void A_LO_MENU_KEPEK();
    void A_LO_MENU_VIDEOK();
    void A_LO_MENU_RONTGEN();
    void A_LO_MENU_ORIPORT();
    void A_LO_MENU_SZERZODESEK();

    // The sheet's name, birth year, breed and height as shown now, and its
    // English colour and sex.
    media::SheetTexts sheetTexts();

private:
    enum class Own { Sheet, Pedigree, Media };
    void build(ui::Node& backing) override;
    void mediaEntry(media::MediaScreen screen);
    // The steps every entry ends with; `own` slides in (none: nothing does).
    void commonSteps(const ui::Node* own, Own which);

    App& app_;
    ui::TextNode* title_ = nullptr;
    std::array<ui::TextNode*, kEntries> captions_{};
};

}  // namespace hb::app::horse_register
