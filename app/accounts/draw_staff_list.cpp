// The staff list (a 640-wide page, top-left reference point) and its two
// dialogs (640 x 640 around the centre, y down). The list has no drag
// scrolling, so its title row and all ten rows fit between the header (180
// high) and the footer (121 high on a 640-wide page) of a 16:9 screen.
#include <memory>
#include <string>
#include <tuple>

#include "app/accounts/drawings.hpp"
#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/common/builder.hpp"

namespace hb::app::accounts {
namespace {

using build::ButtonLook;

constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);

// --- The list page.
constexpr double kMargin = 24;
constexpr double kTitleRowY = 188;
constexpr double kListY = 268;
constexpr double kRowW = 640 - 2 * kMargin;
constexpr double kRowH = 72;
constexpr double kRowPitch = 74;
constexpr ui::Rect kRightIconBox{12, 12, 48, 48};

// The right marks of a row: a person for an administrator, a medical cross
// for a veterinarian, each in a gold ring.
void rightMark(ui::Node& row, const char* name, bool veterinarian) {
    auto& mark = row.addContainer(name);
    mark.setHitEnabled(false);
    auto& ring = mark.add(
        std::make_unique<ui::ShapeNode>("RING", kRightIconBox, kClear, 0, ui::ShapeNode::Form::Ellipse));
    ring.setStroke(theme::gold, 3);
    if (veterinarian) {
        const double cx = kRightIconBox.x + kRightIconBox.w / 2, cy = kRightIconBox.y + kRightIconBox.h / 2;
        build::panel(mark, "CROSS_V", {cx - 5, cy - 15, 10, 30}, theme::gold, 2);
        build::panel(mark, "CROSS_H", {cx - 15, cy - 5, 30, 10}, theme::gold, 2);
    } else {
        build::icon(mark, "PERSON", {kRightIconBox.x + 6, kRightIconBox.y + 4, 36, 36}, build::Icon::Person);
    }
}

void listRow(ui::Node& list, int k) {
    auto& row = build::group(list, "ADMIN_LIST_ITEM_" + std::to_string(k), kMargin, (k - 1) * kRowPitch);
    // The whole row is the edit button's tap area; what lies over it lets taps through.
    auto& edit = row.addContainer("ADMIN_ITEM_EDIT");
    auto& area = build::panel(edit, "BT", {0, 0, kRowW, kRowH}, theme::groundLift, 10);
    area.setStroke(theme::line, 2);

    rightMark(row, "icon_menu_admin", false);
    rightMark(row, "icon_menu_doktor", true);
    row.at("icon_menu_admin").setVisible(false);
    row.at("icon_menu_doktor").setVisible(false);

    ui::TextStyle name = theme::body();
    name.size = kRowNameSize.normal;
    name.bold = true;
    name.wrap = false;
    build::label(row, "nameTX", {76, 8, kRowW - 76 - 72, 32}, "", name);
    ui::TextStyle mail = theme::muted();
    mail.size = kRowMailSize.normal;
    mail.wrap = false;
    build::label(row, "emailTX", {76, 40, kRowW - 76 - 72, 26}, "", mail);
    // The right as a word, for the edit dialog; never painted.
    build::label(row, "hideTX", {76, 8, 10, 10}, "").setVisible(false);

    // Over the texts, so that an address longer than its smallest size allows
    // ends under the patch rather than under the arrow.
    auto& mark = row.addContainer("EDIT_MARK");
    mark.setHitEnabled(false);
    build::panel(mark, "PATCH", {kRowW - 72, 2, 70, kRowH - 4}, theme::groundLift, 10);
    build::icon(mark, "ICON", {kRowW - 68, 4, 64, 64}, build::Icon::Next);
    row.setClip(ui::Rect{0, 0, kRowW, kRowH});
    row.setVisible(false);
}

// --- The dialogs.
constexpr ui::Rect kTitleBox{-280, -290, 470, 48};
constexpr ui::Rect kCloseBox{212, -304, 72, 72};
constexpr ui::Rect kNameBox{-280, -212, 560, 72};
constexpr ui::Rect kMailBox{-280, -128, 560, 72};
constexpr double kAdministratorY = -40;
constexpr double kVeterinarianY = 40;
constexpr ui::Rect kRefusalBox{-280, 122, 560, 64};
constexpr double kButtonY = 200;
constexpr double kButtonH = 84;

void checkBox(ui::Node& dialog, const char* name, double y) {
    auto& box = build::group(dialog, name, -280, y);
    build::panel(box, "BT", {0, 0, 560, 72}, theme::field, theme::radius).setStroke(theme::line, 2);
    auto& frame = build::panel(box, "BOX", {16, 16, 40, 40}, theme::ground, 8);
    frame.setStroke(theme::gold, 3);
    frame.setHitEnabled(false);
    build::panel(box, "CB_COLOR", {25, 25, 22, 22}, theme::gold, 4).setHitEnabled(false);
    ui::TextStyle label = theme::body();
    label.bold = true;
    label.wrap = false;
    build::label(box, "cb_nameTX", {76, 19, 460, 34}, "", label);
}

ui::Node& dialogFrame(ui::Node& root, const char* name, std::string_view title) {
    auto& d = build::centredPanel(root, name, 640, 640);
    d.as<ui::ShapeNode>("FACE").setStroke(theme::goldDeep, 2);
    ui::TextStyle t = theme::heading();
    t.wrap = false;
    build::label(d, "titleTX", kTitleBox, std::string(title), t);
    build::iconButton(d, "BACK_BT", kCloseBox, build::Icon::Close);
    for (const auto& [holder, field, box] :
         {std::tuple{"TEXT_INPUT_NAME", "nameTX", kNameBox}, std::tuple{"TEXT_INPUT_MAIL", "mailTX", kMailBox}}) {
        build::input(d, holder, field, box, "").style().size = kInputSize.normal;
        d.at(holder).setClip(box);
    }
    checkBox(d, "CB_adminisztrator", kAdministratorY);
    checkBox(d, "CB_allatorvos", kVeterinarianY);
    return d;
}

}  // namespace

ui::Node& drawStaffList(App&, ui::Node& root) {
    auto& page = build::page(root, "ADMIN_LIST_MC", 1700);
    build::label(page, "titleTX", {kMargin, kTitleRowY + 16, 360, 40}, std::string(staff_texts::listTitle),
                 theme::heading());
    // Laid out like the other staff lists' back buttons; nothing ever shows it.
    build::iconButton(page, "BACK_BT", {kMargin, kTitleRowY, theme::tapHeight, theme::tapHeight},
                      build::Icon::Previous)
        .setVisible(false);
    build::button(page, "PLUS_BT", {640 - kMargin - 176, kTitleRowY, 176, theme::tapHeight},
                  std::string(staff_texts::addButton), ButtonLook::Gold, "BT");

    auto& list = build::group(page, "ADMIN_LIST", 0, kListY);
    for (int k = 1; k <= 10; ++k) listRow(list, k);
    return page;
}

ui::Node& drawAddStaffDialog(App&, ui::Node& root) {
    auto& d = dialogFrame(root, "ADD_Admin_MC", staff_texts::addTitle);
    ui::TextStyle refusal = theme::body();
    refusal.size = 20;
    refusal.color = theme::danger;
    refusal.align = ui::Align::Center;
    build::label(d, "refusalTX", kRefusalBox, "", refusal);
    build::button(d, "BT_ADD_ADMIN", {-200, kButtonY, 400, kButtonH}, "", ButtonLook::Gold, "L_BT");
    return d;
}

ui::Node& drawEditStaffDialog(App&, ui::Node& root) {
    auto& d = dialogFrame(root, "EDIT_ADMIN_MC", staff_texts::editTitle);
    build::button(d, "BT_DELETE_ADMIN", {-280, kButtonY, 270, kButtonH}, "", ButtonLook::Quiet, "L_BT");
    build::button(d, "BT_SAVE_ADMIN", {10, kButtonY, 270, kButtonH}, "", ButtonLook::Gold, "L_BT");
    return d;
}

}  // namespace hb::app::accounts
