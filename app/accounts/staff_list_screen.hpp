#pragma once
// ADMIN_LIST_MC: the staff list, a 640-wide page (top-left reference point)
// of the ten grant slots, where an administrator grants, changes and takes
// back staff rights. The list has no drag scrolling, so its title row and
// all ten rows fit between the header (180 high) and the footer (121 high on
// a 640-wide page) of a 16:9 screen.
//
// The walk reads slots 1 to 10 one at a time, each answer filling its row
// before the next read; a missing slot hides its row and the walk goes on. A
// new walk ends the one under way: its answers still on their way are dropped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

class StaffListScreen : public Screen {
public:
    explicit StaffListScreen(App& app);

    // What a row shows: the name, the address and the right as a word.
    struct RowTexts {
        std::string name, email, right;
    };

    // The side menu's entry: the walk from slot 1, the page in view.
    void open();
    // After a save: the walk again, 2 s later.
    void restartWalkLater();
    // The permission scan's view: the list's controls for an administrator only.
    void showAdministratorControls(bool shown);
    RowTexts rowTexts(int slot) const;

    // The walk's start, from slot 1.
    void LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
    // The slot last read or tried (0 before the first walk).
    double admin_engedely_load_id() const { return slot_; }

    void EDIT_ADMIN_1();
    void EDIT_ADMIN_2();
    void EDIT_ADMIN_3();
    void EDIT_ADMIN_4();
    void EDIT_ADMIN_5();
    void EDIT_ADMIN_6();
    void EDIT_ADMIN_7();
    void EDIT_ADMIN_8();
    void EDIT_ADMIN_9();
    void EDIT_ADMIN_10();

private:
    struct Row {
        ui::Node* node = nullptr;
        ui::TextNode *name = nullptr, *email = nullptr, *right = nullptr;
        ui::Node *administrator = nullptr, *veterinarian = nullptr;
    };
    void build(ui::Node& backing) override;
    void drawRow(ui::Node& list, int slot);
    // One slot's answer into its row.
    void LOAD_ADMIN_ENGEDELY_LISTA(std::int64_t slot, const std::optional<backend::Json>& record);

    App& app_;
    std::array<Row, 10> rows_{};
    ui::Node *plus_ = nullptr, *list_ = nullptr;
    RecordWalk walk_;
    double slot_ = 0;
};

}  // namespace hb::app::accounts
