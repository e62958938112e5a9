// The staff list walk: slots 1 to 10 read one at a time, each answer filling
// its row and starting the next read. A missing slot hides its row and the
// walk goes on.
#include <optional>
#include <string>

#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

using backend::Json;

void fillRow(App& app, std::int64_t slot, const std::optional<Json>& record) {
    ui::Node& row = app.shell.screens.ADMIN_LIST_MC->at("ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(slot));
    auto& name = row.as<ui::TextNode>("nameTX");
    auto& mail = row.as<ui::TextNode>("emailTX");
    auto& right = row.as<ui::TextNode>("hideTX");
    ui::Node& administrator = row.at("icon_menu_admin");
    ui::Node& veterinarian = row.at("icon_menu_doktor");
    right.setText("");
    administrator.setVisible(false);
    veterinarian.setVisible(false);
    if (!record) {
        row.setVisible(false);
        name.setText("");
        mail.setText("");
        return;
    }
    row.setVisible(true);
    name.setText(textField(*record, "admin_name").value_or(""));
    mail.setText(textField(*record, "admin_email").value_or(""));
    fitStaffText(name, kRowNameSize);
    fitStaffText(mail, kRowMailSize);
    if (flagField(*record, "jog_admin")) {
        right.setText(std::string(staff_texts::markAdministrator));
        administrator.setVisible(true);
        veterinarian.setVisible(false);
    }
    // After the administrator mark, so a grant holding both rights shows the veterinarian's.
    if (flagField(*record, "jog_doktor")) {
        right.setText(std::string(staff_texts::markVeterinarian));
        veterinarian.setVisible(true);
        administrator.setVisible(false);
    }
}

}  // namespace

void Accounts::LOAD_ADMIN_ENGEDELY_LISTA_LOOP() {
    // Callers start a walk by setting the slot number to 0 first; a new walk
    // ends the one under way, whose answers still on their way are dropped.
    if (admin_engedely_load_id == 0) staffListWalk_.begin();
    if (!(admin_engedely_load_id < kStaffSlots)) return;
    admin_engedely_load_id += 1;
    LOAD_ADMIN_ENGEDELY_LISTA();
}

void Accounts::LOAD_ADMIN_ENGEDELY_LISTA() {
    const double slotNumber = admin_engedely_load_id;
    if (!isWholeNumber(slotNumber) || slotNumber < 1 || slotNumber > kStaffSlots) {
        app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_LISTA", "no slot " + numberText(slotNumber));
        return;
    }
    const auto slot = static_cast<std::int64_t>(slotNumber);
    const auto walk = staffListWalk_.value();
    const bool issued = app_.platform().backend.database().readOnce(
        staff_paths::grant(slot), [this, walk, slot](std::optional<Json> record) {
            if (!staffListWalk_.current(walk)) return;
            fillRow(app_, slot, record);
            admin_engedely_load_id = static_cast<double>(slot);
            LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
        });
    if (!issued) {
        app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_LISTA", "read of slot " + std::to_string(slot) + " not issued");
        app_.shell.ERROR_NO_INTERNET();
    }
}

void Accounts::restartStaffListWalkLater() {
    app_.platform().loop.after(2.0, [this] {
        admin_engedely_load_id = 0;
        LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
    });
}

}  // namespace hb::app::accounts
