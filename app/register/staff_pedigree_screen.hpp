#pragma once
// A_L_LO_SZARMAZAS_MC, the staff pedigree: the new-horse pedigree page's form
// (the same field table and controls) filled from the stored PedigreeRecord
// of the current staff horse, with its record number, read-only under the
// screen's shield until an administrator edits.
//
// Contract:
// - The opening clears the screen to the staff sheet's name and level as they
//   stand there now, and reads lovak/szarmazas/<n>; an answer is taken only
//   for this opening of this number (AnswerGuard), so a late or reordered
//   answer of an earlier opening is dropped. A record fills every control but
//   the horse's own level, which keeps the sheet's; a key missing from it
//   leaves its control as the opening left it.
// - Edit and save act only once this opening's read has answered (a record,
//   or nothing for a horse without one), and only for an administrator: a
//   save never writes the cleared fields over a stored pedigree. The save
//   writes the whole 68-key record, idn the current staff horse, and only
//   under the number this opening read.
// - The shield covers the inputs: the text tabs (which change only the page
//   shown and the label) and the site buttons work on the read-only screen
//   too. A site button opens its link only when it is an absolute http(s)
//   address; on an empty link it shows the link's prompt, read-only too.
// - A cancel fills the screen again as this opening left it once its read
//   answered (the stored pedigree, or the opening's screen without one), or
//   as its last save in this opening stored it.
// - Editing is the shield being off: whatever parks this screen and shows the
//   shield (the sheet's opening, a side-menu entry) ends an edit unsaved.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/register/pedigree_record.hpp"
#include "platform/backend/database.hpp"

namespace hb::ui {
class TextNode;
}

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

class NewHorsePedigreePage;
enum class Lang;

class StaffPedigreeScreen : public Screen {
public:
    explicit StaffPedigreeScreen(App& app);
    ~StaffPedigreeScreen() override;

    // The opener: the pedigree of the current staff horse (the sheet's currentHorse()).
    void START_A_LOAD_LO_SZARMAZAS();
    void LOAD_A_LO_SZARMAZAS();
    void SAVE_A_LO_SZARMAZAS();

    void A_SZARMAZAS_SZERKESZTES();
    void A_SZARMAZAS_SZERKESZTES_MEGSEM();
    void A_SZARMAZAS_SZERKESZTES_MENTES();

    void A_LO_BT_PEDIGREE_HU();
    void A_LO_BT_PEDIGREE_EN();
    void A_LO_BT_PEDIGREE_DE();
    void A_LO_OPEN_HORSETELEX();
    void A_LO_OPEN_HIPPOMUNDO();

    // This opening's read has answered (a record or none).
    bool readAnswered() const { return answered_; }
    bool editing() const;
    NewHorsePedigreePage& page() { return *page_; }

private:
    void build(ui::Node& backing) override;
    void show(const backend::Json& stored);
    void readOnly();

    App& app_;
    std::unique_ptr<NewHorsePedigreePage> page_;
    ui::Node* shield_ = nullptr;
    AnswerGuard answers_;
    bool answered_ = false;
    std::optional<HorseNumber> number_;  // the horse this opening read
    PedigreeRecord read_;                 // the screen as this opening filled it
};

}  // namespace hb::app::horse_register
