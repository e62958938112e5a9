#pragma once
// The new-horse wizard's flag machine and its two saves, without the pages.
//
//   data page due      (adatlap false, szarmazas false)  tap: save the data page
//   pedigree due       (adatlap true,  szarmazas false)  tap: save the pedigree
//   pedigree saving    (adatlap true,  szarmazas true)   tap: nothing
//
// Horse numbers: the data save raises the horse counter and writes the record
// at the number it gives in one transaction of the back end, so a number never
// stands without its record, whatever stops the save; the wizard keeps that
// number (number()), apart from the device's copy of the counter, which late
// answers may move; the pedigree path, its idn and the sheet opened at the end
// use it. A save that cannot be made (a damaged or full counter, a refused
// write) writes nothing and gives out no number. The data save never writes
// over a stored horse: a number whose path already holds a record is passed
// over for the next one. Every save checks the administrator right itself.
//
// Results are reported through the callbacks; failures through `banner`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/answer_guard.hpp"
#include "app/common/trouble.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"
#include "platform/backend/database.hpp"

namespace hb::app::horse_register {

struct WizardPorts {
    backend::Database& database;
    const Trouble& trouble;  // failures: a log line and the error banner
    std::function<bool()> adminAllowed;
    std::function<std::string()> now;  // the DateStamp of this moment
    // A number was taken from the counter: the device's copy must not stay below it.
    std::function<void(double number)> numberTaken;
};

class NewHorseWizard {
public:
    explicit NewHorseWizard(WizardPorts ports) : ports_(std::move(ports)) {}

    bool uj_lo_adatlap_mentes() const { return dataSaved_; }
    bool uj_lo_szarmazas_mentes() const { return pedigreeSaving_; }
    // The number this wizard gave the horse in progress (0 before the first save).
    double number() const { return number_; }
    // The data sheet as it was written, for the pedigree page's prefill.
    const HorseRecord& saved() const { return saved_; }
    bool dataSaveUnderWay() const { return dataSaving_; }

    enum class Step { SaveData, SavePedigree, Nothing };
    // The header's save tap: which save runs now; marks the pedigree save started.
    Step UJ_LO_BT_MENTES_ADATLAP();

    // The form as the page holds it; numbers must be finite (the page refuses
    // others before it calls). Returns whether the save was started.
    bool SAVE_UJ_LO_ADATLAP(const HorseRecord& form);
    // The pedigree page as it holds it; runs only while its save is marked started.
    // Returns whether the record was written.
    bool SAVE_UJ_LO_SZARMAZAS(PedigreeRecord page);

    std::function<void(const HorseRecord& written)> onDataSaved;
    std::function<void(double number)> onPedigreeSaved;

private:
    void written(std::int64_t number, HorseRecord record);
    void failDataSave(std::string_view why);
    bool allowed(std::string_view what) const;

    WizardPorts ports_;
    bool dataSaved_ = false;
    bool pedigreeSaving_ = false;
    bool dataSaving_ = false;
    double number_ = 0;
    HorseRecord saved_;
    // Each save attempt is an opening: answers of an earlier one are dropped.
    AnswerGuard saveAnswers_;
};

}  // namespace hb::app::horse_register
