// The new-horse wizard without its pages: the flag machine, the horse number
// taken at the moment of the save, and what failed writes leave behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register/new_horse_wizard.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using namespace hb::app::horse_register;
using hb::backend::Json;
using hb::backend::Path;
using Step = NewHorseWizard::Step;

const Path kCounter = Path::parse("ids/uj_lo_id");

// Each test gets a wizard wired to a real embedded backend in its own temporary folder. A test
// taps save through tapSave(), lets the loop run, then compares the stored JSON, the counter, the
// callback lists and the number of trouble banners. The callbacks read and write the fixture's
// fields through this, so flipping admin in the middle of a test takes effect at the wizard's next
// check.
class Wizard : public ::testing::Test {
protected:
    // loop takes clock, so clock must stay declared before it: members are built in declaration
    // order, not in the order of this list.
    Wizard() : folder(hb::testkit::uniqueTempFolder("hb-wizard-test")), loop(clock) {
        backend = std::make_unique<hb::backend::EmbeddedBackend>(loop, folder);
        backend->initialise();
        wizard = std::make_unique<NewHorseWizard>(WizardPorts{
            backend->database(), trouble, [this] { return admin; }, [] { return std::string("2021.4.1. 9:5:7"); },
            [this](double n) { taken.push_back(n); }});
        wizard->onDataSaved = [this](const HorseRecord& r) { dataSaved.push_back(r.idn); };
        wizard->onPedigreeSaved = [this](double n) { pedigreeSaved.push_back(n); };
    }
    ~Wizard() override {
        // The wizard goes before the backend whose database it was given, and the folder is
        // removed only once the backend is gone. The error_code overload keeps a failed removal
        // from throwing out of the destructor.
        wizard.reset();
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static HorseRecord form(const std::string& name) {
        HorseRecord r;
        r.nev = name;
        r.allomanyban = true;
        r.elado_afa = 27;
        return r;
    }
    // A tap on the header's save with the page's content, then the answers.
    void tapSave(const HorseRecord& data, const PedigreeRecord& pedigree = {}) {
        // The wizard's answer decides which argument is used: data counts only at the data step,
        // pedigree only at the pedigree step. That is why tapSave({}, {}) after a saved horse
        // writes a pedigree and no empty horse.
        switch (wizard->UJ_LO_BT_MENTES_ADATLAP()) {
        case Step::SaveData: wizard->SAVE_UJ_LO_ADATLAP(data); break;
        case Step::SavePedigree: wizard->SAVE_UJ_LO_SZARMAZAS(pedigree); break;
        case Step::Nothing: break;
        }
        settle();
    }
    // One answer may queue further work, so the loop is run repeatedly; the clock is not moved,
    // and the fixed bound keeps a task that keeps requeuing itself from hanging the test.
    void settle() {
        for (int i = 0; i < 20; ++i) loop.runDue();
    }
    std::optional<Json> stored(const std::string& path) { return backend->readNow(Path::parse(path)); }
    // A counter that was never written reads as 0, so a test comparing with 0 accepts both a
    // missing counter and a stored zero.
    std::int64_t counter() { return stored("ids/uj_lo_id").value_or(Json{{"idn", 0}})["idn"].get<std::int64_t>(); }

    std::filesystem::path folder;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    std::unique_ptr<hb::backend::EmbeddedBackend> backend;
    std::unique_ptr<NewHorseWizard> wizard;
    bool admin = true;
    int banners = 0;
    hb::log::Log log;
    hb::app::Trouble trouble{log, [this] { ++banners; }};
    std::vector<double> taken, dataSaved, pedigreeSaved;
};

TEST_F(Wizard, FirstHorseEverGetsNumberOneAndThePedigreeEndsTheWizard) {
    // Asking for the data step does not use it up: tapSave() asks again and still gets SaveData.
    // The pedigree step differs, as a second ask there answers Nothing.
    EXPECT_EQ(wizard->UJ_LO_BT_MENTES_ADATLAP(), Step::SaveData);
    tapSave(form("Villám"));
    EXPECT_EQ(dataSaved, std::vector<double>{1});
    EXPECT_EQ(counter(), 1);
    const auto horse = stored("lovak/adatlap/1");
    ASSERT_TRUE(horse);
    // The exact size makes the test fail when a field is added to or dropped from the stored
    // record, even one no other check names.
    EXPECT_EQ(horse->size(), 106u);
    EXPECT_EQ((*horse)["idn"], 1);
    // form() sets no search name; the save derives it from nev in lower case, "Villám" becoming
    // "villám".
    EXPECT_EQ((*horse)["kereso_nev"], "villám");
    EXPECT_EQ((*horse)["datum_modositva"], "2021.4.1. 9:5:7");
    EXPECT_TRUE(wizard->uj_lo_adatlap_mentes());

    PedigreeRecord p;
    p.nev = "Villám";
    p.idn = 99;  // whatever the page held: the wizard's number wins
    tapSave(form("ignored"), p);
    const auto pedigree = stored("lovak/szarmazas/1");
    ASSERT_TRUE(pedigree);
    EXPECT_EQ(pedigree->size(), 68u);
    EXPECT_EQ((*pedigree)["idn"], 1);
    EXPECT_EQ(pedigreeSaved, std::vector<double>{1});
    // Both flags are down again, so the next tap begins a new horse.
    EXPECT_FALSE(wizard->uj_lo_adatlap_mentes());
    EXPECT_FALSE(wizard->uj_lo_szarmazas_mentes());
    EXPECT_EQ(banners, 0);
}

TEST_F(Wizard, TheNumberComesFromTheCounterAtTheSaveAndTwoHorsesNeverShareOne) {
    backend->writeNow(kCounter, Json{{"idn", 41}});
    tapSave(form("Első"));
    tapSave({}, {});  // pedigree: the wizard ends
    // Another device registers a horse meanwhile.
    backend->writeNow(kCounter, Json{{"idn", 50}});
    tapSave(form("Második"));
    // 41 + 1 gives 42; the counter then moves to 50 from outside, so the second horse gets 51. A
    // number remembered from the first save would have given 43.
    EXPECT_EQ(dataSaved, (std::vector<double>{42, 51}));
    EXPECT_EQ(taken, (std::vector<double>{42, 51}));
    EXPECT_EQ(counter(), 51);
    EXPECT_EQ((*stored("lovak/adatlap/42"))["nev"], "Első");
    EXPECT_EQ((*stored("lovak/adatlap/51"))["nev"], "Második");
}

TEST_F(Wizard, ANumberWhosePathHoldsAHorseIsPassedOverNotWrittenOver) {
    backend->writeNow(Path::parse("lovak/adatlap/1"), Json{{"nev", "Régi"}});
    backend->writeNow(Path::parse("lovak/adatlap/2"), Json{{"nev", "Régebbi"}});
    // No counter exists yet, so counting starts at 1; 1 and 2 are occupied and the horse lands on
    // 3.
    tapSave(form("Új"));
    EXPECT_EQ((*stored("lovak/adatlap/1"))["nev"], "Régi");
    EXPECT_EQ((*stored("lovak/adatlap/2"))["nev"], "Régebbi");
    EXPECT_EQ((*stored("lovak/adatlap/3"))["nev"], "Új");
    EXPECT_EQ(wizard->number(), 3);
}

TEST_F(Wizard, AFailedRecordWriteGivesOutNoNumberAndTheRetryTakesTheSameOne) {
    // The set fails a single time: the retry below writes to the same path without the failure
    // being lifted.
    backend->throwOnSet(Path::parse("lovak/adatlap/1"));
    tapSave(form("Próba"));
    EXPECT_EQ(banners, 1);
    EXPECT_FALSE(wizard->uj_lo_adatlap_mentes());
    EXPECT_FALSE(stored("lovak/adatlap/1"));
    EXPECT_EQ(counter(), 0) << "no number stands without its record";
    EXPECT_TRUE(taken.empty());
    tapSave(form("Próba"));
    EXPECT_EQ(dataSaved, std::vector<double>{1}) << "the retry used the same number";
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(stored("lovak/adatlap/1"));
}

// A counter beyond the numbers a record can have is damaged: nothing is
// written, neither the record nor, later, a pedigree under another number.
TEST_F(Wizard, ACounterBeyondTheLargestNumberWritesNoRecordAndTheLargestOneStaysWhole) {
    // The second value is an unsigned integer because a double cannot hold it exactly. The third
    // is the nearest refusal: one more than it would pass the largest number, while 2147483646
    // below still yields 2147483647.
    for (const Json& idn : {Json(9007199254740992.0), Json(9007199254740993u), Json(2147483647)}) {
        SCOPED_TRACE(idn.dump());
        banners = 0;
        backend->writeNow(kCounter, Json{{"idn", idn}});
        tapSave(form("Túl"));
        EXPECT_EQ(banners, 1);
        EXPECT_FALSE(wizard->uj_lo_adatlap_mentes());
        EXPECT_FALSE(stored("lovak/adatlap"));
        // The damaged counter must stay as it was, neither raised nor reset.
        EXPECT_EQ(stored("ids/uj_lo_id"), Json({{"idn", idn}}));
        EXPECT_TRUE(taken.empty());
    }
    backend->writeNow(kCounter, Json{{"idn", 2147483646}});
    tapSave(form("Utolsó"));
    tapSave({}, {});
    EXPECT_EQ((*stored("lovak/adatlap/2147483647"))["idn"], 2147483647);
    EXPECT_EQ((*stored("lovak/szarmazas/2147483647"))["idn"], 2147483647);
    EXPECT_EQ(pedigreeSaved, std::vector<double>{2147483647});
    // A single child proves that none of the refused attempts left a record under some other
    // number.
    EXPECT_EQ(stored("lovak/adatlap")->size(), 1u);
    EXPECT_EQ(stored("lovak/szarmazas")->size(), 1u);
}

TEST_F(Wizard, ACounterThatCannotBeRaisedFailsTheSaveAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"offline", [this] { backend->setOnline(false); }},
        {"counter not a whole number", [this] { backend->writeNow(kCounter, Json{{"idn", 2.5}}); }},
        {"counter below one", [this] { backend->writeNow(kCounter, Json{{"idn", -7}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banners = 0;
        c.arrange();
        tapSave(form("X"));
        EXPECT_EQ(banners, 1);
        EXPECT_FALSE(wizard->uj_lo_adatlap_mentes());
        // The under-way mark has to be cleared on failure too, since a save is refused while
        // another is running.
        EXPECT_FALSE(wizard->dataSaveUnderWay()) << "a later tap may save again";
        EXPECT_FALSE(stored("lovak/adatlap"));
        // Undoes whichever arrangement ran, so that each case starts online with a usable counter.
        backend->setOnline(true);
        backend->writeNow(kCounter, Json{{"idn", 0}});
    }
}

TEST_F(Wizard, ALateCounterAnswerNeverMovesTheWizardsNumber) {
    backend->holdAnswers(true);
    wizard->UJ_LO_BT_MENTES_ADATLAP();
    wizard->SAVE_UJ_LO_ADATLAP(form("Lassú"));
    // A second tap while the number is on its way starts nothing.
    EXPECT_FALSE(wizard->SAVE_UJ_LO_ADATLAP(form("Dupla")));
    // One held request means the second tap did not even ask for a number.
    ASSERT_EQ(backend->held().size(), 1u);
    // Holding is switched off before the release, so that requests made in response to the
    // released answer are not held in turn.
    backend->holdAnswers(false);
    backend->releaseAll();
    settle();
    EXPECT_EQ(wizard->number(), 1);
    EXPECT_EQ(counter(), 1);
    // Another device moves the counter on; the pedigree still goes under 1.
    backend->writeNow(kCounter, Json{{"idn", 9}});
    // The counter says 9, yet the pedigree must join the horse saved as 1; taking the number
    // afresh here would separate the two records.
    tapSave({}, {});
    EXPECT_TRUE(stored("lovak/szarmazas/1"));
    EXPECT_EQ(pedigreeSaved, std::vector<double>{1});
}

TEST_F(Wizard, PedigreeSaveFailureKeepsThePedigreeDueAndASecondTapWritesNothingMore) {
    tapSave(form("Csillag"));
    backend->throwOnSet(Path::parse("lovak/szarmazas/1"));
    tapSave({}, {});
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(wizard->uj_lo_adatlap_mentes());
    EXPECT_FALSE(wizard->uj_lo_szarmazas_mentes());
    EXPECT_TRUE(pedigreeSaved.empty());

    // While the pedigree save is marked started, further taps do nothing.
    EXPECT_EQ(wizard->UJ_LO_BT_MENTES_ADATLAP(), Step::SavePedigree);
    EXPECT_EQ(wizard->UJ_LO_BT_MENTES_ADATLAP(), Step::Nothing);
    EXPECT_TRUE(wizard->SAVE_UJ_LO_SZARMAZAS({}));
    EXPECT_FALSE(wizard->SAVE_UJ_LO_SZARMAZAS({})) << "the wizard has ended";
    // No settle() comes before this check: the pedigree callback has already run when the save
    // returns.
    EXPECT_EQ(pedigreeSaved, std::vector<double>{1});
}

TEST_F(Wizard, EverySaveChecksTheAdministratorRightItself) {
    admin = false;
    EXPECT_EQ(wizard->UJ_LO_BT_MENTES_ADATLAP(), Step::Nothing);
    // Called directly, past the step question, to show that the save does its own check and does
    // not rely on the button's.
    EXPECT_FALSE(wizard->SAVE_UJ_LO_ADATLAP(form("Tilos")));
    settle();
    EXPECT_FALSE(stored("lovak/adatlap"));
    EXPECT_EQ(counter(), 0) << "no number was taken";

    admin = true;
    tapSave(form("Jó"));
    // The right is withdrawn between the two steps: having saved the horse does not entitle the
    // user to save its pedigree.
    admin = false;
    EXPECT_EQ(wizard->UJ_LO_BT_MENTES_ADATLAP(), Step::Nothing);
    EXPECT_FALSE(wizard->SAVE_UJ_LO_SZARMAZAS({}));
    EXPECT_FALSE(stored("lovak/szarmazas/1"));
}

TEST_F(Wizard, ANumberFieldThatIsNotANumberRefusesTheSaveBeforeANumberIsTaken) {
    // NaN and the infinities have no JSON number form. The counter still reading 0 afterwards
    // shows that the refusal comes before a number is used up.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        HorseRecord r = form("Hibás");
        r.fedeztetesi_ar = bad;
        EXPECT_FALSE(wizard->SAVE_UJ_LO_ADATLAP(r));
        settle();
    }
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(stored("lovak/adatlap"));
}

}  // namespace
