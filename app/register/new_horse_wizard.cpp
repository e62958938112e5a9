#include "app/register/new_horse_wizard.hpp"

#include <cmath>
#include <exception>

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
    ports_.trace(what, "refused: no administrator right");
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
        ports_.trace("SAVE_UJ_LO_ADATLAP", "refused: a number field is not a number");
        return false;
    }
    form_ = form;
    dataSaving_ = true;
    const std::uint64_t run = saveRun_.begin();
    if (pendingNumber_ > 0)
        checkFree(run, pendingNumber_);
    else
        takeNumber(run);
    return true;
}

void NewHorseWizard::takeNumber(std::uint64_t run) {
    const bool started = ports_.database.raiseCounter(
        accounts::counter_paths::horses(), [this, run](std::optional<std::int64_t> number) {
            if (!saveRun_.current(run)) return;
            if (!number) return failDataSave("horse counter is not a whole number");
            if (*number < 1) return failDataSave("horse counter below 1");
            ports_.numberTaken(static_cast<double>(*number));
            checkFree(run, *number);
        });
    if (!started) failDataSave("counter raise not started");
}

void NewHorseWizard::checkFree(std::uint64_t run, std::int64_t number) {
    pendingNumber_ = number;
    const bool issued =
        ports_.database.readOnce(paths::horse(number), [this, run, number](std::optional<backend::Json> stored) {
            if (!saveRun_.current(run)) return;
            if (stored) {
                // A horse stands there already (the counter lagged behind it).
                ports_.trace("SAVE_UJ_LO_ADATLAP", "number " + std::to_string(number) + " taken, next one");
                pendingNumber_ = 0;
                return takeNumber(run);
            }
            write(number);
        });
    if (!issued) failDataSave("free-number read not issued");
}

void NewHorseWizard::write(std::int64_t number) {
    HorseRecord record = form_;
    record.idn = static_cast<double>(number);
    record.refreshSearchCopies();
    record.datum_modositva = ports_.now();
    try {
        ports_.database.set(paths::horse(number), record.toJson());
    } catch (const std::exception& e) {
        return failDataSave(e.what());
    }
    ports_.trace("SAVE_UJ_LO_ADATLAP", "lovak/adatlap/" + std::to_string(number));
    pendingNumber_ = 0;
    number_ = static_cast<double>(number);
    saved_ = std::move(record);
    dataSaving_ = false;
    dataSaved_ = true;
    if (onDataSaved) onDataSaved(saved_);
}

void NewHorseWizard::failDataSave(std::string_view why) {
    ports_.trace("SAVE_UJ_LO_ADATLAP", why);
    dataSaving_ = false;
    ports_.banner();
}

bool NewHorseWizard::SAVE_UJ_LO_SZARMAZAS(PedigreeRecord page) {
    if (!allowed("SAVE_UJ_LO_SZARMAZAS")) return false;
    if (!dataSaved_ || !pedigreeSaving_) return false;
    page.idn = number_;
    try {
        ports_.database.set(paths::pedigree(number_), page.toJson());
    } catch (const std::exception& e) {
        ports_.trace("SAVE_UJ_LO_SZARMAZAS", e.what());
        pedigreeSaving_ = false;
        ports_.banner();
        return false;
    }
    ports_.trace("SAVE_UJ_LO_SZARMAZAS", "lovak/szarmazas/" + numberText(number_));
    dataSaved_ = false;
    pedigreeSaving_ = false;
    if (onPedigreeSaved) onPedigreeSaved(number_);
    return true;
}

}  // namespace hb::app::horse_register
