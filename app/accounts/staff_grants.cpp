// The staff list's start-up block and the add dialog: a new grant goes to a
// slot given out by the counter, never onto a grant that holds a right, and
// never beyond the ten slots that anything reads.
#include <array>
#include <optional>
#include <string>

#include "app/accounts/counters.hpp"
#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

using backend::Json;

// The path names a text node below the screen, with dots between the levels.
void setLabel(ui::Node& screen, const char* path, std::string_view text) {
    screen.as<ui::TextNode>(path).setText(std::string(text));
}

}  // namespace

// Wires the list and both dialogs: fixed labels, hidden rows, text fitting and tap handlers. The
// three screens must already exist, since their nodes are looked up by path and handlers are
// attached to them.
void Accounts::setUpStaffList() {
    auto& screens = app_.shell.screens;
    ui::Node& list = *screens.ADMIN_LIST_MC;
    ui::Node& add = *screens.ADD_Admin_MC;
    ui::Node& edit = *screens.EDIT_ADMIN_MC;

    for (ui::Node* dialog : {&add, &edit}) {
        setLabel(*dialog, "CB_adminisztrator.cb_nameTX", staff_texts::rightAdministrator);
        setLabel(*dialog, "CB_allatorvos.cb_nameTX", staff_texts::rightVeterinarian);
    }
    setLabel(edit, "BT_DELETE_ADMIN.TX", staff_texts::deleteButton);
    setLabel(edit, "BT_SAVE_ADMIN.TX", staff_texts::saveButton);
    for (int k = 1; k <= kStaffSlots; ++k) list.at("ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(k)).setVisible(false);
    for (ui::Node* dialog : {&add, &edit})
        for (const char* field : {"TEXT_INPUT_NAME.nameTX", "TEXT_INPUT_MAIL.mailTX"}) {
            auto& input = staffInput(*dialog, field);
            // The capture refers to the text node itself, not to the loop variable, so it stays
            // valid after the loop. Each change of the text fits it again, starting from
            // kInputSize.
            input.onChange([&input] { fitStaffText(input, kInputSize); });
        }

    using Handler = void (Accounts::*)();
    // One row of the wiring table: the screen, the path of the tap area below it, and the member
    // to run.
    struct Tap {
        ui::Node* screen;
        const char* path;
        Handler handler;
    };
    const std::array<Tap, 12> taps{{
        {&list, "PLUS_BT.BT", &Accounts::SIDE_MENU_ADMINS_PLUS},
        {&add, "TEXT_INPUT_NAME.nameTX", &Accounts::add_admin_nev_focusInHandler},
        {&add, "TEXT_INPUT_MAIL.mailTX", &Accounts::add_admin_mail_focusInHandler},
        {&add, "CB_adminisztrator.BT", &Accounts::ADMINS_PLUS_JOG_ADMIN},
        {&add, "CB_allatorvos.BT", &Accounts::ADMINS_PLUS_JOG_DOKI},
        {&add, "BACK_BT.BT", &Accounts::ADD_ADMINS_BACK},
        {&add, "BT_ADD_ADMIN.L_BT", &Accounts::ADD_ADMINS_SAVE},
        {&edit, "CB_adminisztrator.BT", &Accounts::ADMINS_EDIT_JOG_ADMIN},
        {&edit, "CB_allatorvos.BT", &Accounts::ADMINS_EDIT_JOG_DOKI},
        {&edit, "BACK_BT.BT", &Accounts::EDIT_ADMINS_BACK},
        {&edit, "BT_SAVE_ADMIN.L_BT", &Accounts::SAVE_EDIT_ADMIN_JOG},
        {&edit, "BT_DELETE_ADMIN.L_BT", &Accounts::DELETE_ADMIN_JOG},
    }};
    // The handler is copied into the lambda because taps is local to this function and is gone by
    // the time of a tap.
    for (const Tap& t : taps) t.screen->at(t.path).onTap([this, handler = t.handler] { (this->*handler)(); });

    // The position decides the row: index 0 is wired to ADMIN_LIST_ITEM_1 and EDIT_ADMIN_1, index
    // 9 to ADMIN_LIST_ITEM_10 and EDIT_ADMIN_10. A changed order would open the dialog on another
    // slot.
    const std::array<Handler, 10> editors{&Accounts::EDIT_ADMIN_1, &Accounts::EDIT_ADMIN_2, &Accounts::EDIT_ADMIN_3,
                                          &Accounts::EDIT_ADMIN_4, &Accounts::EDIT_ADMIN_5, &Accounts::EDIT_ADMIN_6,
                                          &Accounts::EDIT_ADMIN_7, &Accounts::EDIT_ADMIN_8, &Accounts::EDIT_ADMIN_9,
                                          &Accounts::EDIT_ADMIN_10};
    for (std::size_t i = 0; i < editors.size(); ++i)
        list.at("ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(i + 1) + ".ADMIN_ITEM_EDIT.BT")
            .onTap([this, handler = editors[i]] { (this->*handler)(); });
}

// --- The add dialog.

void Accounts::SIDE_MENU_ADMINS_PLUS() {
    if (!admin_allowed) return refusedWithoutRight(app_, "SIDE_MENU_ADMINS_PLUS");
    ui::Node& add = *app_.shell.screens.ADD_Admin_MC;
    // Starting a new save number makes answers to an earlier save stale, so they cannot write into
    // the dialog opened now. The flag is lowered with it, since those stale answers return without
    // touching it.
    staffAddSave_.begin();
    staffAddSaving_ = false;
    // The dialog opens with administrator chosen, whatever right the edit dialog last left in the
    // shared flags.
    chooseStaffRight(app_, add, true);
    setStaffInput(add, "TEXT_INPUT_NAME.nameTX", std::string(staff_texts::namePlaceholder));
    setStaffInput(add, "TEXT_INPUT_MAIL.mailTX", std::string(staff_texts::mailPlaceholder));
    setLabel(add, "BT_ADD_ADMIN.TX", staff_texts::grantButton);
    setLabel(add, "refusalTX", "");
    app_.shell.openScreen(add);
    LOAD_ADMIN_LISTA_ID();
}

// Empties the input whatever it holds, a placeholder or a typed text.
void Accounts::add_admin_nev_focusInHandler() {
    setStaffInput(*app_.shell.screens.ADD_Admin_MC, "TEXT_INPUT_NAME.nameTX", "");
}

void Accounts::add_admin_mail_focusInHandler() {
    setStaffInput(*app_.shell.screens.ADD_Admin_MC, "TEXT_INPUT_MAIL.mailTX", "");
}

void Accounts::ADMINS_PLUS_JOG_ADMIN() { chooseStaffRight(app_, *app_.shell.screens.ADD_Admin_MC, true); }
void Accounts::ADMINS_PLUS_JOG_DOKI() { chooseStaffRight(app_, *app_.shell.screens.ADD_Admin_MC, false); }

void Accounts::ADD_ADMINS_BACK() {
    // A save still waiting for its slot is dropped with the dialog.
    staffAddSave_.begin();
    staffAddSaving_ = false;
    app_.shell.parkScreen(*app_.shell.screens.ADD_Admin_MC);
}

void Accounts::ADD_ADMINS_SAVE() {
    if (!admin_allowed) return refusedWithoutRight(app_, "ADD_ADMINS_SAVE");
    if (staffAddSaving_) return;  // a second tap while the slot is being found
    ui::Node& add = *app_.shell.screens.ADD_Admin_MC;
    // Taken as they stand: an untouched input gives its placeholder.
    admin_name = staffInput(add, "TEXT_INPUT_NAME.nameTX").text();
    // Name and address are kept in members because the write happens only after several database
    // answers.
    admin_email = staffInput(add, "TEXT_INPUT_MAIL.mailTX").text();
    setLabel(add, "refusalTX", "");
    SAVE_ADMIN_ENGEDELY();
}

// Finds a slot in steps, each started by the answer before it: read the counter, take a number,
// look at that slot, write the grant. staffAddSaving_ holds off a second save meanwhile, and each
// path that ends the current save must lower it, or the save button stays dead. The number in save
// lets each answer tell whether it still belongs to the running save.
void Accounts::SAVE_ADMIN_ENGEDELY() {
    if (!admin_allowed) return refusedWithoutRight(app_, "SAVE_ADMIN_ENGEDELY");
    if (staffAddSaving_) return;
    staffAddSaving_ = true;
    const auto save = staffAddSave_.begin();
    // The counter is read first, so that a full list is refused without
    // raising the counter for a number nobody could use.
    const bool issued = app_.platform().backend.database().readOnce(
        counter_paths::staffGrantSlots(), [this, save](std::optional<Json> counter) {
            // A stale answer leaves staffAddSaving_ alone, because the flag may by now belong to a
            // newer save.
            if (!staffAddSave_.current(save)) return;
            // No stored counter counts as 0, meaning that no slot has been given out yet.
            const double idn = counter ? numberField(*counter, "idn") : 0;
            if (!isWholeNumber(idn)) {
                app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "the slot counter is not a whole number");
                staffAddSaving_ = false;
                app_.shell.ERROR_NO_INTERNET();
                return;
            }
            admin_lista_id = idn;
            // idn is the last number given out. With ten slots, 9 still leaves slot 10 to take,
            // while 10 is refused here.
            if (idn >= kStaffSlots) return refuseNewStaffGrant();
            takeFreeStaffSlot(save);
        });
    if (!issued) {
        app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "counter read not issued");
        staffAddSaving_ = false;
        app_.shell.ERROR_NO_INTERNET();
    }
}

// Takes the next number and tries again while the slot behind it holds a right. If the counter
// gives 4 and slot 4 is taken, the next round asks for another number; the search ends at a free
// slot or once a number passes kStaffSlots.
void Accounts::takeFreeStaffSlot(std::uint64_t save) {
    const bool started = giveOutNumber(app_, counter_paths::staffGrantSlots(), [this, save](std::int64_t slot) {
        if (!staffAddSave_.current(save)) return;
        admin_lista_id = static_cast<double>(slot);
        // Checked again because another device may take numbers between the counter read and this
        // answer. Here slot is the new number itself, so 10 is still good and 11 is refused,
        // unlike the test on idn above.
        if (slot > kStaffSlots) return refuseNewStaffGrant();
        // A grant written outside the dialog (the first administrator's, from
        // the console) may stand on a number the counter has not given out.
        const bool issued = app_.platform().backend.database().readOnce(
            staff_paths::grant(slot), [this, save, slot](std::optional<Json> stored) {
                if (!staffAddSave_.current(save)) return;
                // A slot without a record, or whose record holds no right, counts as free and is
                // overwritten.
                if (stored && holdsRight(*stored)) {
                    app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "slot " + std::to_string(slot) + " is taken");
                    return takeFreeStaffSlot(save);
                }
                writeNewStaffGrant(save, slot);
            });
        if (!issued) {
            app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "slot read not issued");
            staffAddSaving_ = false;
            app_.shell.ERROR_NO_INTERNET();
        }
    });
    if (!started) staffAddSaving_ = false;  // giveOutNumber has shown the banner
}

// The last step of a save. The flag is lowered before the write, so when the write cannot be
// started the dialog stays open with its texts and the button works again.
void Accounts::writeNewStaffGrant(std::uint64_t save, std::int64_t slot) {
    if (!staffAddSave_.current(save)) return;
    staffAddSaving_ = false;
    admin_id = static_cast<double>(slot);
    // Name and address are those taken at the save tap; the right is the one chosen at this
    // moment.
    const Json grant = grantRecord(admin_name, admin_email, slot, admin_jog_adminisztrator, admin_jog_allatorvos);
    if (!writeStaffRecord(app_, "SAVE_ADMIN_ENGEDELY", staff_paths::grant(slot), grant)) {
        app_.shell.ERROR_NO_INTERNET();
        return;
    }
    // Parked only after the write has started, as a failed start must leave the dialog on screen.
    app_.shell.parkScreen(*app_.shell.screens.ADD_Admin_MC);
    SAVE_ADMIN_LISTA_ID();
    restartStaffListWalkLater();
}

// Ends the save but leaves the dialog open, with the reason in refusalTX. The text stays until the
// next accepted save tap or the next opening empties it.
void Accounts::refuseNewStaffGrant() {
    staffAddSaving_ = false;
    app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "refused: all " + std::to_string(kStaffSlots) + " slots are used");
    setLabel(*app_.shell.screens.ADD_Admin_MC, "refusalTX", staff_texts::slotsFull);
}

}  // namespace hb::app::accounts
