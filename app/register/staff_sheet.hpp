#pragma once
// A_L_LO_ADATLAP_MC, the staff horse sheet: the new-horse data page's form
// (the same row table and controls) filled from the stored HorseRecord of the
// current staff horse, read-only under the cover until an administrator edits.
//
// Contract:
// - open(n) makes n the current staff horse, clears the sheet and reads
//   lovak/adatlap/<n>; an answer is taken
//   only for this opening of this number (AnswerGuard), so a late or
//   reordered answer of an earlier opening is dropped.
// - Edit and save act only once this opening's read has answered (a record,
//   or nothing for a new number): a save never writes a cleared sheet over a
//   stored record. Reopened with no horse chosen, it reads nothing and so
//   neither edits nor saves. Every handler that writes or unlocks needs admin_allowed.
// - The save writes the whole 106-key record; a number field that is not a
//   decimal number with a point shows its line and nothing is written.
// - Stepping wraps within 1 .. the horse counter and never goes below 1; with
//   no counter yet (0) the arrows do nothing.
// - A cancel fills the sheet again from the record this opening read, or
//   from its last save in this opening (the cleared sheet for a number
//   without either): no edit stays on it looking saved.
// - The status boxes follow the staff rules (staff_status_boxes.hpp) and only
//   while editing; ELADÓ LÓ and the boxes that withdraw go through the
//   catalogue (sale_catalogue.hpp). A cancel after a listing of its edit
//   withdraws it and unticks ELADÓ LÓ, and so does
//   leaving the edit unsaved any other way; a listing that gets no number
//   unticks it too; a save while the listing's number is on its way is built
//   at the tap and written when the number comes (an opening meanwhile
//   included), so the record keeps the number the horse holds. A save refused
//   (a number field, a write that cannot start) keeps the edit open.
// - A withdrawal unlists the stored record with the entry (sale_catalogue.hpp),
//   and a listing names its number there: the record this opening read takes
//   both, so a cancel after them shows what the store holds.
// - The colour and skill lists take a row tap only while editing: one left
//   open by a cancel changes nothing on the read-only sheet.
// - A key missing from the record (or unreadable for its type) leaves its
//   control and state as the opening cleared them: VAT stays 27.
// - The name row shows the current horse's number once its record has come,
//   and is empty from the opening until then (and for a number without one).
// - The sex boxes start no scan and show or hide the MareBlock, which every
//   opening hides before the read and the read shows for a mare.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/staff_status_boxes.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

class NewHorseDataPage;
class PickList;
class SaleCatalogue;
class MareBlock;

// The number the arrows open after `current`, given the horse counter.
std::optional<double> steppedForward(double current, double counter);
std::optional<double> steppedBack(double current, double counter);

class StaffSheet : public Screen {
public:
    StaffSheet(App& app, PickList& colours, PickList& skills);
    ~StaffSheet() override;

    // The opener every caller uses: the sheet of horse `number`, which
    // becomes the current staff horse.
    void open(HorseNumber number);
    // The wizard's end: `number` is the current staff horse now, and its
    // sheet opens after `seconds`.
    void openAfter(HorseNumber number, double seconds);
    // The sheet of the current staff horse opened again (the per-horse menu).
    void START_A_LOAD_LO_ADATLAP();
    // The staff's current horse: none until a list row, the wizard or the arrows choose one.
    std::optional<HorseNumber> currentHorse() const { return a_load_lo_selected_ID; }

    void A_LO_LEPTET_ELORE();
    void A_LO_LEPTET_VISSZA();

    // A tap on a status box, and on the sex of row `row` of the sex table.
    void tapStatus(StaffBox box);
    void chooseSex(std::size_t row);

    void A_ADATLAP_SZERKESZTES();
    // The edit ends unsaved (the sheet opened again or put away): as a cancel
    // for the catalogue, the cover and the header being the caller's.
    void dropEdit();
    void A_ADATLAP_SZERKESZTES_MEGSEM();
    void A_ADATLAP_SZERKESZTES_MENTES();
    void SAVE_A_LO_ADATLAP();

    // This opening's read has answered (a record or none).
    bool readAnswered() const { return answered_; }
    bool editing() const { return editing_; }
    // The record as this opening read it, a key it lacks as the opening
    // cleared it; empty for a number without one.
    const std::optional<HorseRecord>& stored() const { return stored_; }
    NewHorseDataPage& page() { return *page_; }

    // The horse as the sheet shows it now, typed and not yet saved included.
    struct Showing {
        std::string name, birthYear, breed, height, level;
        std::string colourEn, sexEn;
    };
    Showing showing() const;

private:
    void build(ui::Node& backing) override;
    void LOAD_LO_A_ADATLAP();
    void show(HorseNumber number, const HorseRecord& stored);
    void showRead(const HorseRecord& read);
    void step(std::optional<double> next);
    double currentForSteps() const;
    void readOnly();
    void numbered(std::optional<std::int64_t> number);
    void withdrawnFromStore();
    std::optional<HorseRecord> recordForSave();
    bool write(const HorseRecord& record, AnswerGuard::Ticket opening);

    App& app_;
    std::optional<HorseNumber> a_load_lo_selected_ID;
    PickList& colours_;
    PickList& skills_;
    std::unique_ptr<NewHorseDataPage> page_;
    AnswerGuard answers_;
    bool answered_ = false;
    bool editing_ = false;
    std::optional<HorseRecord> stored_;
    HorseRecord cleared_;  // the state as the opening cleared it
    bool saveAwaitsNumber_ = false;  // a save tapped while the listing's number is on its way
    std::unique_ptr<SaleCatalogue> catalogue_;
    std::unique_ptr<MareBlock> mareBlock_;
    ui::TextNode* catalogueField_ = nullptr;
    ui::TextNode* horseNumber_ = nullptr;  // the name row's number
    // The typed texts others ask for, in the order of Showing.
    struct Typed {
        ui::TextNode *name, *birthYear, *breed, *height, *level;
    } typed_{};
};

}  // namespace hb::app::horse_register
