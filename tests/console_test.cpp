// The back-end console as its users run it: it opens only a folder that holds
// a data store (seed and --create make one, user-only), an error is one line
// with what was typed shown escaped plus a hint to --help, a bad JSON value
// says where it is wrong, `check` runs SQLite's integrity check, and a grant
// stores its address in the service's form.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/email_address.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/program_run.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::Json;
using hb::backend::Path;
using hb::testing::ProgramRun;

// The newline that ends the text adds no empty entry: "a\nb\n" gives two lines, so the sizes
// checked below are counts of printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file type bits, so a folder and a file can be compared with plain
    // permissions such as 0700.
    return st.st_mode & 0777;
}

// Compared as a whole line, so the console's wording must match it exactly.
const std::string kHint = "Run backend-console --help for the commands and options.";

class Console : public ::testing::Test {
protected:

    // The data folder goes in front of the arguments, so a test's own options, such as --create,
    // follow it. The input becomes the program's standard input.
    ProgramRun console(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--data", data.string()});
        return hb::testing::runProgram(HB_CONSOLE_PROGRAM, args, input);
    }
    // A store made the way the application makes it, with one record.
    void makeStore() {
        hb::loop::ManualClock clock;
        hb::loop::Loop loop(clock);
        // The backend is a temporary and is gone at the end of this statement, so the store is
        // closed before the console opens it as a separate process.
        hb::backend::EmbeddedBackend(loop, data / "backend").writeNow(Path::parse("lovak/1"), {{"nev", "Villám"}});
    }
    // Reads the store directly rather than through the console, so a fault in the console's own
    // output cannot hide what was written.
    std::optional<Json> stored(const std::string& path) {
        hb::loop::ManualClock clock;
        hb::loop::Loop loop(clock);
        return hb::backend::EmbeddedBackend(loop, data / "backend").readNow(Path::parse(path));
    }

    // A wrong use: exit 2, the one line `expected` holds, the hint, nothing on stdout.
    static void expectWrongUse(const ProgramRun& run, const std::string& expected) {
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        const auto said = lines(run.err);
        ASSERT_EQ(said.size(), 2u) << run.err;
        // rfind with start 0 can match only at the beginning, so this asks whether the line starts
        // with the program's name.
        EXPECT_EQ(said[0].rfind("backend-console: ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(expected), std::string::npos) << said[0];
        EXPECT_EQ(said[1], kHint);
        EXPECT_EQ(run.out, "");
    }

    // Must stay before data, whose initializer uses its path. The data folder itself is not made
    // here; a test that needs one creates it.
    hb::testing::ScratchFolder scratch{"hb-console-test"};
    fs::path data = scratch.path / "data";
};

TEST_F(Console, AFolderWithoutADataStoreIsRefusedAndLeftAsItWas) {
    // The commands that read or change a store, without seed: none of them may make a store as a
    // side effect, not even set, raise or grant-admin.
    const std::vector<std::vector<std::string>> commands = {
        {"get", "lovak"}, {"set", "lovak/1", "{}"}, {"raise", "ids/uj_lo_id"}, {"grant-admin", "a@b.hu", "A"},
        {"verify", "a@b.hu"}, {"revoke-tokens", "a@b.hu"}, {"outbox"}, {"check"}};
    // The missing folder has to come first, because the folder made for the second pass stays.
    for (const bool folderExists : {false, true}) {
        if (folderExists) fs::create_directories(data);
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0] + (folderExists ? " on an empty folder" : " on a missing folder"));
            expectWrongUse(console(command), "the folder " + data.string() + " holds no data store");
            // A missing folder must still be missing after the refusal, and an empty one still
            // empty.
            EXPECT_EQ(fs::exists(data), folderExists);
            EXPECT_TRUE(!folderExists || fs::is_empty(data));
        }
    }
}

TEST_F(Console, SeedAndCreateMakeAUserOnlyStoreWithItsCountersSeeded) {
    // get is a reading command, so the store it finds here comes from --create, and the counter
    // already stands at 0 before any number was given out.
    const auto created = console({"--create", "get", "ids/uj_lo_id"});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(Json::parse(created.out), Json({{"idn", 0}}));
    for (const fs::path& folder : {data, data / "backend", data / "backend" / "files", data / "backend" / "outbox"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_EQ(modeOf(data / "backend" / "backend.sqlite"), 0600u);

    // Without this, seed would find the store made above and show nothing about making one.
    fs::remove_all(data);
    const auto seeded = console({"seed"});
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_EQ(stored("ids/uj_lo_id"), Json({{"idn", 0}}));
}

// Control characters from the command line could otherwise act on the terminal or break the
// message into several lines.
TEST_F(Console, AnErrorIsOneLineWithAHintAndWhatWasTypedShownEscaped) {
    makeStore();
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"\x1b[2Jwipe"}, "unknown command \"\\x1B[2Jwipe\""},
        {{"get", "lovak/\n1"}, "bad path \"lovak/\\n1\""},
        {{"verify", "anna@stud.test\r\x07"}, "bad e-mail address \"anna@stud.test\\x0D\\x07\""},
        {{"--colour", "get", "a"}, "unknown option --colour"},
        {{"get"}, "expected: get <path>"},
        {{"grant-admin", "anna@stud.test", ""}, "the name must not be empty"},
        {{"set", "a\xC2\x9B" "1", "1"}, "bad path \"a\\u009B1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto run = console(c.args);
        expectWrongUse(run, c.expected);
        // The escape character itself must not come through, only its spelled-out form.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(run.err.find("commands:"), std::string::npos) << "the whole usage was printed";
    }
    // One of the cases is a set with a bad path, so the store is compared as a whole with what
    // makeStore wrote.
    EXPECT_EQ(stored("lovak"), Json({{"1", {{"nev", "Villám"}}}}));
}

TEST_F(Console, ABadJsonValueSaysWhereItIsWrongAndNothingIsWritten) {
    makeStore();
    struct Case {
        std::string json;
        std::string where;
    };
    // Columns count characters from 1, not bytes: á takes two bytes, yet the brace after the comma
    // is at column 18. The place is the last character of the token that does not fit, so "elado",
    // which spans columns 3 to 9, gives 9; input that ends too early points one past its end.
    const Case cases[] = {
        {"{\"nev\": \"Villám\",}", "line 1, column 18"},                                  // at the }
        {"{\n  \"nev\": \"Villám\",\n  \"ar\": 18500\n  \"elado\": true\n}", "line 4, column 9"},  // after "elado"
        {"[1, 2", "line 1, column 6"},                                                 // past the end
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        expectWrongUse(console({"set", "lovak/1", c.json}), "the value is not valid JSON at " + c.where + ": syntax error");
        // A dash as the value makes set read it from standard input, and the place reported must
        // be the same as for an argument.
        expectWrongUse(console({"set", "lovak/1", "-"}, c.json), c.where);
    }
    // A number too large for JSON is a mistake with its place too.
    const Case tooLarge[] = {
        {"1e400", "line 1, column 5"},
        {"{\n  \"ar\": -2e999\n}", "line 2, column 14"},
    };
    for (const Case& c : tooLarge) {
        SCOPED_TRACE(c.json);
        expectWrongUse(console({"set", "lovak/1", c.json}),
                       "the value is not valid JSON at " + c.where + ": number overflow parsing");
    }
    // The path set in the cases already holds a record, so a partial or emptied write would show
    // here.
    EXPECT_EQ(stored("lovak/1"), Json({{"nev", "Villám"}}));
}

TEST_F(Console, AValueTheStoreRefusesIsOneLineAndNothingIsWritten) {
    makeStore();
    // Brackets nested 30000 deep are valid JSON, and so is a key of 800 characters. Both therefore
    // pass the syntax check and are turned down later, when they are to be stored.
    const std::string deep = std::string(30000, '[') + "1" + std::string(30000, ']');
    for (const std::string& value : {deep, "{\"" + std::string(800, 'k') + "\": 1}"}) {
        const auto run = console({"set", "lovak/1", "-"}, value);
        // The exit code is 1, not the 2 of a wrong use, and a single line is printed, without the
        // hint.
        EXPECT_EQ(run.exitCode, 1) << run.err;
        ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
        // Less than the 800 characters of the key, so the message cannot repeat the refused value
        // in full.
        EXPECT_LT(run.err.size(), 600u);
    }
    EXPECT_EQ(stored("lovak/1"), Json({{"nev", "Villám"}}));
}

TEST_F(Console, CheckSaysWhetherTheStoreIsSoundAndNeverChangesIt) {
    makeStore();
    const auto sound = console({"check"});
    EXPECT_EQ(sound.exitCode, 0) << sound.err;
    EXPECT_EQ(sound.out, "the data store in " + data.string() + " is sound\n");

    const fs::path file = data / "backend" / "backend.sqlite";
    // The new size is 8292 bytes, 100 past the second block of 4096, so the file ends in the
    // middle of a block.
    fs::resize_file(file, 2 * 4096 + 100);
    // Taken after the damage was done, so a later difference can come only from the console's own
    // runs.
    const std::string before = hb::testing::wholeFile(file);
    const auto damaged = console({"check"});
    EXPECT_EQ(damaged.exitCode, 1);
    // The findings of check are its result and go to standard output, with exit code 1; the get
    // below reports its failure as an error line instead.
    const auto said = lines(damaged.out);
    ASSERT_GE(said.size(), 2u) << damaged.out;
    EXPECT_EQ(said[0], "the data store in " + data.string() + " is damaged:");
    EXPECT_EQ(hb::testing::wholeFile(file), before);

    const auto get = console({"get", "lovak"});
    EXPECT_EQ(get.exitCode, 1);
    ASSERT_EQ(lines(get.err).size(), 1u) << get.err;
    // The error names the file itself, not just the data folder that was typed.
    EXPECT_NE(get.err.find(file.string()), std::string::npos) << get.err;
    EXPECT_EQ(hb::testing::wholeFile(file), before);
}

TEST_F(Console, CheckListsEveryDamagedCounterWithItsPath) {
    makeStore();
    {
        // This block closes the backend before the console runs. The values go in through
        // writeNow, which accepts damaged counters, so that check has something to find.
        hb::loop::ManualClock clock;
        hb::loop::Loop loop(clock);
        hb::backend::EmbeddedBackend b(loop, data / "backend");
        // This is 2^53, held as a double, which is why the listing shows it as
        // 9.007199254740992e+15.
        b.writeNow(Path::parse("ids/uj_lo_id"), {{"idn", 9007199254740992.0}});
        b.writeNow(Path::parse("ids/elado_lo_katszam_id"), {{"idn", 41}});
        b.writeNow(Path::parse("ids/ajanlat_id"), {{"idn", -3}});
        b.writeNow(Path::parse("ids/lo_id_ajanlat_id/7"), {{"idn", 2.5}});
        b.writeNow(Path::parse("ids/lo_id_ajanlat_id/8"), {{"idn", 2}});
        // The text "4" is damaged although it spells a valid number, while 2147483647 below is the
        // largest a counter may hold and counts as sound.
        b.writeNow(Path::parse("users/u1/ajanlatom_id"), {{"idn", "4"}});
        b.writeNow(Path::parse("users/u2/ajanlatom_id"), {{"idn", 2147483647}});
    }
    const auto run = console({"check"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto said = lines(run.out);
    // One heading and four damaged counters; the sound ones, 41, 2 and 2147483647, must not be
    // listed.
    ASSERT_EQ(said.size(), 5u) << run.out;
    EXPECT_EQ(said[0], "the data store in " + data.string() + " is damaged:");
    std::string listed;
    for (std::size_t i = 1; i < said.size(); ++i) {
        EXPECT_NE(said[i].find("damaged counter"), std::string::npos) << said[i];
        // The lines are joined and then searched, so the test does not depend on the order in
        // which the counters are listed.
        listed += said[i] + "\n";
    }
    for (const char* path : {"ids/uj_lo_id: {\"idn\":9.007199254740992e+15}", "ids/ajanlat_id: {\"idn\":-3}",
                             "ids/lo_id_ajanlat_id/7: {\"idn\":2.5}", "users/u1/ajanlatom_id: {\"idn\":\"4\"}"})
        EXPECT_NE(listed.find(path), std::string::npos) << path << " in\n" << listed;

    // Mended, the store is sound again.
    console({"set", "ids/uj_lo_id", "{\"idn\": 12}"});
    console({"set", "ids/ajanlat_id", "{\"idn\": 3}"});
    console({"set", "ids/lo_id_ajanlat_id/7", "{\"idn\": 2}"});
    console({"set", "users/u1/ajanlatom_id", "{\"idn\": 4}"});
    // The results of the set calls are not looked at themselves: if one had failed, its counter
    // would still be damaged and check would give 1.
    EXPECT_EQ(console({"check"}).exitCode, 0);
}

TEST_F(Console, GrantAdminStoresTheAddressInTheFormTheServiceReportsIt) {
    makeStore();
    {
        hb::loop::ManualClock clock;
        hb::loop::Loop loop(clock);
        hb::backend::EmbeddedBackend backend(loop, data / "backend", {.cheapPasswordHashes = true});
        // The result handler is empty and the loop is not run; that the account was made is shown
        // by findAccount further down.
        backend.auth().createAccount("Anna.Admin@Stud.test", "lovak-2021", [](const auto&) {});
    }
    // The address is typed with blanks around it and in a different mix of cases from the
    // account's, so storing it as typed would fail the comparisons below.
    const auto run = console({"grant-admin", "  Anna.Admin@Stud.TEST ", "Kovács Anna"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto grant = stored("admin_jog/1");
    ASSERT_TRUE(grant);
    hb::loop::ManualClock clock;
    hb::loop::Loop loop(clock);
    const auto account = hb::backend::EmbeddedBackend(loop, data / "backend").findAccount("anna.admin@stud.test");
    ASSERT_TRUE(account);
    // The grant must equal the account's own address exactly, as text that differs in case or
    // blanks would not match. The next line ties the same form to normalizedEmail.
    EXPECT_EQ(grant->at("admin_email"), account->email);
    EXPECT_EQ(grant->at("admin_email"), hb::backend::normalizedEmail("Anna.Admin@Stud.TEST"));
    EXPECT_EQ(grant->at("admin_name"), "Kovács Anna");
    EXPECT_EQ(grant->at("jog_admin"), true);
}

}  // namespace
