/*
 * Shows the staff grants as ten fixed rows, one for each slot, and opens the add and edit dialogs
 * from them. build creates the rows hidden and keeps pointers to their nodes, so it has to run
 * before the other methods. open starts a walk over the slots, and each answer fills or hides its
 * own row while the screen is already showing. The rows also serve as the store that rowTexts
 * reads, with the right held as a word in a hidden label. A tap on a row passes its slot number to
 * the edit dialog.
 */
#include "app/accounts/staff_list_screen.hpp"

#include <memory>

#include "app/accounts/accounts.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

using build::ButtonLook;

// Alpha 0 leaves the inside of the ring unpainted, so the row shows through it.
constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);
constexpr double kMargin = 24;
constexpr double kTitleRowY = 188;
constexpr double kListY = 268;
constexpr double kRowW = 640 - 2 * kMargin;
constexpr double kRowH = 72;
// Rows are 72 high, which leaves a gap of 2 between them. The tenth starts at 9 * 74 = 666 below
// the top of the list.
constexpr double kRowPitch = 74;
constexpr ui::Rect kRightIconBox{12, 12, 48, 48};
// The name and the address between the right mark and the arrow: wide enough
// for a 60-character name, bold, at the minimum size.
constexpr double kTextX = 68;
constexpr ui::Rect kArrowBox{kRowW - 56, 8, 56, 56};
// 592 - 68 - 44 = 480, so the texts run from x 68 to 548 within the row.
constexpr double kTextW = kRowW - kTextX - 44;

// The table of edit handlers in drawRow has ten entries written out by hand. Another slot count
// stops the build here instead of indexing past it.
static_assert(kStaffSlots == 10, "one row per slot");

// The right marks of a row: a person for an administrator, a medical cross
// for a veterinarian, each in a gold ring.
ui::Node& rightMark(ui::Node& row, const char* name, bool veterinarian) {
    // The caller gets the container back and switches the whole mark through it, ring and sign
    // together.
    auto& mark = row.addContainer(name);
    mark.setHitEnabled(false);
    auto& ring = mark.add(std::make_unique<ui::ShapeNode>("RING", kRightIconBox, kClear, 0, ui::ShapeNode::Form::Ellipse));
    ring.setStroke(theme::gold, 3);
    if (veterinarian) {
        // The centre is 12 + 48 / 2 = 36 both ways. The two bars, 10 by 30 and 30 by 10, are laid
        // around it and overlap in the middle.
        const double cx = kRightIconBox.x + kRightIconBox.w / 2, cy = kRightIconBox.y + kRightIconBox.h / 2;
        build::panel(mark, "CROSS_V", {cx - 5, cy - 15, 10, 30}, theme::gold, 2);
        build::panel(mark, "CROSS_H", {cx - 15, cy - 5, 30, 10}, theme::gold, 2);
    } else {
        build::icon(mark, "PERSON", {kRightIconBox.x + 6, kRightIconBox.y + 4, 36, 36}, build::Icon::Person);
    }
    // Hidden until a record with this right is read for the row.
    mark.setVisible(false);
    return mark;
}

}  // namespace

StaffListScreen::StaffListScreen(App& app)
    : app_(app), walk_(app.platform().backend.database(), app.platform().loop) {}

// Sets plus_, list_ and the pointers in rows_, which the methods below use without a null check.
void StaffListScreen::build(ui::Node& page) {
    build::label(page, "titleTX", {kMargin, kTitleRowY + 16, 360, 40}, std::string(staff_texts::listTitle),
                 theme::heading());
    // Laid out like the other staff lists' back buttons; nothing ever shows it.
    build::iconButton(page, "BACK_BT", {kMargin, kTitleRowY, theme::tapHeight, theme::tapHeight}, build::Icon::Previous)
        .setVisible(false);
    // Set from the right edge: 640 - 24 - 176 puts its left side at x 440.
    plus_ = &build::button(page, "PLUS_BT", {640 - kMargin - 176, kTitleRowY, 176, theme::tapHeight},
                           std::string(staff_texts::addButton), ButtonLook::Gold, "BT");
    plus_->at("BT").onTap([this] { app_.accounts().addStaffDialog().SIDE_MENU_ADMINS_PLUS(); });

    list_ = &build::group(page, "ADMIN_LIST", 0, kListY);
    for (int k = 1; k <= kStaffSlots; ++k) drawRow(*list_, k);
}

// k counts from 1 like the slots, while rows_ and the handler table count from 0. Row 3 thus uses
// index 2 and stands at y 2 * 74 = 148.
void StaffListScreen::drawRow(ui::Node& list, int k) {
    Row& r = rows_[static_cast<std::size_t>(k - 1)];
    auto& row = build::group(list, "ADMIN_LIST_ITEM_" + std::to_string(k), kMargin, (k - 1) * kRowPitch);
    r.node = &row;
    // The whole row is the edit button's tap area; what lies over it lets taps through.
    auto& edit = row.addContainer("ADMIN_ITEM_EDIT");
    // Added before the marks and texts, so that it lies beneath them and its fill does not cover
    // them.
    auto& area = build::panel(edit, "BT", {0, 0, kRowW, kRowH}, theme::groundLift, 10);
    area.setStroke(theme::line, 2);
    using Handler = void (StaffListScreen::*)();
    static constexpr std::array<Handler, 10> kEditors{
        &StaffListScreen::EDIT_ADMIN_1, &StaffListScreen::EDIT_ADMIN_2, &StaffListScreen::EDIT_ADMIN_3,
        &StaffListScreen::EDIT_ADMIN_4, &StaffListScreen::EDIT_ADMIN_5, &StaffListScreen::EDIT_ADMIN_6,
        &StaffListScreen::EDIT_ADMIN_7, &StaffListScreen::EDIT_ADMIN_8, &StaffListScreen::EDIT_ADMIN_9,
        &StaffListScreen::EDIT_ADMIN_10};
    area.onTap([this, h = kEditors[static_cast<std::size_t>(k - 1)]] { (this->*h)(); });

    r.administrator = &rightMark(row, "icon_menu_admin", false);
    r.veterinarian = &rightMark(row, "icon_menu_doktor", true);
    constexpr auto oneLine = ui::Fit::ShrinkThenEllipsis;
    r.name = &build::label(row, "nameTX", {kTextX, 8, kTextW, 32}, "", theme::sized(theme::strong(), 24), oneLine);
    r.email = &build::label(row, "emailTX", {kTextX, 40, kTextW, 26}, "", theme::sized(theme::muted(), 20), oneLine);
    // The right as a word, for the edit dialog; never painted.
    r.right = &build::label(row, "hideTX", {76, 8, 10, 10}, "");
    // Hidden but still readable: rowTexts takes the right from here.
    r.right->setVisible(false);

    auto& mark = row.addContainer("EDIT_MARK");
    mark.setHitEnabled(false);
    build::icon(mark, "ICON", kArrowBox, build::Icon::Next);
    // The row stays out of sight until the walk finds a record in its slot.
    row.setVisible(false);
}

// Each opening reads the slots again; until the answers arrive, the rows show what the last walk
// left.
void StaffListScreen::open() {
    LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
    app_.shell().openScreen(node());
}

// Switches the add button and the whole list together. The visibility of the single rows is not
// touched, so they come back as they were.
void StaffListScreen::showAdministratorControls(bool shown) {
    plus_->setVisible(shown);
    list_->setVisible(shown);
}

// Slots count from 1. The checked access throws for a slot without a row: 0 wraps to a huge index.
StaffListScreen::RowTexts StaffListScreen::rowTexts(int slot) const {
    const Row& r = rows_.at(static_cast<std::size_t>(slot - 1));
    return {r.name->text(), r.email->text(), r.right->text()};
}

// Reads the slots from 1 to kStaffSlots through walk_. The hooks capture this screen, so it has to
// outlive the walk.
void StaffListScreen::LOAD_ADMIN_ENGEDELY_LISTA_LOOP() {
    WalkHooks hooks;
    // The slot field follows the read about to be issued.
    hooks.place = [this](std::int64_t slot) {
        slot_ = static_cast<double>(slot);
        return staff_paths::grant(slot);
    };
    // Asks for the next slot whether or not a record came. Together with Gap::PassesOver this lets
    // an empty slot in the middle be passed, so slot 5 is still read when slot 4 is empty.
    hooks.onRecord = [this](std::int64_t slot, const std::optional<backend::Json>& record) {
        LOAD_ADMIN_ENGEDELY_LISTA(slot, record);
        return WalkStep::Next;
    };
    // Of the ways a walk can end, only a read that could not be issued is reported.
    hooks.onEnd = [this](WalkEnd why, std::int64_t slot) {
        if (why == WalkEnd::NotIssued)
            app_.trouble().report("LOAD_ADMIN_ENGEDELY_LISTA", "read of slot " + std::to_string(slot) + " not issued");
    };
    walk_.start({.first = 1, .bound = kStaffSlots, .gap = Gap::PassesOver}, std::move(hooks));
}

// Brings one row in line with its slot. The right and both marks are reset first, because a row is
// filled again by later walks and would otherwise keep the mark of a right since withdrawn.
void StaffListScreen::LOAD_ADMIN_ENGEDELY_LISTA(std::int64_t slot, const std::optional<backend::Json>& record) {
    Row& r = rows_.at(static_cast<std::size_t>(slot - 1));
    r.right->setText("");
    r.administrator->setVisible(false);
    r.veterinarian->setVisible(false);
    // An empty slot also loses its texts, so rowTexts does not return those of a former grant.
    if (!record) {
        r.node->setVisible(false);
        r.name->setText("");
        r.email->setText("");
        return;
    }
    r.node->setVisible(true);
    // A name that textField cannot supply becomes an empty text, and the row is still shown.
    r.name->setText(textField(*record, "admin_name").value_or(""));
    r.email->setText(textField(*record, "admin_email").value_or(""));
    const GrantRights rights = readGrantRights(app_, "LOAD_ADMIN_ENGEDELY_LISTA", slot, *record);
    if (rights.administrator) {
        r.right->setText(std::string(staff_texts::markAdministrator));
        r.administrator->setVisible(true);
        r.veterinarian->setVisible(false);
    }
    // After the administrator mark, so a grant holding both rights shows the veterinarian's.
    if (rights.veterinarian) {
        // Replaces the word as well as the mark. A grant with both rights therefore reaches the
        // edit dialog as a veterinarian's.
        r.right->setText(std::string(staff_texts::markVeterinarian));
        r.veterinarian->setVisible(true);
        r.administrator->setVisible(false);
    }
}

// Each call schedules a walk of its own and cancels none set earlier. The screen must still exist
// when the delay runs out.
void StaffListScreen::restartWalkLater() {
    app_.platform().loop.after(2.0, [this] { LOAD_ADMIN_ENGEDELY_LISTA_LOOP(); });
}

// These ten handlers differ only in the slot they pass on. The number must match the handler's
// place in kEditors, or a tap edits another row's grant.
void StaffListScreen::EDIT_ADMIN_1() { app_.accounts().editStaffDialog().openOn(1); }
void StaffListScreen::EDIT_ADMIN_2() { app_.accounts().editStaffDialog().openOn(2); }
void StaffListScreen::EDIT_ADMIN_3() { app_.accounts().editStaffDialog().openOn(3); }
void StaffListScreen::EDIT_ADMIN_4() { app_.accounts().editStaffDialog().openOn(4); }
void StaffListScreen::EDIT_ADMIN_5() { app_.accounts().editStaffDialog().openOn(5); }
void StaffListScreen::EDIT_ADMIN_6() { app_.accounts().editStaffDialog().openOn(6); }
void StaffListScreen::EDIT_ADMIN_7() { app_.accounts().editStaffDialog().openOn(7); }
void StaffListScreen::EDIT_ADMIN_8() { app_.accounts().editStaffDialog().openOn(8); }
void StaffListScreen::EDIT_ADMIN_9() { app_.accounts().editStaffDialog().openOn(9); }
void StaffListScreen::EDIT_ADMIN_10() { app_.accounts().editStaffDialog().openOn(10); }

}  // namespace hb::app::accounts
