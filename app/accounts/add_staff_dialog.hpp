#pragma once
// ADD_Admin_MC: the dialog that grants a right to a new address. A new grant
// goes to a slot given out by the counter, never onto a grant that holds a
// right, and never beyond the ten slots that anything reads; a full list is
// refused with a line in the dialog.
#include <cstdint>
#include <string>

#include "app/accounts/staff_dialogs.hpp"
#include "app/common/screen.hpp"
#include "app/common/values.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

class AddStaffDialog : public Screen {
public:
    explicit AddStaffDialog(App& app) : app_(app) {}

    // The list's "+" button: the dialog reset, in view, and the counter read.
    void SIDE_MENU_ADMINS_PLUS();
    void add_admin_nev_focusInHandler();
    void add_admin_mail_focusInHandler();
    void ADMINS_PLUS_JOG_ADMIN();
    void ADMINS_PLUS_JOG_DOKI();
    void ADD_ADMINS_BACK();
    void ADD_ADMINS_SAVE();
    // Gives out a free slot and writes the new grant there.
    void SAVE_ADMIN_ENGEDELY();
    // The tick of the right chosen in either dialog, shown in this one.
    void showRight(bool administrator) { frame_.showRight(administrator); }

private:
    void build(ui::Node& backing) override;
    void takeFreeStaffSlot(std::uint64_t save);
    void writeNewStaffGrant(std::uint64_t save, std::int64_t slot);
    void refuseNewStaffGrant();
    // A failed step of a save: logged, the banner raised, the save over.
    void saveFailed(const std::string& what);

    App& app_;
    StaffDialogFrame frame_;
    ui::TextNode *refusal_ = nullptr, *grantCaption_ = nullptr;
    // The inputs as taken at save.
    std::string admin_name = "none";
    std::string admin_email = "none";
    // A save under way; opening or closing the dialog ends it.
    WalkGeneration save_;
    bool saving_ = false;
};

}  // namespace hb::app::accounts
