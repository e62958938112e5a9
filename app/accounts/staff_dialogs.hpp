#pragma once
// What the staff list's two dialogs share: their frame (title, close button,
// the name and e-mail inputs and the two right boxes, one form) and the writes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/accounts/staff_records.hpp"
#include "app/common/form.hpp"
#include "platform/backend/database.hpp"
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

// What a dialog's form holds.
struct StaffEntry {
    std::string name, email;
    bool administrator = false, veterinarian = false;
};

// A dialog of 640 x 640 around its centre, y down: its title and close
// button at the top, the inputs TEXT_INPUT_NAME.nameTX and
// TEXT_INPUT_MAIL.mailTX, and the boxes CB_adminisztrator and CB_allatorvos,
// whose marks show the right chosen.
class StaffDialogFrame {
public:
    StaffDialogFrame();
    void draw(ui::Node& dialog, std::string_view title);

    // A text put into an input from code.
    void setName(const std::string& text);
    void setEmail(const std::string& text);
    // Enter on the e-mail input runs the dialog's main button.
    void onSubmit(std::function<void()> action);
    const std::string& name() const;
    const std::string& email() const;
    // Shows the tick of one right, hiding the other's.
    void showRight(bool administrator);
    // A tap on a right's box: the right chosen for both dialogs, its tick shown here.
    void chooseRight(App& app, bool administrator);

    ui::Node& nameTap() const;
    ui::Node& emailTap() const;
    ui::Node& administratorTap() const;
    ui::Node& veterinarianTap() const;
    ui::Node& closeTap() const { return *close_; }

private:
    form::Form<StaffEntry> form_;
    ui::Node* close_ = nullptr;
};

// One set of a whole staff record; false (and a log line) when the write
// could not be started. Whether that shows the banner is the caller's rule.
bool writeStaffRecord(App& app, const char* who, const backend::Path& place, const backend::Json& value);

// The rights of the grant that `who` read from `slot`, with a log line when a
// right is stored as anything but a boolean.
GrantRights readGrantRights(App& app, const char* who, std::int64_t slot, const backend::Json& record);

// Written by the handlers that only an administrator may run, when someone
// else runs them: a log line, nothing else.
void refusedWithoutRight(App& app, const char* who);

}  // namespace hb::app::accounts
