/*
 * Takes a new horse through two saves in a fixed order: the data record first, then the pedigree
 * under the same number. A header tap only learns which save is due, and the caller then runs it.
 * The data save's answer comes through a handler that ends in written() or failDataSave(), which
 * settle the flags; the pedigree save settles them within its own call. Once the pedigree is
 * written the flags are back at the start, ready for another horse.
 */
#include "app/register/new_horse_wizard.hpp"

#include <cmath>

#include "app/accounts/counters.hpp"
#include "app/register/register_paths.hpp"

namespace hb::app::horse_register {
namespace {

// JSON has no form for NaN or infinity, so one such value among the four refuses the whole form.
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

// While dataSaved_ is false this answers SaveData, even during a running data save;
// SAVE_UJ_LO_ADATLAP then refuses the second start through dataSaving_.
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
    HorseRecord record = form;
    record.refreshSearchCopies();
    record.datum_modositva = ports_.now();
    dataSaving_ = true;
    // The work holds its own copies of the record and the path, so it does not depend on this
    // call's locals.
    const backend::Path counter = accounts::counter_paths::horses();
    // The number and its record are written together or not at all.
    const auto work = [record, counter](backend::Transaction& tx) mutable -> std::optional<std::int64_t> {
        // Ends with a free number or with none: if the counter gives 42 and a record stands at 42,
        // it is raised again.
        for (;;) {
            const auto number = tx.raiseCounter(counter);
            if (!number) return std::nullopt;
            // A horse stands there already (the counter lagged behind it): the next one.
            if (tx.read(paths::horse(*number))) continue;
            record.idn = static_cast<double>(*number);
            tx.set(paths::horse(*number), record.toJson());
            return number;
        }
    };
    const bool started = ports_.database.transact(
        work, saveAnswers_.guard(saveAnswers_.open(0), [this, record](std::optional<std::int64_t> number) mutable {
            if (!number) return failDataSave("the horse counter ids/uj_lo_id is damaged or full: nothing written");
            // The transaction put the number into its own copy of the record, so this copy needs
            // it too before it becomes saved_.
            record.idn = static_cast<double>(*number);
            written(*number, std::move(record));
        }));
    if (!started) failDataSave("record write not started: nothing written");
    return true;
}

// State is settled before the callback runs, so onDataSaved already sees number(), saved() and a
// pedigree step that is due.
void NewHorseWizard::written(std::int64_t number, HorseRecord record) {
    saveAnswers_.close();
    ports_.numberTaken(static_cast<double>(number));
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
    // The wizard's number replaces whatever idn the page carried, so both records share one
    // number.
    page.idn = number_;
    const auto place = ports_.trouble.path("SAVE_UJ_LO_SZARMAZAS",
                                           [this] { return paths::pedigree(static_cast<std::int64_t>(number_)); });
    // On failure dataSaved_ stays true, so the next tap tries the pedigree again under the same
    // number.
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
