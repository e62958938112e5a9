/*
 * Runs uploads, URL lookups and downloads against an embedded backend that keeps its files in a
 * temporary folder, then checks both the answers and what lies on disk. Most calls go through
 * fixture helpers that start an operation, run the loop and hand the asynchronous answer back as a
 * plain return value. Failures are brought on by backend switches, by paths that cannot be stored,
 * or by a file size limit on the process, and the tests then look at what became of earlier
 * content. The last test holds answers back, so it passes its own callbacks and drives the loop
 * itself.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using hb::testkit::uniqueTempFolder;

using hb::backend::EmbeddedBackend;
using hb::backend::FileStore;
using hb::backend::Path;
using hb::backend::UploadResult;
using hb::image::Bytes;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

class FileStoreTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so `clock` exists before `loop` takes it even though
    // this list does not name it. The backend needs both the loop and the folder, which is why it
    // is created last, in the body.
    FileStoreTest() : folder(uniqueTempFolder("hb-files-test")), loop(clock) {
        backend = std::make_unique<EmbeddedBackend>(loop, folder);
    }
    ~FileStoreTest() override {
        // The backend goes first, while the folder it works on and the loop it was given still
        // exist.
        backend.reset();
        std::error_code ec;
        // The overload with an error code keeps a failed clean-up from throwing out of the
        // destructor.
        std::filesystem::remove_all(folder, ec);
    }

    FileStore& files() { return backend->files(); }

    // Each answer must come later, on the loop, exactly once.
    template <typename T, typename Start>
    T answerOf(Start start) {
        int answers = 0;
        T value{};
        // The callback writes to locals of this function by reference, so it must not run after
        // the return. Use the helper only where the answer is due at once; held answers need
        // callbacks of their own.
        start([&](T v) {
            ++answers;
            value = std::move(v);
        });
        EXPECT_EQ(answers, 0) << "answered inside the call";
        // Runs what is due without moving the clock, so an answer that waited for time to pass
        // would leave the count at 0.
        loop.runDue();
        EXPECT_EQ(answers, 1);
        return value;
    }

    UploadResult upload(const Path& path, const std::string& content) {
        return answerOf<UploadResult>([&](auto done) {
            files().upload(path, bytesOf(content), [done](const UploadResult& r) { done(r); });
        });
    }
    std::optional<std::string> urlOf(const Path& path) {
        return answerOf<std::optional<std::string>>([&](auto done) { files().downloadUrl(path, done); });
    }
    std::optional<Bytes> download(const std::string& url) {
        return answerOf<std::optional<Bytes>>([&](auto done) { files().download(url, done); });
    }

    std::filesystem::path folder;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    std::unique_ptr<EmbeddedBackend> backend;
};

const Path kPicture = Path::parse("lovak/42/kep_1");

TEST_F(FileStoreTest, UploadAnswersAUrlThatBringsTheBytes) {
    const UploadResult r = upload(kPicture, "JPEG-1");
    ASSERT_TRUE(r.success) << r.error;
    EXPECT_TRUE(r.error.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with this prefix".
    EXPECT_EQ(r.url.rfind("hbstore://lovak/42/kep_1?token=", 0), 0u) << r.url;
    EXPECT_TRUE(files().ownsUrl(r.url));
    EXPECT_EQ(download(r.url), bytesOf("JPEG-1"));
    EXPECT_EQ(urlOf(kPicture), r.url);

    // Reads past the store's own interface: the path segments become nested folders under `files`,
    // and the last one names the file.
    std::ifstream stored(folder / "files" / "lovak" / "42" / "kep_1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()), "JPEG-1");
}

TEST_F(FileStoreTest, ReuploadGivesANewUrlAndOldUrlsBringTheCurrentBytes) {
    const std::string first = upload(kPicture, "old picture").url;
    const std::string second = upload(kPicture, "new picture").url;
    EXPECT_NE(first, second);
    EXPECT_EQ(urlOf(kPicture), second);
    // A URL leads to the path's current content, not to the upload that produced it, so the first
    // token must go on working after the second was issued.
    EXPECT_EQ(download(first), bytesOf("new picture"));
    EXPECT_EQ(download(second), bytesOf("new picture"));

    // A dot marks a leftover only because the segments of `kPicture` have none; a picture named
    // with an extension would fail this check.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "files")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(entry.path().filename().string().find('.'), std::string::npos) << "an upload left a file aside";
    }
}

TEST_F(FileStoreTest, EmptyFileRoundTrips) {
    const std::string url = upload(kPicture, "").url;
    ASSERT_FALSE(url.empty());
    const auto bytes = download(url);
    // The optional tells an empty file from a missing one: here it must hold zero bytes, while an
    // unknown URL gives nullopt.
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->empty());
}

TEST_F(FileStoreTest, UrlsThatWereNotHandedOutBringNothing) {
    const std::string url = upload(kPicture, "a").url;
    upload(Path::parse("lovak/43/kep_1"), "b");
    // "?token=" is 7 characters long, so the token starts 7 past the place where it is found.
    const std::string token = url.substr(url.find("?token=") + 7);

    EXPECT_EQ(urlOf(Path::parse("lovak/44/kep_1")), std::nullopt);
    const std::string refused[] = {
        "hbstore://lovak/42/kep_1?token=" + std::string(token.size(), '0'),
        "hbstore://lovak/43/kep_1?token=" + token,  // another path's token
        "hbstore://lovak/42/kep_1",
        "hbstore://lovak/42/kep_1?token=",
        "hbstore://lovak/42.kep?token=" + token,
        "hbstore://?token=" + token,
        "hbstore://lovak//kep_1?token=" + token,
    };
    // Owning a URL is a matter of its prefix alone: malformed paths and missing tokens still count
    // as the store's, yet bring no bytes. "hbstore:/x" below, one slash short, is not owned.
    for (const auto& u : refused) {
        SCOPED_TRACE(u);
        EXPECT_TRUE(files().ownsUrl(u));
        EXPECT_EQ(download(u), std::nullopt);
    }
    for (const std::string& foreign :
         {"https://example.com/lovak/42/kep_1?token=" + token, std::string(), std::string("hbstore:/x")}) {
        SCOPED_TRACE(foreign);
        EXPECT_FALSE(files().ownsUrl(foreign));
        EXPECT_EQ(download(foreign), std::nullopt);
    }
}

TEST_F(FileStoreTest, UrlsStayValidForANewBackEndOnTheFolder) {
    const std::string url = upload(kPicture, "kept").url;
    // The new backend is constructed before the assignment destroys the old one, so for a moment
    // both are open on the folder. The old URL must then work without anything the first instance
    // held only in memory.
    backend = std::make_unique<EmbeddedBackend>(loop, folder);
    EXPECT_EQ(download(url), bytesOf("kept"));
    EXPECT_EQ(urlOf(kPicture), url);
}

TEST_F(FileStoreTest, OfflineUploadsFailAndNothingIsStored) {
    const std::string url = upload(kPicture, "first").url;
    backend->setOnline(false);
    const UploadResult r = upload(kPicture, "second");
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.url.empty());
    EXPECT_FALSE(r.error.empty());
    // Offline, a stored picture gives the same nullopt as an unknown one. Only the checks after
    // going online again show that "first" survived and that nothing was written for lovak/9.
    EXPECT_EQ(urlOf(kPicture), std::nullopt);
    EXPECT_EQ(download(url), std::nullopt);
    EXPECT_FALSE(upload(Path::parse("lovak/9/kep_1"), "x").success);

    backend->setOnline(true);
    EXPECT_EQ(download(url), bytesOf("first"));
    EXPECT_EQ(urlOf(Path::parse("lovak/9/kep_1")), std::nullopt);

    backend->setClientAvailable(false);
    EXPECT_FALSE(upload(kPicture, "third").success);
    backend->setClientAvailable(true);
    EXPECT_EQ(download(url), bytesOf("first"));
}

TEST_F(FileStoreTest, UploadThatCannotBeStoredAnswersAFailure) {
    // This makes `42` a regular file, so the next upload cannot create the folder `42` that
    // lovak/42/kep_1 needs.
    ASSERT_TRUE(upload(Path::parse("lovak/42"), "a file where a folder is wanted").success);
    const UploadResult r = upload(kPicture, "x");
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(upload(Path(), "root").success);
    // Building such a path is accepted; the refusal comes from the upload, as a failed result and
    // not as an exception. The same holds for the segment one byte over the limit.
    EXPECT_FALSE(upload(Path::parse("lovak") / "kep\xE1", "not UTF-8").success);
    EXPECT_FALSE(upload(Path::parse("lovak") / std::string(hb::backend::kMaxKeyBytes + 1, 'k'), "long").success);
}

TEST_F(FileStoreTest, FileNamesWithADotAreStoredInsideTheFolderAndDotPathsBringNothing) {
    const Path picture = Path::parseFile("profil/42/profil.jpg");
    const UploadResult r = upload(picture, "jpeg");
    ASSERT_TRUE(r.success) << r.error;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "files" / "profil" / "42" / "profil.jpg"));
    EXPECT_EQ(download(r.url), bytesOf("jpeg"));
    EXPECT_EQ(urlOf(picture), r.url);
    const std::string token = r.url.substr(r.url.find("?token=") + 7);
    // The token is the valid one for this picture, so only the shape of the path can cause the
    // refusal. The first form would even lead to the same file if ".." were resolved.
    for (const std::string& u : {"hbstore://profil/42/../42/profil.jpg?token=" + token,
                                 "hbstore://profil/42/.profil.jpg?token=" + token,
                                 "hbstore://profil/42/profil.jpg.?token=" + token}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(download(u), std::nullopt);
    }
}

TEST_F(FileStoreTest, AFullDiskAnswersAFailureAndKeepsTheFileBefore) {
    const Path picture = Path::parseFile("profil/42/fej.jpg");
    const std::string url = upload(picture, "first").url;
    backend->setStoreFull(true);
    const UploadResult r = upload(picture, "second");
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.url.empty());
    EXPECT_FALSE(r.error.empty());
    // Unlike the offline state, a full store still answers lookups and downloads; only the upload
    // fails.
    EXPECT_EQ(urlOf(picture), url) << "no new URL for a file not stored";
    EXPECT_EQ(download(url), bytesOf("first"));
    EXPECT_FALSE(upload(Path::parseFile("profil/43/fej.jpg"), "x").success);
    EXPECT_EQ(urlOf(Path::parseFile("profil/43/fej.jpg")), std::nullopt);
}

// Writes past `bytes` fail as on a full disk (EFBIG, the signal ignored) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // By default SIGXFSZ ends the process, so it has to be ignored before the limit is
        // lowered; an oversized write then returns an error.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(FileStoreTest, AWriteThatRunsOutOfRoomLeavesTheFileAndItsUrlsAsTheyWere) {
    const Path picture = Path::parseFile("profil/42/img_3.jpg");
    const std::string url = upload(picture, "first").url;
    ASSERT_FALSE(url.empty());
    UploadResult r;
    {
        // The upload of 1 MiB passes the 256 KiB limit partway through. The limit covers the whole
        // process, so the block ends before the checks.
        const FileSizeLimit limit(256 * 1024);
        r = upload(picture, std::string(1024 * 1024, 'x'));
    }
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(download(url), bytesOf("first"));
    EXPECT_EQ(urlOf(picture), url) << "no URL of the failed upload is handed out";
    // "first" is 5 bytes, so this size rules out both a truncated and a partly overwritten file.
    EXPECT_EQ(std::filesystem::file_size(folder / "files" / "profil" / "42" / "img_3.jpg"), 5u);
    // Nothing is left aside in the folder.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "files" / "profil" / "42")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileStoreTest, HeldFileAnswersComeWhenReleased) {
    backend->holdAnswers(true);
    std::string url;
    files().upload(kPicture, bytesOf("held"), [&](const UploadResult& r) { url = r.url; });
    std::optional<std::string> latest;
    files().downloadUrl(kPicture, [&](std::optional<std::string> u) { latest = std::move(u); });
    ASSERT_EQ(backend->held().size(), 2u);
    EXPECT_EQ(backend->held()[0].what, "files upload lovak/42/kep_1");
    EXPECT_EQ(backend->held()[1].what, "files downloadUrl lovak/42/kep_1");
    // Passing time does not free a held answer; only a release does.
    loop.advance(clock, 3.0);
    EXPECT_TRUE(url.empty());
    // Index 1 is the lookup, answered here ahead of the upload that was started before it. It
    // already carries the new URL, so holding delays the answers and not the storing.
    backend->release(1);
    loop.runDue();
    ASSERT_TRUE(latest);
    EXPECT_TRUE(url.empty());
    backend->releaseAll();
    loop.runDue();
    EXPECT_EQ(url, *latest);
}

}  // namespace
