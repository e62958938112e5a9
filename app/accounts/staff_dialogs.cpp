/*
 * Draws the form shared by the staff list's add and edit dialogs, and starts and logs their
 * database writes. The table kFields fixes the order of the inputs and boxes, and the reads,
 * writes and taps below reach form_ by that position. draw sets close_, so it has to run before
 * closeTap is used. A tap on a right goes through chooseRight to Accounts first and then to the
 * two marks. The free functions take the caller's name in who, so a log line tells which handler
 * it came from.
 */
#include "app/accounts/staff_dialogs.hpp"

#include "app/accounts/accounts.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"

namespace hb::app::accounts {
namespace {

constexpr ui::Rect kTitleBox{-280, -290, 470, 48};
constexpr ui::Rect kCloseBox{212, -304, 72, 72};

// Positions in kFields, used as indices into form_. Moving a field there means moving its name
// here, or a tap or text reaches the wrong field.
enum Row { Name, Mail, Administrator, Veterinarian };

// Staff screens speak Hungarian only, whatever language the user chose.
constexpr Tr hungarian(std::string_view text) { return {text, text, text}; }

const form::Field<StaffEntry> kFields[] = {
    form::text<StaffEntry>("TEXT_INPUT_NAME", "nameTX", &StaffEntry::name, {}).at({-280, -212, 560, 72}),
    form::text<StaffEntry>("TEXT_INPUT_MAIL", "mailTX", &StaffEntry::email, {}).at({-280, -128, 560, 72}),
    form::tick<StaffEntry>("CB_adminisztrator", "CB_COLOR", &StaffEntry::administrator,
                           hungarian(staff_texts::rightAdministrator))
        .at({-280, -40, 560, 72}),
    form::tick<StaffEntry>("CB_allatorvos", "CB_COLOR", &StaffEntry::veterinarian,
                           hungarian(staff_texts::rightVeterinarian))
        .at({-280, 40, 560, 72}),
};

}  // namespace

StaffDialogFrame::StaffDialogFrame() : form_(kFields) {}

void StaffDialogFrame::draw(ui::Node& d, std::string_view title) {
    build::face(d).setStroke(theme::goldDeep, 2);
    build::label(d, "titleTX", kTitleBox, std::string(title), theme::oneLine(theme::heading()));
    close_ = build::roundIconButton(d, "BACK_BT", kCloseBox, build::Icon::Close).tap;
    form_.draw(d, {26});
    form_.showPlaceholders("hu");
}

void StaffDialogFrame::setName(const std::string& text) { form_.text(Name).setText(text); }
void StaffDialogFrame::setEmail(const std::string& text) { form_.text(Mail).setText(text); }
void StaffDialogFrame::onSubmit(std::function<void()> action) { form_.onSubmit(std::move(action)); }
const std::string& StaffDialogFrame::name() const { return form_.text(Name).text(); }
const std::string& StaffDialogFrame::email() const { return form_.text(Mail).text(); }

// One flag drives both marks in opposite directions, so after this call exactly one is set
// visible.
void StaffDialogFrame::showRight(bool administrator) {
    form_.mark(Administrator).setVisible(administrator);
    form_.mark(Veterinarian).setVisible(!administrator);
}

void StaffDialogFrame::chooseRight(App& app, bool administrator) {
    app.accounts().chooseStaffRight(administrator);
    showRight(administrator);
}

ui::Node& StaffDialogFrame::nameTap() const { return form_.tapArea(Name); }
ui::Node& StaffDialogFrame::emailTap() const { return form_.tapArea(Mail); }
ui::Node& StaffDialogFrame::administratorTap() const { return form_.tapArea(Administrator); }
ui::Node& StaffDialogFrame::veterinarianTap() const { return form_.tapArea(Veterinarian); }

// True means that set returned without throwing a BackendError, not that the record is stored.
// Other exception types pass through to the caller.
bool writeStaffRecord(App& app, const char* who, const backend::Path& place, const backend::Json& value) {
    try {
        app.platform().backend.database().set(place, value);
    } catch (const backend::BackendError& e) {
        app.platform().log.trace(who, place.str() + ": write not started: " + e.what());
        return false;
    }
    app.platform().log.trace(who, place.str());
    return true;
}

// A value that is not a boolean costs a log line only; the record's rights are still returned for
// the row to be shown.
GrantRights readGrantRights(App& app, const char* who, std::int64_t slot, const backend::Json& record) {
    GrantRights rights = grantRights(record);
    if (!rights.notBoolean.empty())
        app.platform().log.trace(who, "slot " + std::to_string(slot) + ": " + rights.notBoolean +
                                          " not a boolean; counted as no right");
    return rights;
}

void refusedWithoutRight(App& app, const char* who) {
    app.platform().log.trace(who, "refused: the signed-in user holds no administrator grant");
}

}  // namespace hb::app::accounts
