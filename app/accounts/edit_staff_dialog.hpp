#pragma once
// EDIT_ADMIN_MC: the dialog opened on the slot of a staff-list row. It
// rewrites or blanks that slot's grant and resets the slot's login entry.
#include <cstdint>
#include <optional>

#include "app/accounts/staff_dialogs.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::testkit {
struct Presets;  // the tests' presets: their one way into state only the application sets
}

namespace hb::app::accounts {

class EditStaffDialog : public Screen {
public:
    explicit EditStaffDialog(App& app) : app_(app) {}

    // A row's tap: the dialog on that slot with the row's texts and right.
    void openOn(int slot);
    // The slot the dialog works on: set by openOn (0 before the first opening).
    double admin_engedely_select_id() const { return admin_engedely_select_id_; }

    void ADMINS_EDIT_JOG_ADMIN();
    void ADMINS_EDIT_JOG_DOKI();
    void EDIT_ADMINS_BACK();
    void SAVE_EDIT_ADMIN_JOG();
    void DELETE_ADMIN_JOG();
    void SAVE_EDITED_ADMIN_JOG_ID();
    void DELETE_ADMIN_JOG_ID();
    void DELETE_ADMIN_LISTA_ID();

private:
    void build(ui::Node& backing) override;
    template <class Writes>
    void closeWith(const char* who, Writes writes);
    // The slot open, when it is one that the list shows.
    std::optional<std::int64_t> openSlot() const;
    friend struct ::hb::testkit::Presets;

    App& app_;
    StaffDialogFrame frame_;
    double admin_engedely_select_id_ = 0;
};

}  // namespace hb::app::accounts
