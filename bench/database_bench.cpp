// A stored horse record (106 keys) written and read through the embedded back
// end, against the same work done on bare SQLite with the whole record as one
// JSON text in one row: the price of one row per leaf plus the posted answer.
// The store commits with full synchronous writes (a set reported done survives
// a power cut); the bare set with SQLite's NORMAL setting shows what that
// costs. Opening a store of 2000 records shows the price of the soundness
// check at every start.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"

namespace {

using hb::backend::Json;
using hb::backend::Path;

Json horseRecord() {
    // Each inner pair becomes a key and its value, which makes the list a JSON object. These are
    // 20 keys; the loops add 20 + 20 + 16 + 15 + 15, which gives 106.
    Json r = {
        {"nev", "Villám"},          {"fajta", "magyar sportló"}, {"szin", "sárga"},
        {"nem", "kanca"},           {"szuletesi_ev", 2016},      {"marmagassag", 168},
        {"ar", 18500},              {"ar_eur", 47500.5},         {"elado", true},
        {"lefoglalva", false},      {"apa_nev", "Szellő"},       {"anya_nev", "Csillag"},
        {"tenyeszto", "Kovács Tanya Kft."}, {"chip", "348098100123456"}, {"utlevel", "HUN-2016-0042"},
        {"istallo", "B/3"},         {"megjegyzes", "Nyugodt, jól kezelhető, díjugratásban versenyzett."},
        {"feltoltve", "2021.4.1. 9:5:7"}, {"modositva", "2021.4.3. 17:22:40"}, {"idn", 42},
    };
    for (int i = 1; i <= 20; ++i) r["kep_" + std::to_string(i)] = "hbstore://lovak/42/kep_" + std::to_string(i);
    for (int i = 1; i <= 20; ++i) r["kep_" + std::to_string(i) + "_szeles"] = 1200 + i;
    // The month stays within 1 to 12: i = 11 gives 12, i = 12 wraps to 1 and i = 16 gives 5.
    for (int i = 1; i <= 16; ++i) r["oltas_" + std::to_string(i)] = "2020." + std::to_string(i % 12 + 1) + ".15.";
    for (int i = 1; i <= 15; ++i) r["verseny_" + std::to_string(i) + "_pont"] = 60.5 + i;
    for (int i = 1; i <= 15; ++i) r["vizsga_" + std::to_string(i) + "_ok"] = (i % 3 != 0);
    if (r.size() != 106) throw std::logic_error("the benchmark record must have 106 keys");
    return r;
}

// The random number keeps runs of the program apart; the serial keeps the folders of one run apart
// even if that number repeats. Removing the folder is left to the caller, and both setups do it in
// their destructors.
std::filesystem::path freshFolder(const char* stem) {
    static std::atomic<int> serial{0};
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() /
             (std::string(stem) + "-" + std::to_string(rd()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(p);
    return p;
}

// Members are built in the order they are declared, so the clock exists before the loop that is
// given it. The back end comes last, in the constructor's body.
struct EmbeddedSetup {
    EmbeddedSetup() : folder(freshFolder("hb-bench-embedded")), loop(clock) {
        backend.emplace(loop, folder);
    }
    ~EmbeddedSetup() {
        // The back end has to be gone before its folder is deleted. The error_code form of
        // remove_all reports a failed removal without throwing out of the destructor.
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    // Optional so that it can be closed while the folder and the loop stay, as the opening
    // benchmark does before it opens the same store again.
    std::optional<hb::backend::EmbeddedBackend> backend;
};

// Bare SQLite with the embedded back end's journal settings (or a weaker sync).
struct RawSetup {
    explicit RawSetup(const char* synchronous = "PRAGMA synchronous=FULL") : folder(freshFolder("hb-bench-raw")) {
        if (sqlite3_open((folder / "raw.sqlite").c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at each commit, while NORMAL leaves the sync to
        // checkpoints.
        exec(synchronous);
        // Has to come before the two prepares, which compile against an existing table. WITHOUT
        // ROWID keeps the JSON in the primary key's own tree, so a lookup by path needs no second
        // search.
        exec("CREATE TABLE records (path TEXT PRIMARY KEY, json TEXT NOT NULL) WITHOUT ROWID");
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO records (path, json) VALUES (?1, ?2)", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "SELECT json FROM records WHERE path = ?1", -1, &select, nullptr);
    }
    ~RawSetup() {
        // sqlite3_close refuses a connection that still has unfinalized statements, so both go
        // first.
        sqlite3_finalize(insert);
        sqlite3_finalize(select);
        sqlite3_close(db);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    void write(const std::string& path, const Json& value) {
        const std::string text = value.dump();
        // SQLITE_STATIC makes SQLite keep the pointers instead of copying, so path and text have
        // to stay alive until the step is done.
        sqlite3_bind_text(insert, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        // No transaction is open, so each call commits on its own. A path written before has its
        // row replaced, and the table stays at one row however long the benchmark runs.
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        // A stepped statement takes new bindings only after a reset.
        sqlite3_reset(insert);
    }
    // Parsing the text is part of the measured read. An absent path gives an empty optional.
    std::optional<Json> read(const std::string& path) {
        sqlite3_bind_text(select, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        std::optional<Json> out;
        if (sqlite3_step(select) == SQLITE_ROW)
            out = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        // Comes after the parse because the column's text is valid only until the reset, which
        // also readies the statement for the next binding.
        sqlite3_reset(select);
        return out;
    }
    std::filesystem::path folder;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
};

const Path kRecordPath = Path::parse("lovak/adatlap/42");

void Embedded_Set_106KeyRecord(benchmark::State& state) {
    EmbeddedSetup s;
    const Json record = horseRecord();
    for (auto _ : state) s.backend->database().set(kRecordPath, record);
}
BENCHMARK(Embedded_Set_106KeyRecord);

void RawSqlite_Set_106KeyRecordAsOneJsonRow(benchmark::State& state) {
    RawSetup s;
    const Json record = horseRecord();
    const std::string path = kRecordPath.str();
    for (auto _ : state) s.write(path, record);
}
BENCHMARK(RawSqlite_Set_106KeyRecordAsOneJsonRow);

void RawSqlite_Set_106KeyRecordAsOneJsonRow_SynchronousNormal(benchmark::State& state) {
    RawSetup s("PRAGMA synchronous=NORMAL");
    const Json record = horseRecord();
    const std::string path = kRecordPath.str();
    for (auto _ : state) s.write(path, record);
}
BENCHMARK(RawSqlite_Set_106KeyRecordAsOneJsonRow_SynchronousNormal);

void Embedded_ReadOnce_106KeyRecord_AnswerRun(benchmark::State& state) {
    EmbeddedSetup s;
    s.backend->database().set(kRecordPath, horseRecord());
    std::size_t keys = 0;
    for (auto _ : state) {
        // The answer arrives through the loop, so runDue is what gives keys its value within the
        // same iteration. An absent record counts as 0 keys.
        s.backend->database().readOnce(kRecordPath, [&](std::optional<Json> v) { keys = v ? v->size() : 0; });
        s.loop.runDue();
    }
    if (keys != 106) state.SkipWithError("the read did not bring the record back");
}
BENCHMARK(Embedded_ReadOnce_106KeyRecord_AnswerRun);

void RawSqlite_Read_106KeyRecordAsOneJsonRow(benchmark::State& state) {
    RawSetup s;
    const std::string path = kRecordPath.str();
    s.write(path, horseRecord());
    std::size_t keys = 0;
    for (auto _ : state) {
        const auto v = s.read(path);
        keys = v ? v->size() : 0;
        benchmark::DoNotOptimize(keys);
    }
    if (keys != 106) state.SkipWithError("the read did not bring the record back");
}
BENCHMARK(RawSqlite_Read_106KeyRecordAsOneJsonRow);

void Embedded_Open_StoreOf2000HorseRecords(benchmark::State& state) {
    EmbeddedSetup s;
    Json horses = Json::object();
    // At 106 leaves each, the 2000 records make 212,000 leaves under one parent.
    for (int i = 0; i < 2000; ++i) horses[std::to_string(i)] = horseRecord();
    s.backend->writeNow(Path::parse("lovak/adatlap"), horses);
    s.backend.reset();
    for (auto _ : state) {
        // Built and destroyed within the pass, so the time covers closing the store as well as
        // opening it.
        hb::backend::EmbeddedBackend opened(s.loop, s.folder);
        benchmark::DoNotOptimize(&opened);
    }
    std::error_code ec;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(s.folder / "backend.sqlite", ec)) / 1e6;
}
BENCHMARK(Embedded_Open_StoreOf2000HorseRecords)->Unit(benchmark::kMillisecond);

}  // namespace
