#pragma once
// A_L_LO_ADATLAP_MC, the staff horse sheet: the new-horse data page's form
// (the same row table and controls) filled from the stored HorseRecord of the
// current staff horse, read-only under the cover until an administrator edits.
//
// Contract:
// - open(n) clears the sheet and reads lovak/adatlap/<n>; an answer is taken
//   only for this opening of this number (AnswerGuard), so a late or
//   reordered answer of an earlier opening is dropped.
// - Edit and save act only once this opening's read has answered (a record,
//   or nothing for a new number): a save never writes a cleared sheet over a
//   stored record. Every handler that writes or unlocks needs admin_allowed.
// - The save writes the whole 106-key record; a number field that is not a
//   decimal number with a point shows its line and nothing is written.
// - Stepping wraps within 1 .. the horse counter and never goes below 1; with
//   no counter yet (0) the arrows do nothing.
// - The status boxes follow the staff rules (staff_status_boxes.hpp) and only
//   while editing; ELADÓ LÓ and the boxes that withdraw go through the
//   catalogue (sale_catalogue.hpp). A cancel after a listing of its edit
//   withdraws it and unticks ELADÓ LÓ, and so does
//   leaving the edit unsaved any other way; a save while the listing's number is on
//   its way is built at the tap and written when the number comes, so the
//   record keeps the number the horse holds; an opening before then writes it
//   as it stood.
// - The sex boxes start no scan and show or hide the MareBlock, which every
//   opening hides before the read and the read shows for a mare.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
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

    // The opener every caller uses: the sheet of horse `number`.
    void openStaffSheet(double number);
    // The opener of the current staff horse (a_load_lo_selected_ID).
    void START_A_LOAD_LO_ADATLAP();
    void LOAD_LO_A_ADATLAP();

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
    // The record as this opening read it; empty for a number without one.
    const std::optional<HorseRecord>& stored() const { return stored_; }
    NewHorseDataPage& page() { return *page_; }

    // What a field of the sheet shows now, typed and not yet saved included.
    enum class Shown { Name, BirthYear, Breed, Height, Level };
    std::string shown(Shown field);

private:
    void build(ui::Node& backing) override;
    void show(const HorseRecord& stored);
    void step(std::optional<double> next);
    void readOnly();
    void numbered(std::optional<std::int64_t> number);
    std::optional<HorseRecord> recordForSave();
    void write(const HorseRecord& record);

    App& app_;
    PickList& colours_;
    PickList& skills_;
    std::unique_ptr<NewHorseDataPage> page_;
    AnswerGuard answers_;
    bool answered_ = false;
    bool editing_ = false;
    std::optional<HorseRecord> stored_;
    std::unique_ptr<SaleCatalogue> catalogue_;
    std::unique_ptr<MareBlock> mareBlock_;
    ui::TextNode* catalogueField_ = nullptr;
    std::optional<HorseRecord> waitingSave_;
};

}  // namespace hb::app::horse_register
