// The "preferences" store: what survives a restart, and what a crash or a
// damaged file leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/preferences.hpp"

namespace {
namespace fs = std::filesystem;
using hb::device::Preferences;

// The store sits one folder below the test's own, and neither exists at first, so flush has to
// create the way to the file. Names hold the process id and the test's name, which keeps parallel
// runs apart.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("hb-prefs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        file = folder / "app" / "preferences.json";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Puts bytes on disk past the Preferences class, replacing what was there. The folder is made
    // first because a stream does not create it.
    void writeRaw(const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PreferencesTest, ValuesSurviveARestartExactlyAsWritten) {
    {
        Preferences prefs(file);
        // A file that does not exist yet opens as an empty store and counts as success, unlike a
        // damaged one.
        ASSERT_TRUE(prefs.open());
        EXPECT_FALSE(prefs.get("Email"));
        prefs.set("Email", "Kiss.Anna@Example.HU");
        prefs.set("Languages", "de");
        prefs.set("Leer", "");
        ASSERT_TRUE(prefs.flush());
    }
    // The first object is gone by now, so the values read here can only come from the file.
    Preferences again(file);
    ASSERT_TRUE(again.open());
    EXPECT_TRUE(again.isOpen());
    EXPECT_EQ(again.get("Email"), "Kiss.Anna@Example.HU");
    EXPECT_EQ(again.get("Languages"), "de");
    EXPECT_EQ(again.get("Leer"), "");  // present and empty, not absent
    EXPECT_FALSE(again.get("Missing"));
}

TEST_F(PreferencesTest, HungarianAndGermanLettersRoundTrip) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hu", "árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"},
        {"de", "Größe, Übermaß, Äpfel, Ölfaß"},
        {"kulcs_ő", "érték"},
    };
    {
        Preferences prefs(file);
        prefs.open();
        // One of the keys has a non-ASCII letter too, so keys have to survive the trip as well as
        // values.
        for (const auto& [k, v] : cases) prefs.set(k, v);
        ASSERT_TRUE(prefs.flush());
    }
    Preferences again(file);
    ASSERT_TRUE(again.open());
    for (const auto& [k, v] : cases) EXPECT_EQ(again.get(k), v) << k;
}

TEST_F(PreferencesTest, OnlyFlushedValuesReachTheDisk) {
    Preferences prefs(file);
    prefs.open();
    prefs.set("Email", "first@example.com");
    ASSERT_TRUE(prefs.flush());
    prefs.set("Email", "second@example.com");
    prefs.set("Languages", "en");

    // Opened while prefs still holds unflushed changes, this second object sees what a new start
    // after a crash would see: the state of the last flush.
    Preferences crashed(file);
    crashed.open();
    EXPECT_EQ(crashed.get("Email"), "first@example.com");
    EXPECT_FALSE(crashed.get("Languages"));

    ASSERT_TRUE(prefs.flush());
    Preferences later(file);
    later.open();
    EXPECT_EQ(later.get("Email"), "second@example.com");
    EXPECT_EQ(later.get("Languages"), "en");
}

TEST_F(PreferencesTest, RemovedKeyStaysRemovedAfterFlush) {
    Preferences prefs(file);
    prefs.open();
    prefs.set("Email", "a@b.hu");
    prefs.set("Languages", "hu");
    prefs.flush();
    prefs.remove("Email");
    // The removal shows at once in memory; the reopened store further down checks that it reached
    // the disk.
    EXPECT_FALSE(prefs.get("Email"));
    prefs.flush();

    Preferences again(file);
    again.open();
    EXPECT_FALSE(again.get("Email"));
    EXPECT_EQ(again.get("Languages"), "hu");
}

TEST_F(PreferencesTest, FlushLeavesOnlyTheStorePrivateToTheUser) {
    Preferences prefs(file);
    prefs.open();
    for (int i = 0; i < 5; ++i) {
        prefs.set("n", std::to_string(i));
        ASSERT_TRUE(prefs.flush());
    }
    // Five flushes have run by now, so a helper file left behind by any of them would show up in
    // this list.
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"preferences.json"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferencesTest, FlushReplacesTheFileInsteadOfRewritingIt) {
    // A reader holding the old file (as a crash mid-write would leave it) still
    // sees the whole old content: the new content arrives by rename.
    Preferences prefs(file);
    prefs.open();
    prefs.set("Email", "old@example.com");
    prefs.flush();
    // The open stream stays tied to the old file even after another one takes over its name. Had
    // flush rewritten the file in place, the read below would find the x's.
    std::ifstream held(file, std::ios::binary);
    prefs.set("Email", std::string(100000, 'x'));
    prefs.flush();
    const std::string oldContent((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
    EXPECT_NE(oldContent.find("old@example.com"), std::string::npos);
    EXPECT_EQ(oldContent.find("xxxx"), std::string::npos);
}

// open reports the damage by returning false, yet the store is open and empty and may be flushed.
// One wrong value spoils the whole file: with a number under "Email" nothing is kept.
TEST_F(PreferencesTest, DamagedFileCountsAsEmptyAndIsRepairedByTheNextFlush) {
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty file", ""},
        {"cut off", "{\"Email\": \"a@b.hu\", \"Langu"},
        {"not an object", "[\"Email\", \"a@b.hu\"]"},
        {"number value", "{\"Email\": 12}"},
        {"binary garbage", std::string("\x00\xff\x13{", 4)},
        {"plain text", "Email=a@b.hu"},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        // Overwrites the file repaired in the round before, so each kind of damage is met afresh.
        writeRaw(bytes);
        Preferences prefs(file);
        EXPECT_FALSE(prefs.open());
        EXPECT_TRUE(prefs.isOpen());
        EXPECT_FALSE(prefs.get("Email"));
        prefs.set("Languages", "en");
        ASSERT_TRUE(prefs.flush());

        Preferences again(file);
        EXPECT_TRUE(again.open());
        EXPECT_EQ(again.get("Languages"), "en");
        EXPECT_FALSE(again.get("Email"));
    }
}

TEST_F(PreferencesTest, FlushFailsWhereNoFileCanBeWritten) {
    fs::create_directories(folder);
    // A regular file takes the place of the folder "app", so preferences.json cannot be created
    // below it and flush has to report that.
    std::ofstream(folder / "app") << "a file where the folder should be";
    Preferences prefs(file);
    EXPECT_TRUE(prefs.open());  // nothing there to read
    prefs.set("Email", "a@b.hu");
    EXPECT_FALSE(prefs.flush());
}

TEST_F(PreferencesTest, FlushBeforeOpenKeepsTheStoredValues) {
    {
        Preferences prefs(file);
        prefs.open();
        prefs.set("Email", "kept@example.com");
        prefs.flush();
    }
    Preferences careless(file);
    careless.set("Languages", "de");
    // Without open the object does not know what is stored. Writing its single value would wipe
    // out "Email", so flush refuses.
    EXPECT_FALSE(careless.flush());

    Preferences again(file);
    again.open();
    EXPECT_EQ(again.get("Email"), "kept@example.com");
}

TEST_F(PreferencesTest, BytesThatAreNoUtf8DoNotCostTheRestOfTheStore) {
    Preferences prefs(file);
    prefs.open();
    prefs.set("Email", "a@b.hu");
    // The byte 0xff does not occur in valid UTF-8. The length is given explicitly and counts it as
    // the third byte.
    prefs.set("Broken", std::string("ab\xff", 3));
    ASSERT_TRUE(prefs.flush());

    Preferences again(file);
    EXPECT_TRUE(again.open());
    EXPECT_EQ(again.get("Email"), "a@b.hu");
    // Asserted because the next line dereferences the result. Just the first two bytes are
    // compared, so what becomes of the invalid one is left open.
    ASSERT_TRUE(again.get("Broken"));
    EXPECT_EQ(again.get("Broken")->substr(0, 2), "ab");
}

}  // namespace
