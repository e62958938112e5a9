#include "app/register/new_horse_wizard.hpp"

#include <cmath>

#include "app/accounts/counters.hpp"
#include "app/register/register_paths.hpp"

namespace hb::app::horse_register {
namespace {

bool numbersFinite(const HorseRecord& r) {
    for (double v : {r.elado_afa, r.aukcio_ar, r.aukcio_jelenlegi_ar, r.fedeztetesi_ar})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool NewHorseWizard::allowed(std::string_view what) const {
    if (ports_.adminAllowed()) return true;
    ports_.trouble.log().trace(what, "refused: no administrator right");
    return false;
}

NewHorseWizard::Step NewHorseWizard::UJ_LO_BT_MENTES_ADATLAP() {
    if (!allowed("UJ_LO_BT_MENTES_ADATLAP")) return Step::Nothing;
    if (!dataSaved_) return Step::SaveData;
    if (pedigreeSaving_) return Step::Nothing;
    pedigreeSaving_ = true;
    return Step::SavePedigree;
}

bool NewHorseWizard::SAVE_UJ_LO_ADATLAP(const HorseRecord& form) {
    if (!allowed("SAVE_UJ_LO_ADATLAP")) return false;
    if (dataSaved_ || dataSaving_) return false;
    if (!numbersFinite(form)) {
        ports_.trouble.log().trace("SAVE_UJ_LO_ADATLAP", "refused: a number field is not a number");
        return false;
    }
    form_ = form;
    dataSaving_ = true;
    if (pendingNumber_ > 0)
        checkFree(pendingNumber_);
    else
        takeNumber();
    return true;
}

void NewHorseWizard::takeNumber() {
    const bool started = ports_.database.raiseCounter(
        accounts::counter_paths::horses(),
        saveAnswers_.guard(saveAnswers_.open(0), [this](std::optional<std::int64_t> number) {
            if (!number) return failDataSave("horse counter is not a whole number");
            if (*number < 1) return failDataSave("horse counter below 1");
            ports_.numberTaken(static_cast<double>(*number));
            checkFree(*number);
        }));
    if (!started) failDataSave("counter raise not started");
}

void NewHorseWizard::checkFree(std::int64_t number) {
    pendingNumber_ = number;
    const bool issued = ports_.database.readOnce(
        paths::horse(number), saveAnswers_.guard(saveAnswers_.open(number), [this, number](std::optional<backend::Json> stored) {
            if (stored) {
                // A horse stands there already (the counter lagged behind it).
                ports_.trouble.log().trace("SAVE_UJ_LO_ADATLAP", "number " + std::to_string(number) + " taken, next one");
                pendingNumber_ = 0;
                return takeNumber();
            }
            write(number);
        }));
    if (!issued) failDataSave("free-number read not issued");
}

void NewHorseWizard::write(std::int64_t number) {
    HorseRecord record = form_;
    record.idn = static_cast<double>(number);
    record.refreshSearchCopies();
    record.datum_modositva = ports_.now();
    // A refused write keeps its number for the next attempt.
    if (!ports_.trouble.set(ports_.database, "SAVE_UJ_LO_ADATLAP", paths::horse(number), record.toJson())) {
        dataSaving_ = false;
        return;
    }
    saveAnswers_.close();
    pendingNumber_ = 0;
    number_ = static_cast<double>(number);
    saved_ = std::move(record);
    dataSaving_ = false;
    dataSaved_ = true;
    if (onDataSaved) onDataSaved(saved_);
}

void NewHorseWizard::failDataSave(std::string_view why) {
    saveAnswers_.close();
    dataSaving_ = false;
    ports_.trouble.report("SAVE_UJ_LO_ADATLAP", why);
}

bool NewHorseWizard::SAVE_UJ_LO_SZARMAZAS(PedigreeRecord page) {
    if (!allowed("SAVE_UJ_LO_SZARMAZAS")) return false;
    if (!dataSaved_ || !pedigreeSaving_) return false;
    page.idn = number_;
    const auto place = ports_.trouble.path("SAVE_UJ_LO_SZARMAZAS", [this] { return paths::pedigree(number_); });
    if (!place || !ports_.trouble.set(ports_.database, "SAVE_UJ_LO_SZARMAZAS", *place, page.toJson())) {
        pedigreeSaving_ = false;
        return false;
    }
    dataSaved_ = false;
    pedigreeSaving_ = false;
    if (onPedigreeSaved) onPedigreeSaved(number_);
    return true;
}

}  // namespace hb::app::horse_register
