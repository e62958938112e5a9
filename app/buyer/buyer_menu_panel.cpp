/*
 * Draws the buyer menu once and keeps pointers to the nodes that later change: entries, icons,
 * labels and language markers. build() has to run before label(), slideIn(), fold() and
 * entryLabel(), which follow those pointers untested. Taps on the back button and the first two
 * entries go to the Buyer; the other entries and the social buttons ask for an address and open it
 * if there is one. A language tap changes the shell's language, then returns through the Buyer to
 * label().
 */
#include "app/buyer/buyer_menu_panel.hpp"

#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/buyer/buyer_menu_texts.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {
namespace {

using build::Icon;
using ui::Rect;

// The panel's reference point is its top-right corner: x runs from -400 to 0.
constexpr double kPanelW = 400;
// The entries live in a list scaled up so that an entry is a finger's height;
// the list clips what lies above its top and left of its edge, so folded
// entries and drawn-back icons are out of sight.
constexpr double kListScale = 1.25;
// In the list's own units: 320 * 1.25 fills the panel's 400.
constexpr double kListW = kPanelW / kListScale;
// Scaled, the window runs from y 112.5 to 587.5 in the panel, clear of the social row at 620.
constexpr Rect kListClip{0, 90, kListW, 380};
// The entries' column: an entry's origin, its icon left of it.
constexpr double kColumnX = 80;
// Reaches left of the entry's origin to lie under the icon as well: from 8 to 312 across the 320
// wide list. It is 52 high at a pitch of 60, which leaves 8 between entries.
constexpr Rect kEntryArea{-kColumnX + 8, 4, kListW - 16, 52};
constexpr Rect kLabelBox{0, 12, kListW - kColumnX - 20, 36};
constexpr Rect kIconBox{-16, -16, 32, 32};
// With the column at 80, an icon drawn in covers 24 to 56 across the list; drawn back it covers
// -36 to -4, wholly outside the clip.
constexpr ui::Point kIconIn{-40, 30}, kIconOut{-100, 30};
// Entry 1 rests at y 100 and entry 6 at 400, where its area ends at 456, inside the clip's 470. A
// folded entry at y 0 ends at 56, above the clip's top of 90.
ui::Point entryIn(int k) { return {0, 100 + 60.0 * (k - 1)}; }

// Names, icons, labels and the tap switch in drawEntry() all go by the same entry order; moving an
// entry means changing each of them.
constexpr const char* kEntryNames[BuyerMenuPanel::kEntries] = {
    "U_MENU_PROFIL", "U_MENU_EL_AJANLATAIM", "U_MENU_EL_CONDITION",
    "U_MENU_EL_PRIVACY", "U_MENU_EL_CONTACT", "U_MENU_EL_WEBSITE"};
constexpr const char* kIconNames[BuyerMenuPanel::kEntries] = {
    "icon_menu_user", "icon_menu_ajanlataim", "icon_menu_condition",
    "icon_menu_privacy", "icon_menu_contact", "icon_menu_website"};
constexpr Icon kIcons[BuyerMenuPanel::kEntries] = {Icon::Person, Icon::List, Icon::Menu,
                                                   Icon::Alert,  Icon::Signal, Icon::Next};

constexpr double kSocialY = 620, kLanguageY = 740, kRowH = 76;

}  // namespace

void BuyerMenuPanel::build(ui::Node& panel) {
    back_ = build::roundIconButton(panel, "BACK_BT", {-kPanelW + 20, 20, 80, 80}, Icon::Close);
    back_.tap->onTap([this] { app_.buyer().U_MENUK_OPEN_BACK(); });

    // Placed at the panel's left edge, so x inside the list counts from 0 to the right.
    ui::Node& list = build::group(panel, "U_MENU_LIST", -kPanelW, 0);
    list.setScale(kListScale, kListScale);
    list.setClip(kListClip);
    ui::Node& column = build::group(list, "U_MENU_ENTRIES", kColumnX, 0);
    for (int k = 1; k <= kEntries; ++k) drawEntry(column, k);

    struct Social {
        const char* name;
        const char* caption;
        void (BuyerMenuPanel::*handler)();
    };
    const Social socials[] = {{"BT_FACEBOOK", "FACEBOOK", &BuyerMenuPanel::BT_U_M_FACEBOOK_LINK},
                              {"BT_YOUTUBE", "YOUTUBE", &BuyerMenuPanel::BT_U_M_YOUTUBE_LINK},
                              {"BT_INSTA", "INSTAGRAM", &BuyerMenuPanel::BT_U_M_INSTA_LINK}};
    // Three buttons of 120 at a step of 128 run from -384 to -8.
    double x = -kPanelW + 16;
    for (const Social& s : socials) {
        const build::Control c =
            build::captionedButton(panel, s.name, {x, kSocialY, 120, kRowH}, s.caption, build::ButtonLook::Quiet);
        c.caption->style() = theme::coloured(theme::centred(theme::bold(theme::body()), 18), theme::gold);
        c.caption->setFit(ui::Fit::ShrinkThenEllipsis);
        // The handler is copied into the callback, because the table it comes from is gone when
        // build() returns.
        c.tap->onTap([this, h = s.handler] { (this->*h)(); });
        x += 128;
    }

    const char* names[] = {"LANG_HUN_MC", "LANG_ENG_MC", "LANG_GER_MC"};
    const char* captions[] = {"HU", "EN", "DE"};
    void (BuyerMenuPanel::*handlers[])() = {&BuyerMenuPanel::BT_UM_SELECT_HU, &BuyerMenuPanel::BT_UM_SELECT_EN,
                                            &BuyerMenuPanel::BT_UM_SELECT_DE};
    x = -kPanelW + 50;
    // The three local arrays follow the order of languages_ (hu, en, de); label() compares the
    // codes held there, so a different order would mark the wrong button.
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        LanguageButton& b = languages_[i];
        b.control = build::captionedButton(panel, names[i], {x, kLanguageY, 88, kRowH}, captions[i],
                                           build::ButtonLook::Quiet, "LANG_BT");
        b.control.tap->onTap([this, h = handlers[i]] { (this->*h)(); });
        // The language in force: a gold bar under its button.
        b.marker = &build::panel(*b.control.node, "SELECTED", {x + 14, kLanguageY + kRowH + 8, 60, 6}, theme::gold, 3);
        b.marker->setHitEnabled(false);
        // Stays hidden until label() has a language to compare.
        b.marker->setVisible(false);
        x += 108;
    }
}

// k counts from 1, the arrays from 0.
void BuyerMenuPanel::drawEntry(ui::Node& column, int k) {
    Entry& e = entries_[static_cast<std::size_t>(k - 1)];
    const auto i = static_cast<std::size_t>(k - 1);
    e.node = &build::group(column, kEntryNames[i]);
    auto& area = build::panel(*e.node, "BT", kEntryArea, theme::groundLift, 8);
    area.setStroke(theme::line, 1);
    e.label = &build::label(*e.node, "menuTX", kLabelBox, "",
                            theme::oneLine(theme::sized(theme::bold(theme::body()), 19)), ui::Fit::ShrinkThenEllipsis);
    // Label and icon let taps through, so the area beneath them takes taps on the whole entry.
    e.label->setHitEnabled(false);
    // Starts drawn back, as fold() leaves it.
    e.icon = &build::group(*e.node, kIconNames[i], kIconOut.x, kIconOut.y);
    e.icon->setHitEnabled(false);
    build::icon(*e.icon, "ICON", kIconBox, kIcons[i]);

    switch (k) {
    case 1: area.onTap([this] { app_.buyer().U_MENUK_OPEN_PROFIL(); }); break;
    case 2: area.onTap([this] { app_.buyer().U_MENUK_OPEN_AJANLATAIM(); }); break;
    case 3: area.onTap([this] { BT_U_M_SZERZODESIFELTETEL_LINK(); }); break;
    case 4: area.onTap([this] { BT_U_M_ADATKEZEL_LINK(); }); break;
    case 5: area.onTap([this] { BT_U_M_CONTACT_LINK(); }); break;
    default: area.onTap([this] { BT_U_M_WEB_LINK(); }); break;
    }
}

// An entry with no text in this language keeps the label it had. A code other than the three
// leaves no button marked.
void BuyerMenuPanel::label(std::string_view lang) {
    for (std::size_t i = 0; i < texts::entryLabels.size(); ++i)
        if (auto text = inLanguage(texts::entryLabels[i], lang)) entries_[i].label->setText(*text);
    // Set after the loop and in no language: the web site entry shows the domain name from the
    // settings.
    entries_[kEntries - 1].label->setText(siteName(app_.platform().settings.siteUrl));
    for (LanguageButton& b : languages_) b.marker->setVisible(lang == b.code);
}

// k must be from 1 to kEntries, as it is used as an index unchecked.
const std::string& BuyerMenuPanel::entryLabel(int k) const {
    return entries_[static_cast<std::size_t>(k - 1)].label->text();
}

void BuyerMenuPanel::slideIn() {
    auto& shell = app_.shell();
    for (int k = 1; k <= kEntries; ++k) {
        Entry& e = entries_[static_cast<std::size_t>(k - 1)];
        // The last argument is the delay: the entries leave first and the icons follow 0.3 s
        // later.
        shell.slide(*e.node, entryIn(k).x, entryIn(k).y, 0.5, 0.2);
        // Measured from the icon's own entry, so one target serves all six.
        shell.slide(*e.icon, kIconIn.x, kIconIn.y, 0.5, 0.5);
    }
}

void BuyerMenuPanel::fold() {
    auto& shell = app_.shell();
    for (Entry& e : entries_) {
        // No times given, so the entries jump to one place above the clip, stacked on each other.
        shell.slide(*e.node, 0, 0);
        shell.slide(*e.icon, kIconOut.x, kIconOut.y);
    }
}

// The address is worked out at the tap, so it follows the language then in force.
void BuyerMenuPanel::openPage(WebPage page) {
    openAddress("buyer menu page", pageAddress(app_.platform().settings, page, app_.shell().select_LANG()));
}

void BuyerMenuPanel::openSocial(SocialPage page) {
    openAddress("buyer menu social page", socialAddress(app_.platform().settings, page));
}

void BuyerMenuPanel::openAddress(const char* who, const std::optional<std::string>& address) {
    // The user sees nothing happen; the log line names the kind of page, not the address.
    if (!address) return app_.platform().log.warn(std::string(who) + ": the address set is no web address; not opened");
    app_.platform().opener.open(*address);
}

void BuyerMenuPanel::chooseLanguage(const char* code) {
    // The shell's language has to change first: the relabelling reads it back through
    // select_LANG() and would otherwise show the old one.
    app_.shell().chooseLanguage(code);
    app_.buyer().U_MENUK_OPEN_TEXT_LANG();
}

}  // namespace hb::app::buyer
