// Links handed to the system opener, and the temporary files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/device/system_opener.hpp"
#include "platform/device/temp_files.hpp"

namespace {
namespace fs = std::filesystem;
using hb::device::openableLink;

TEST(OpenableLink, OnlyWebPagesCallsAndMailsOpenAndHttpAsHttps) {
    struct Case {
        std::string url;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"https://www.example.com/hu/adatvedelem", true},
        {"HTTPS://WWW.EXAMPLE.COM/", true},
        {"hTtPs://example.com", true},
        {"https://example.com/search?q=%C3%A1rv%C3%ADz&x=1#top", true},
        {"https://example.com/ló", true},  // UTF-8 is no control character
        {"tel:+36301234567", true},
        {"TEL:+36 30 123 4567", false},  // blanks
        {"tel:+36-30-123-4567", true},
        {"mailto:info@example.hu", true},
        {"MailTo:info@example.hu?subject=Aj%C3%A1nlat", true},
        {"http://example.com", true},
        {"HTTP://www.example.com/lovak?id=7#top", true},
        {"http:example.com", false},
        {"http:///path-without-host", false},
        {"http://", false},
        {"http://example.com/a b", false},
        {"httpx://example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hello", false},
        {"intent://scan#Intent;end", false},
        {"example.com", false},
        {"", false},
        {"https:", false},
        {"tel:", false},
        {"mailto:", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https:example.com", false},
        {":https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\t", false},
        {"https://exam\x7fple.com", false},
        {std::string("https://example.com/\0x", 22), false},
        {"httpsx://example.com", false},
        {"https-evil://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(openableLink(c.url), c.openable) << '"' << c.url << '"';
}

// The recorder gives the same verdict as openableLink would and sorts what it was asked by that
// verdict. The refused javascript link therefore stands in asked() and refused(), but not in
// opened().
TEST(RecordingOpener, RecordsEveryAskAndAnswersAsARealOpener) {
    hb::device::RecordingOpener opener;
    EXPECT_TRUE(opener.open("https://example.com/terms"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    EXPECT_TRUE(opener.open("tel:+3612345678"));
    EXPECT_EQ(opener.asked(),
              (std::vector<std::string>{"https://example.com/terms", "javascript:alert(1)", "tel:+3612345678"}));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/terms", "tel:+3612345678"}));
    EXPECT_EQ(opener.refused(), (std::vector<std::string>{"javascript:alert(1)"}));
    opener.clear();
    EXPECT_TRUE(opener.asked().empty());
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_TRUE(opener.refused().empty());
}

class TempFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder distinct, so test processes running
        // side by side do not delete each other's files.
        root = fs::temp_directory_path() /
               ("hb-temp-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left. The folder is not
        // made again here, so TempFiles has to create it itself.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // The mask covers the set-id and sticky bits as well as the nine access bits, so a comparison
    // with this result also fails on an unexpected special bit.
    static fs::perms modeOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }
    // Reads raw bytes, blanks and line ends included. A file that cannot be opened gives an empty
    // string, the same as an empty file.
    static std::string contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lists direct entries, folders among them, in no fixed order. It throws if the folder does
    // not exist.
    std::vector<fs::path> filesIn(const fs::path& folder) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }
    // Goes down into subfolders, because each TempFiles object keeps its files in a folder of its
    // own somewhere below the root it was given.
    static std::vector<fs::path> regularFilesUnder(const fs::path& folder) {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
    fs::path root;
};

TEST_F(TempFilesTest, CreatedFilesAreNewPrivateAndUniquelyNamed) {
    // Neither "cache" nor "tmp" exists yet. Both are checked for owner-only access at the end, so
    // the parent made on the way counts as much as the last folder.
    hb::device::TempFiles temp(root / "cache" / "tmp");
    std::set<fs::path> seen;
    for (int i = 0; i < 5; ++i) {
        const fs::path f = temp.create("page", ".jpg");
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.parent_path(), temp.folder());
        EXPECT_TRUE(f.filename().string().starts_with("page-")) << f;
        EXPECT_EQ(f.extension(), ".jpg");
        EXPECT_EQ(fs::file_size(f), 0u);
        EXPECT_EQ(modeOf(f), fs::perms::owner_read | fs::perms::owner_write);
        // insert reports false in its second member when the path is already in the set, which
        // catches a repeated name.
        EXPECT_TRUE(seen.insert(f).second) << "name given twice: " << f;
    }
    EXPECT_EQ(modeOf(temp.folder()), fs::perms::owner_all);
    EXPECT_EQ(modeOf(root / "cache"), fs::perms::owner_all);
}

TEST_F(TempFilesTest, AnotherRunNeverTakesOverAnEarlierRunsFiles) {
    hb::device::TempFiles earlier(root);
    const fs::path old = earlier.write("card", ".jpg", {'o', 'l', 'd'});
    ASSERT_FALSE(old.empty());
    // Made while the first object is still alive, so the first one's file has to stay and the new
    // one has to find another path for the same stem.
    hb::device::TempFiles later(root);  // counts from the start again
    const fs::path fresh = later.write("card", ".jpg", {'n', 'e', 'w'});
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, old);
    EXPECT_EQ(contentOf(old), "old");
    EXPECT_EQ(contentOf(fresh), "new");
}

TEST_F(TempFilesTest, WriteStoresTheBytesWholeAndLeavesNothingElse) {
    hb::device::TempFiles temp(root);
    hb::image::Bytes bytes;
    // The cast keeps the low byte, for example i = 37 gives 259 and stores 3. As 7 is odd, every
    // byte value turns up within 256 steps, zero and line ends included.
    for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    const fs::path f = temp.write("upload", ".JPG", bytes);
    ASSERT_FALSE(f.empty());
    const std::string content = contentOf(f);
    EXPECT_EQ(content, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(modeOf(f), fs::perms::owner_read | fs::perms::owner_write);
    // The whole listing is compared, so a leftover helper file beside the finished one would fail
    // here.
    EXPECT_EQ(filesIn(temp.folder()), std::vector<fs::path>{f});

    // An empty path means failure, while empty content is a valid write that yields a file of zero
    // bytes.
    const fs::path empty = temp.write("empty", ".bin", {});
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(fs::file_size(empty), 0u);
}

TEST_F(TempFilesTest, ClearRemovesEveryFile) {
    hb::device::TempFiles temp(root);
    temp.create("a", ".jpg");
    temp.write("b", ".png", {1, 2, 3});
    temp.create("c", "");
    ASSERT_EQ(filesIn(temp.folder()).size(), 3u);
    temp.clear();
    EXPECT_TRUE(filesIn(temp.folder()).empty());
    // Still usable afterwards.
    EXPECT_FALSE(temp.create("d", ".jpg").empty());
}

// Two processes on the same data: what one holds while it runs stays when
// the other starts; once it is killed, the next start removes it, and a run
// that ends in order takes its folder with it.
TEST_F(TempFilesTest, AKilledRunsFilesGoAtTheNextStartARunningOnesStay) {
    fs::create_directories(root);
    // The pipe is made before the fork so that both processes hold it. One byte through it tells
    // the parent that the child's file is in place, with no need to sleep and hope.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The destructor kills the child even when a failed ASSERT leaves the test early; otherwise it
    // would pause forever.
    struct Other {
        pid_t pid;
        void kill() {
            // Passing 0 or -1 to the system's kill would signal a whole group of processes. The
            // guard also makes a second call harmless, since pid becomes -1 after the first.
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
        ~Other() { kill(); }
    } other{::fork()};
    ASSERT_GE(other.pid, 0);
    if (other.pid == 0) {
        // The other process, in the middle of an export: its file written,
        // the photo library not yet done with it.
        ::close(ready[0]);
        hb::device::TempFiles theirs(root);
        const char made = theirs.write("NYILVANTARTAS_ALLOMANY_1", ".JPG", {1, 2, 3}).empty() ? '0' : '1';
        if (::write(ready[1], &made, 1) != 1) ::_exit(1);
        // pause returns after a handled signal, hence the loop. The child must not leave this
        // block, or it would go on running the tests as a second copy of the parent.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char made = 0;
    // The parent has closed its own writing end, so if the child dies early this read returns 0
    // instead of blocking.
    const bool told = ::read(ready[0], &made, 1) == 1;
    ::close(ready[0]);
    ASSERT_TRUE(told && made == '1') << "the other process made its file";
    const std::vector<fs::path> theirs = regularFilesUnder(root);
    ASSERT_EQ(theirs.size(), 1u);
    {
        // The inner block ends this run in order, and its destructor takes its folder away. The
        // last check of the test depends on that.
        hb::device::TempFiles ours(root);
        EXPECT_EQ(regularFilesUnder(root), theirs) << "a running process's files stay";
        EXPECT_NE(ours.folder(), theirs[0].parent_path());
        EXPECT_FALSE(ours.write("NYILVANTARTAS_ALLOMANY_1", ".JPG", {4, 5}).empty());
    }
    // SIGKILL cannot be caught, so no destructor runs in the child. The call also waits for its
    // end, so the process is gone before the next start looks.
    other.kill();
    EXPECT_TRUE(fs::exists(theirs[0])) << "a kill clears nothing up";
    hb::device::TempFiles next(root);
    EXPECT_TRUE(regularFilesUnder(root).empty());
    // This listing includes folders, so the killed run's folder has to be gone too, not just its
    // file.
    EXPECT_EQ(filesIn(root), std::vector<fs::path>{next.folder()});
}

// A separator is tried in the stem and in the extension, since both become part of the path.
// Refusal is the empty path.
TEST_F(TempFilesTest, NamesCannotLeadOutOfTheFolder) {
    hb::device::TempFiles temp(root / "tmp");
    EXPECT_TRUE(temp.create("../escape", ".jpg").empty());
    EXPECT_TRUE(temp.create("ok", "/../../escape").empty());
    EXPECT_TRUE(temp.write("../escape", ".jpg", {1}).empty());
    EXPECT_FALSE(fs::exists(root / "escape-1.jpg"));
}

TEST_F(TempFilesTest, FolderThatCannotBeMadeGivesNoFile) {
    fs::create_directories(root);
    // The temporary stream closes at the end of the statement, leaving a regular file where a
    // parent folder is needed. Constructing TempFiles there must not throw; create and write
    // report the failure.
    std::ofstream(root / "blocked") << "a file where the folder should be";
    hb::device::TempFiles temp(root / "blocked" / "tmp");
    EXPECT_TRUE(temp.create("a", ".jpg").empty());
    EXPECT_TRUE(temp.write("a", ".jpg", {1, 2}).empty());
}

}  // namespace
