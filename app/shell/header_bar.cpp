/*
 * Builds the header's controls once, several of them stacked in the same place, and afterwards
 * switches their visibility and texts instead of making new ones. Most taps go through references
 * to stored functions, so connecting other actions needs no rebuild. build must have run before
 * any method that touches a control, and setUp then gives the hidden start state. After that,
 * setEditGroup trades the arrows for the backdrop and back, while staffHeaderReset and
 * showSheetControls clear what an earlier screen left in view.
 */
#include "app/shell/header_bar.hpp"

#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

using build::ButtonLook;
using build::Icon;
using ui::Rect;

constexpr ui::Color kEditBacking = ui::Color::rgb(0x2b2418);
// The rows span y 12 to 88 and 98 to 170, so both stay within the design's height of 180.
constexpr double kTop = 12, kTopH = 76;  // upper row
constexpr double kLow = 98, kLowH = 72;  // lower row
constexpr double kEdit = 180;            // width of an edit-group button

// A back button of the buyer side: the pill `BT_VISSZA.BT` with an arrow, and
// the caption `TX` over it.
struct BackButton {
    ui::Node* node;
    ui::Node* tap;
    ui::TextNode* caption;
};
BackButton backButton(ui::Node& header, const char* name, Rect box) {
    auto& b = build::group(header, name);
    auto& back = build::group(b, "BT_VISSZA");
    auto& tap = build::panel(back, "BT", box, theme::groundLift, box.h / 2);
    tap.setStroke(theme::goldDeep, 2);
    build::icon(back, "ICON", {box.x + 4, box.y, box.h, box.h}, Icon::Previous);
    // The caption starts past the arrow's square and stops 16 short of the pill's end: for a box
    // at x -308, 400 wide and 72 high, it runs from -232 to 76, and the pill ends at 92.
    auto& caption = build::rowLabel(
        b, "TX", {box.x + box.h + 4, box.y, box.w - box.h - 20, box.h}, "",
        theme::aligned(theme::coloured(theme::sized(theme::caption(), 22), theme::gold), ui::Align::Left));
    return {&b, &tap, &caption};
}

void caption(const build::Control& button, std::string_view text) { button.caption->setText(std::string(text)); }

// A tap runs what is connected at the time of the tap.
void connectTap(ui::Node& tap, const std::function<void()>& action) {
    // The function is captured by reference, which is how a later connect takes effect. It must
    // therefore outlive the node: pass a member of the bar, never a temporary. An empty function
    // makes the tap do nothing.
    tap.onTap([&action] {
        if (action) action();
    });
}

}  // namespace

void HeaderBar::build(ui::Node& h) {
    build::panel(h, "RULE", {-320, 178, 640, 2}, theme::goldDeep, 0);

    backing_ = &build::group(h, "BTBG");
    // Made before the edit groups, so that it is painted beneath their buttons. It fills y 90 to
    // 180, the whole lower band.
    build::panel(*backing_, "FILL", {-320, kLow - 8, 640, 180 - (kLow - 8)}, kEditBacking, 0);
    build::panel(*backing_, "RULE", {-320, kLow - 8, 640, 2}, theme::goldDeep, 0);

    auto& title = build::group(h, "HEADER_MENU_NAME_MC");
    // The title's room, x -216 to 124, lies between the side-menu button, which ends at -232, and
    // the horse-list button, which starts at 136.
    title_ = &build::rowLabel(title, "TX", {-216, kTop, 340, kTopH}, "", theme::sized(theme::title(), 24),
                              ui::Fit::ShrinkThenEllipsis);

    arrows_ = &build::group(h, "LEPTETO_NYILAK");
    auto& back = build::iconButton(*arrows_, "BT_VISSZA", {-308, kLow, kLowH, kLowH}, Icon::Previous);
    // One line sits a little above the row's middle, two lines a little below.
    arrowName_ = &build::label(*arrows_, "TX_nev", {-230, kLow + 16, 188, kLowH - 16}, "",
                 theme::centred(theme::bold(theme::sized(theme::body(), 22))), ui::Fit::WrapShrinkThenEllipsis);
    auto& forward = build::iconButton(*arrows_, "BT_ELORE", {-36, kLow, kLowH, kLowH}, Icon::Next);
    connectTap(back.at("BT"), actions_.back);
    connectTap(forward.at("BT"), actions_.forward);

    // Edit and save take the same place, so a group may show only one of them. Cancel, x -144 to
    // 36, lies over the arrows' name and the forward arrow, which is why the arrows must go while
    // a group is being edited.
    for (Group* g : {&sheet_, &pedigree_}) {
        const std::string p = g == &sheet_ ? "A_A_" : "A_SZ_";
        g->edit = build::captionedButton(h, p + "SZERKESZT_BT", {46, kLow, kEdit, kLowH}, "", ButtonLook::Quiet);
        g->cancel = build::captionedButton(h, p + "MEGSE_BT", {-144, kLow, kEdit, kLowH}, "", ButtonLook::Quiet);
        g->save = build::captionedButton(h, p + "MENTES_BT", {46, kLow, kEdit, kLowH}, "", ButtonLook::Gold);
    }
    // The pairs hold pointers into actions_, so the references given to connectTap stay valid
    // after the loop; a copied action group would not.
    for (auto [g, actions] : {std::pair{&sheet_, &actions_.sheet}, std::pair{&pedigree_, &actions_.pedigree}}) {
        connectTap(*g->edit.tap, actions->edit);
        connectTap(*g->cancel.tap, actions->cancel);
        connectTap(*g->save.tap, actions->save);
    }
    // Spans x 128 to 308, over the per-horse menu and part of the edit and save buttons, so those
    // have to be hidden while it shows.
    wizardSave_ = build::captionedButton(h, "UJ_LO_MENTES_BT_MC", {128, kLow, kEdit, kLowH}, "", ButtonLook::Gold);
    connectTap(*wizardSave_.tap, actions_.wizardSave);
    perHorseMenu_ = &build::iconButton(h, "A_LO_MENU", {236, kLow, kLowH, kLowH}, Icon::More);
    connectTap(perHorseMenu_->at("BT"), actions_.perHorseMenu);

    // Both back buttons fill the same box; showBackToCatalogue and showBackToSheet each hide one
    // before showing the other.
    const BackButton toCatalogue = backButton(h, "ELADO_LO_L_BACK", {-308, kLow, 400, kLowH});
    const BackButton toSheet = backButton(h, "ELADO_LO_A_BACK", {-308, kLow, 400, kLowH});
    backToCatalogue_ = toCatalogue.node;
    backToSheet_ = toSheet.node;
    backToSheetCaption_ = toSheet.caption;
    backToCatalogueCaption_ = toCatalogue.caption;
    connectTap(*toCatalogue.tap, backToCatalogueAction_);
    connectTap(*toSheet.tap, backToSheetAction_);
    // Laid out but without an action; nothing ever shows them.
    forSale_ = &build::button(h, "MENU_ELADO_LO_BT", {-12, kLow, 150, kLowH}, std::string(texts::captionHeaderForSale),
                              ButtonLook::Quiet);
    auction_ = &build::button(h, "MENU_AUKCIO_LO_BT", {148, kLow, 160, kLowH},
                              std::string(texts::captionHeaderAuction), ButtonLook::Quiet);
    forSale_->setVisible(false);
    auction_->setVisible(false);

    // Last, so that nothing can cover them.
    sideMenu_ = build::roundIconButton(h, "SIDE_MENU_ADMIN_BT", {-308, kTop, kTopH, kTopH}, Icon::Menu);
    horseList_ = build::roundIconButton(h, "LO_LISTA_BT", {136, kTop, kTopH, kTopH}, Icon::List);
    buyerMenu_ = build::roundIconButton(h, "MENUK_USER_BT", {232, kTop, kTopH, kTopH}, Icon::Person);
    // No rights test: only staff see the first two.
    sideMenu_.tap->onTap([this] { shell_.sideMenu().SIDE_MENU_ADMIn_OPEN(); });
    horseList_.tap->onTap([this] { shell_.sideMenu().HEADER_MENU_LOVAK(); });
    connectTap(*buyerMenu_.tap, buyerMenuOpen_);
}

void HeaderBar::setUp() {
    // Every control with an action starts hidden; the two without one are hidden already.
    for (ui::Node* n : {sideMenu_.node, horseList_.node, buyerMenu_.node, wizardSave_.node, sheet_.edit.node,
                        sheet_.save.node, sheet_.cancel.node, pedigree_.edit.node, pedigree_.save.node,
                        pedigree_.cancel.node, backing_, arrows_, perHorseMenu_, backToSheet_, backToCatalogue_})
        n->setVisible(false);
    title_->setText("");
    for (const Group& g : {sheet_, pedigree_}) {
        caption(g.edit, texts::captionEdit);
        caption(g.save, texts::captionSave);
        caption(g.cancel, texts::captionCancel);
    }
}

void HeaderBar::staffHeaderReset(bool forNewHorse) {
    for (ui::Node* n : {backing_, perHorseMenu_, arrows_}) n->setVisible(false);
    for (const Group& g : {sheet_, pedigree_})
        for (ui::Node* n : {g.edit.node, g.save.node, g.cancel.node}) n->setVisible(false);
    // For a new horse the wizard's save button keeps the visibility it had; showWizardSave is what
    // turns it on.
    if (forNewHorse) {
        title_->setText(std::string(texts::titleNewHorse));
    } else {
        wizardSave_.node->setVisible(false);
        title_->setText("");
    }
}

void HeaderBar::setEditGroup(const Group& g, EditGroup state) {
    // Read before the buttons change, since the save button's visibility is the only record of the
    // former state.
    const bool wasEditing = g.save.node->visible();
    g.edit.node->setVisible(state == EditGroup::ReadOnly);
    g.save.node->setVisible(state == EditGroup::Editing);
    g.cancel.node->setVisible(state == EditGroup::Editing);
    if (state == EditGroup::Editing) {
        // Entering editing swaps the arrows for the backdrop. The swap back happens only when
        // editing really ended: going from Absent to ReadOnly touches neither, and Absent leaves
        // both to the caller.
        backing_->setVisible(true);
        arrows_->setVisible(false);
    } else if (state == EditGroup::ReadOnly && wasEditing) {
        backing_->setVisible(false);
        arrows_->setVisible(true);
    }
}

void HeaderBar::setSheetEditGroup(EditGroup state) { setEditGroup(sheet_, state); }
void HeaderBar::setPedigreeEditGroup(EditGroup state) { setEditGroup(pedigree_, state); }

void HeaderBar::setEditGroups(EditGroup sheet, EditGroup pedigree) {
    for (auto [g, state] : {std::pair{&sheet_, sheet}, std::pair{&pedigree_, pedigree}}) {
        g->edit.node->setVisible(state == EditGroup::ReadOnly);
        g->save.node->setVisible(state == EditGroup::Editing);
        g->cancel.node->setVisible(state == EditGroup::Editing);
    }
    // Worked out from both groups together, so one group that is not being edited cannot take the
    // backdrop from the other.
    backing_->setVisible(sheet == EditGroup::Editing || pedigree == EditGroup::Editing);
}

void HeaderBar::showStaffButtons(bool shown) {
    sideMenu_.node->setVisible(shown);
    horseList_.node->setVisible(shown);
}

// Only setUp hides this button again; staffHeaderReset leaves it alone.
void HeaderBar::showBuyerMenuButton() { buyerMenu_.node->setVisible(true); }

void HeaderBar::hideSaleButtons() {
    for (ui::Node* n : {forSale_, auction_, backToSheet_, backToCatalogue_}) n->setVisible(false);
}

void HeaderBar::showBackToCatalogue() {
    backToSheet_->setVisible(false);
    backToCatalogue_->setVisible(true);
}

void HeaderBar::showBackToSheet() {
    backToCatalogue_->setVisible(false);
    backToSheet_->setVisible(true);
}

void HeaderBar::setBackCaptions(std::string_view toCatalogue, std::string_view toSheet) {
    backToCatalogueCaption_->setText(std::string(toCatalogue));
    backToSheetCaption_->setText(std::string(toSheet));
}

void HeaderBar::hideBackButtons() {
    backToSheet_->setVisible(false);
    backToCatalogue_->setVisible(false);
}

void HeaderBar::setTitle(std::string_view title) { title_->setText(std::string(title)); }

void HeaderBar::showWizardSave(std::string_view caption, bool shown) {
    wizardSave_.caption->setText(std::string(caption));
    // With shown false only the caption is written and the visibility stays; hiding is done by
    // setUp or by staffHeaderReset without a new horse.
    if (shown) wizardSave_.node->setVisible(true);
}

void HeaderBar::hidePerHorseMenu() { perHorseMenu_->setVisible(false); }

void HeaderBar::showSheetControls(bool admin) {
    setSheetEditGroup(admin ? EditGroup::ReadOnly : EditGroup::Absent);
    // Needed after the group call: if the sheet was being edited and now opens for someone who is
    // not an administrator, Absent hides the buttons but would leave the backdrop standing. The
    // lines below likewise set the menu and the arrows whatever came before.
    backing_->setVisible(false);
    perHorseMenu_->setVisible(admin);
    arrows_->setVisible(admin);
    arrowName_->setText("");
}

void HeaderBar::setArrowName(std::string_view name) { arrowName_->setText(std::string(name)); }

// The design's origin is its top middle, hence half the width and y 0.
void HeaderBar::slideIn() { shell_.slide(node(), shell_.area().W / 2, 0); }

}  // namespace hb::app::shell
