/*
 * Builds the per-horse panel from a table of captions and handlers, and leads its entries through
 * shared steps. The sheet and pedigree entries start their own load, while the media entries go
 * through mediaEntry(), which looks up the screen in a second table and hands the horse to the
 * media part. Both ways end in commonSteps(), which parks the panel, shows at most one horse
 * screen and resets the editing state. The horse and its texts are asked from the staff sheet when
 * needed, so the menu keeps no current horse itself.
 */
#include "app/register/per_horse_menu.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/media/media.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horse_register {
namespace {

using media::MediaScreen;
using Handler = void (PerHorseMenu::*)();

// A null handler marks a place that is drawn but takes no tap; build() tests it for the fill, the
// stroke and the tap.
struct Entry {
    const char* caption;
    Handler tap;
};

// The ten entries top to bottom; the last three have no caption and no handler.
constexpr std::array<Entry, PerHorseMenu::kEntries> kEntryTable{{
    {"ADATLAP", &PerHorseMenu::A_LO_MENU_ADATLAP},
    {"SZÁRMAZÁS", &PerHorseMenu::A_LO_MENU_SZARMAZAS},
    {"PROFILKÉP", &PerHorseMenu::A_LO_MENU_KEPEK},
    {"VIDEÓK", &PerHorseMenu::A_LO_MENU_VIDEOK},
    {"RÖNTGENKÉPEK", &PerHorseMenu::A_LO_MENU_RONTGEN},
    {"EGÉSZSÉGÜGYI RIPORT", &PerHorseMenu::A_LO_MENU_ORIPORT},
    {"SZERZŐDÉS-SZÁMLA", &PerHorseMenu::A_LO_MENU_SZERZODESEK},
    {"", nullptr},
    {"", nullptr},
    {"", nullptr},
}};

// A media entry: its screen, its row of the entry table (whose caption is
// its header title) and the screen node it slides in.
struct MediaEntry {
    MediaScreen screen;
    // Counted from 0, while the button names count from 1: row 2 is "PROFILKÉP" on A_LO_BT_3.
    std::size_t entry;
    // A pointer to member, so the table can be constant and the node is looked up in the shell's
    // screens at the tap.
    ui::Node* shell::Screens::*node;
};
// The row numbers point into kEntryTable, so reordering that table means changing them here, or
// the header shows another entry's title.
constexpr MediaEntry kMediaEntries[] = {
    {MediaScreen::Pictures, 2, &shell::Screens::A_LO_KEPEK_MC},
    {MediaScreen::Videos, 3, &shell::Screens::A_LO_VIDEOK_MC},
    {MediaScreen::Xrays, 4, &shell::Screens::A_LO_RONTGEN_MAPPAK_MC},
    {MediaScreen::Report, 5, &shell::Screens::A_LO_ORVOSI_RIPORT_MC},
    {MediaScreen::Contracts, 6, &shell::Screens::A_LO_SZERZODES_MC},
};

// The eight horse screens the entries slide in and park.
constexpr ui::Node* shell::Screens::*kHorseScreens[] = {
    &shell::Screens::A_L_LO_ADATLAP_MC,      &shell::Screens::A_L_LO_SZARMAZAS_MC,
    &shell::Screens::A_LO_KEPEK_MC,          &shell::Screens::A_LO_VIDEOK_MC,
    &shell::Screens::A_LO_RONTGEN_MAPPAK_MC, &shell::Screens::A_LO_RONTGEN_KEPEK_MC,
    &shell::Screens::A_LO_ORVOSI_RIPORT_MC,  &shell::Screens::A_LO_SZERZODES_MC,
};

// Entry k, from 0, starts at -390 + 92k and leaves a gap of 12; the last one, k = 9, runs from 438
// to 518.
constexpr double kEntryTop = -390, kEntryStep = 92, kEntryH = 80;

}  // namespace

// The title starts empty and gets its text in A_LO_MENU_OPEN(), which therefore needs the panel
// built first.
void PerHorseMenu::build(ui::Node& panel) {
    title_ = &build::label(panel, "nevTX", {-280, -522, 470, 100}, "", theme::panelTitle(),
                           ui::Fit::WrapShrinkThenEllipsis);
    auto& back = build::iconButton(panel, "BACK_BT", {204, -520, 84, 84}, build::Icon::Close);
    back.at("BT").onTap([this] { A_LO_MENU_BACK(); });
    build::panel(panel, "RULE", {-280, -408, 560, 2}, theme::goldDeep, 0);
    for (int k = 0; k < kEntries; ++k) {
        const Entry& e = kEntryTable[k];
        const ui::Rect box{-280, kEntryTop + kEntryStep * k, 560, kEntryH};
        auto& button = build::group(panel, "A_LO_BT_" + std::to_string(k + 1));
        // An entry without a caption keeps its place, clear and without a handler.
        auto& area = build::panel(button, "BT", box, e.tap ? theme::ground : ui::Color::rgb(0x000000, 0));
        if (e.tap) area.setStroke(theme::goldDeep, 2);
        captions_[k] = &build::label(button, "nevTX", {box.x + 20, box.y, box.w - 40, box.h}, e.caption,
                                     theme::centred(theme::coloured(theme::strong(), theme::gold)),
                                     ui::Fit::ShrinkThenEllipsis);
        if (e.tap) area.onTap([this, tap = e.tap] { (this->*tap)(); });
    }
}

// All six texts come from one showing() result, and they are passed by position, so their order
// matters.
media::SheetTexts PerHorseMenu::sheetTexts() {
    const StaffSheet::Showing s = app_.horseRegister().staffSheet().showing();
    return {s.name, s.birthYear, s.breed, s.height, s.colourEn, s.sexEn};
}

// The right is checked before anything changes, so a refused opening leaves the title and the
// screens as they were.
void PerHorseMenu::A_LO_MENU_OPEN() {
    if (!app_.accounts().admin_allowed()) return;
    title_->setText(app_.horseRegister().staffSheet().showing().name);
    auto& shell = app_.shell();
    shell.openScreen(node());
    shell.parkScreen(*shell.screens().A_KEP_NAGYITAS_MC);
}

void PerHorseMenu::A_LO_MENU_BACK() { app_.shell().parkScreen(node()); }

// Screens are matched by address, so a null `own` matches none and all eight are parked.
// A_LO_RONTGEN_KEPEK_MC is in the list though no entry slides it in, so each entry parks it as
// well.
void PerHorseMenu::commonSteps(const ui::Node* own, Own which) {
    auto& shell = app_.shell();
    shell.parkScreen(node());
    for (auto field : kHorseScreens) {
        ui::Node& screen = *(shell.screens().*field);
        if (&screen == own)
            shell.openScreen(screen);
        else
            shell.parkScreen(screen);
    }
    app_.horseRegister().shieldSheetAndPedigree();
    // Own::Sheet gives the sheet ReadOnly and the pedigree Absent, Own::Pedigree the reverse, and
    // Own::Media makes both Absent.
    const auto group = [which](Own of) { return which == of ? shell::EditGroup::ReadOnly : shell::EditGroup::Absent; };
    shell.header().setEditGroups(group(Own::Sheet), group(Own::Pedigree));
}

void PerHorseMenu::A_LO_MENU_ADATLAP() {
    app_.horseRegister().START_A_LOAD_LO_ADATLAP();
    commonSteps(app_.shell().screens().A_L_LO_ADATLAP_MC, Own::Sheet);
}

void PerHorseMenu::A_LO_MENU_SZARMAZAS() {
    app_.horseRegister().START_A_LOAD_LO_SZARMAZAS();
    commonSteps(app_.shell().screens().A_L_LO_SZARMAZAS_MC, Own::Pedigree);
}

void PerHorseMenu::mediaEntry(MediaScreen screen) {
    // Read once, so the media part and the slide decision below work from the same answer.
    const bool admin = app_.accounts().admin_allowed();
    for (const MediaEntry& e : kMediaEntries) {
        if (e.screen != screen) continue;
        app_.shell().header().setTitle(kEntryTable[e.entry].caption);
        app_.media().openFor(screen, admin, app_.horseRegister().staffSheet().currentHorse(), sheetTexts());
        // Contracts without the right still set the title and call openFor(), but commonSteps()
        // then gets null and no horse screen slides in.
        const bool slidesIn = screen != MediaScreen::Contracts || admin;
        commonSteps(slidesIn ? app_.shell().screens().*e.node : nullptr, Own::Media);
    }
}

// These wrappers give the media entries the plain no-argument form that the handler type in the
// entry table asks for.
void PerHorseMenu::A_LO_MENU_KEPEK() { mediaEntry(MediaScreen::Pictures); }
void PerHorseMenu::A_LO_MENU_VIDEOK() { mediaEntry(MediaScreen::Videos); }
void PerHorseMenu::A_LO_MENU_RONTGEN() { mediaEntry(MediaScreen::Xrays); }
void PerHorseMenu::A_LO_MENU_ORIPORT() { mediaEntry(MediaScreen::Report); }
void PerHorseMenu::A_LO_MENU_SZERZODESEK() { mediaEntry(MediaScreen::Contracts); }

}  // namespace hb::app::horse_register
