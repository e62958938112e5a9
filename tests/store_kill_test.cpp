// The register's writes killed at random moments: a child process runs the
// application and keeps registering horses and listing them for sale (list,
// deceased, list again); the parent kills it with SIGKILL at a random moment,
// opens the store it left and checks what must hold whatever the moment:
// no horse number without its record, no catalogue number without its entry,
// at most one true entry per horse, named by the horse's record.
//
// HB_KILL_ROUNDS sets the number of rounds (a few by default; the long form is
// scripts/kill-rounds).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/register/staff_sheet.hpp"
#include "app/register/staff_status_boxes.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/kill_rounds.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::Json;
using hb::backend::Path;
using hb::app::horse_register::StaffBox;

// The child: signs in, says where its data lies, then writes until it is killed.
[[noreturn]] void writeUntilKilled(int ready) {
    try {
        hb::testkit::Harness h;
        hb::testkit::reg::signInAsStaff(h);
        const std::string folder = h.dataFolder().string() + "\n";
        if (::write(ready, folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) ::_exit(3);
        auto& reg = h.app().horseRegister();
        auto& sheet = reg.staffSheet();
        for (;;) {
            reg.START_UJ_LO_ADATLAP();
            h.advance(0.1);
            reg.UJ_LO_BT_MENTES_ADATLAP();  // the data page: a number and its record
            h.advance(0.1);
            reg.UJ_LO_BT_MENTES_ADATLAP();  // the pedigree; the sheet opens a second later
            h.advance(1.2);
            sheet.A_ADATLAP_SZERKESZTES();
            sheet.tapStatus(StaffBox::ForSale);
            h.advance(0.1);
            sheet.A_ADATLAP_SZERKESZTES_MENTES();
            h.advance(0.1);
            sheet.A_ADATLAP_SZERKESZTES();
            sheet.tapStatus(StaffBox::Deceased);
            sheet.A_ADATLAP_SZERKESZTES_MENTES();
            h.advance(0.1);
            sheet.A_ADATLAP_SZERKESZTES();
            sheet.tapStatus(StaffBox::ForSale);  // listed again: the first listing goes
            sheet.A_ADATLAP_SZERKESZTES_MENTES();
            h.advance(0.1);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
    }
    ::_exit(3);
}

std::int64_t numberOf(const std::string& key) {
    try {
        return std::stoll(key);
    } catch (const std::exception&) {
        return -1;
    }
}

std::int64_t counterOf(hb::backend::EmbeddedBackend& b, const char* path) {
    const auto record = b.readNow(Path::parse(path));
    return record ? hb::backend::counterIdn(*record).value_or(-1) : 0;
}

struct Findings {
    std::int64_t horses = 0, entries = 0;
    std::vector<std::string> faults;
};

// What must hold in the store the killed writer left.
Findings examine(const fs::path& backendFolder) {
    hb::loop::ManualClock clock;
    hb::loop::Loop loop(clock);
    hb::backend::EmbeddedBackend b(loop, backendFolder);
    Findings f;
    const Json horses = b.readNow(Path::parse("lovak/adatlap")).value_or(Json::object());
    const std::int64_t counter = counterOf(b, "ids/uj_lo_id");
    std::int64_t highest = 0;
    for (const auto& [key, record] : horses.items()) highest = std::max(highest, numberOf(key));
    f.horses = static_cast<std::int64_t>(horses.size());
    if (counter > highest)
        f.faults.push_back("the horse counter " + std::to_string(counter) + " stands above the highest record " +
                           std::to_string(highest));
    for (std::int64_t n = 1; n <= counter; ++n)
        if (!horses.contains(std::to_string(n)))
            f.faults.push_back("horse number " + std::to_string(n) + " has no record");

    const Json catalogue = b.readNow(Path::parse("elado_katalogus")).value_or(Json::object());
    f.entries = static_cast<std::int64_t>(catalogue.size());
    const std::int64_t numbers = counterOf(b, "ids/elado_lo_katszam_id");
    for (std::int64_t n = 1; n <= numbers; ++n)
        if (!catalogue.contains(std::to_string(n)))
            f.faults.push_back("catalogue number " + std::to_string(n) + " has no entry");
    std::map<std::string, std::vector<std::string>> listings;  // horse -> its true entries
    for (const auto& [key, entry] : catalogue.items())
        if (entry.value("lo_elado", false) == true) listings[std::to_string(entry.value("lo_idn", 0))].push_back(key);
    for (const auto& [horse, entries] : listings) {
        if (entries.size() > 1)
            f.faults.push_back("horse " + horse + " is listed " + std::to_string(entries.size()) + " times");
        const std::string named =
            horses.contains(horse) ? horses[horse].value("katalogus_szam", std::string()) : std::string("(no record)");
        if (named != entries.back())
            f.faults.push_back("horse " + horse + " is listed under " + entries.back() + " but its record names \"" +
                               named + "\"");
    }
    return f;
}

TEST(KilledWriter, LeavesNoNumberWithoutItsRecordAndNoHorseListedTwice) {
    const int rounds = hb::testkit::killRoundsWanted(4);
    int faultyRounds = 0;
    std::int64_t horses = 0, entries = 0;
    ASSERT_NO_FATAL_FAILURE(
        hb::testkit::killInRounds({"writer", writeUntilKilled, 0, 1500, rounds}, [&](const fs::path& folder) {
            Findings f = examine(folder / "backend");
            horses += f.horses;
            entries += f.entries;
            if (!f.faults.empty()) ++faultyRounds;
            return std::move(f.faults);
        }));
    std::printf("kill rounds: %d, rounds with a fault: %d, stored a round: %.1f horses, %.1f catalogue entries\n",
                rounds, faultyRounds, static_cast<double>(horses) / rounds, static_cast<double>(entries) / rounds);
    EXPECT_GT(entries, 0) << "the writer listed nothing";
}

}  // namespace
