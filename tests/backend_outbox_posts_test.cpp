// The form posts kept in the outbox where no web site is set, and the setting
// that decides it: the fields come back in order and byte for byte, e-mails and
// posts share one numbering, and only a siteUrl that settings.json names sends
// posts off the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.hpp"
#include "platform/backend/embedded/outbox.hpp"
#include "platform/backend/embedded/outbox_form_poster.hpp"
#include "platform/loop/loop.hpp"
#include "tests/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb;
using backend::embedded::Outbox;
using backend::embedded::OutboxFormPoster;

TEST(KeptPosts, FieldsComeBackInOrderWhateverTheyHoldAndShareTheMailsNumbering) {
    const hb::testing::ScratchFolder folder("hb-outbox-posts");
    Outbox outbox(folder.path / "outbox");
    // Values that would break a careless encoding: an empty one, the separators & = %, a line
    // break followed by something like a header, a long text, and one name used twice. Both "same"
    // fields must survive in order, so the fields cannot be kept in a map keyed by name.
    const device::FormFields hostile{{"megszolitas", ""},
                                     {"lo_nev", "Villám & Szellő = 100% 🐎\r\nBcc: x@y.z"},
                                     {"uzenet", std::string(10000, 'a') + "/.#$[]"},
                                     {"email_to", "anna+offers@buyer.test"},
                                     {"same", "1"},
                                     {"same", "2"}};
    // Mails and posts alternate to show the shared counter: mail 1, post 2, mail 3, post 4. Each
    // listing then returns only its own kind.
    outbox.send("anna@buyer.test", "Verify", "body");
    outbox.keepFormPost("/air/sendem_e_ajanlat.php", hostile);
    outbox.send("bela@buyer.test", "Reset", "body");
    outbox.keepFormPost("/air/sendem_e_ajanlat_admin.php\r\nX: y", {{"a", "b"}});

    const auto posts = outbox.formPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].file.filename(), "000002.post");
    EXPECT_EQ(posts[0].path, "/air/sendem_e_ajanlat.php");
    EXPECT_EQ(posts[0].fields, hostile);
    EXPECT_EQ(posts[1].file.filename(), "000004.post");
    // The carriage return and the line feed each become a space, hence the two spaces before "X:".
    EXPECT_EQ(posts[1].path, "/air/sendem_e_ajanlat_admin.php  X: y") << "the request line stays one line";
    const auto mails = outbox.list();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].file.filename(), "000001.eml");
    EXPECT_EQ(mails[1].file.filename(), "000003.eml");
    // Masking with `all` leaves the nine access bits, which must be exactly read and write for the
    // owner.
    EXPECT_EQ(fs::status(posts[0].file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "a post carries a buyer's address: the user's alone";
}

TEST(KeptPosts, ThePosterKeepsThePathOfTheUrlAndAnswersLaterWithoutFakingTheSitesVerdict) {
    struct Case {
        const char* url;
        const char* path;
    };
    const Case cases[] = {{"https://www.example-stud.hu/air/x.php", "/air/x.php"},
                          {"http://127.0.0.1:8080/air/x.php?token=1#f", "/air/x.php"},
                          {"https://host", "/"},
                          {"/air/x.php", "/air/x.php"}};
    // The path runs from the first slash after the host up to a query or fragment. The port goes
    // with the host, a URL without a path gives "/", and a bare path is returned as it is.
    for (const Case& c : cases) EXPECT_EQ(OutboxFormPoster::pathOf(c.url), c.path) << c.url;

    const hb::testing::ScratchFolder folder("hb-outbox-poster");
    loop::ManualClock clock;
    loop::Loop loop(clock);
    // Stands in for the real network. A form post reaching it would mean the poster passed the
    // post on and did not keep it, so that fails the test.
    struct NoGets : device::HttpClient {
        void postForm(const std::string&, const device::FormFields&, Handler) override { ADD_FAILURE(); }
        void get(const std::string&, Handler) override {}
    } network;
    OutboxFormPoster poster(loop, folder.path / "outbox", network);
    bool answered = false;
    device::HttpResult result;
    poster.postForm("https://www.example-stud.hu/air/x.php", {{"a", "1"}}, [&](const device::HttpResult& r) {
        answered = true;
        result = r;
    });
    EXPECT_FALSE(answered) << "answered on a later turn, as a request would be";
    loop.settle();
    ASSERT_TRUE(answered);
    // `ok` says only that the post was kept. The body stays empty because no site has replied, and
    // callers must not read a verdict into it.
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.body.empty());
    // A second Outbox on the same folder finds the post, so it was written to disk and not just
    // remembered by the poster.
    EXPECT_EQ(Outbox(folder.path / "outbox").formPosts().size(), 1u);

    // An outbox that cannot be written answers the failure.
    std::ofstream(folder.path / "blocked") << "a file where the folder should be";
    OutboxFormPoster blocked(loop, folder.path / "blocked", network);
    // Cleared because the first post left it true, which would hide an answer that never came.
    answered = false;
    blocked.postForm("https://h/air/x.php", {{"a", "1"}}, [&](const device::HttpResult& r) {
        answered = true;
        result = r;
    });
    loop.settle();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(SiteSetting, OnlyASiteThatSettingsJsonNamesSendsPostsOffTheMachine) {
    struct Case {
        const char* file;  // nullptr: no settings.json
        bool set;
        const char* site;
    };
    // The table below keeps pointers into this object's string, so it must outlive the table and
    // stay unchanged.
    const app::Settings defaults;
    // An empty text or a value of the wrong type counts as not set and leaves the default site in
    // place; it does not make loading fail.
    const Case cases[] = {
        {nullptr, false, defaults.siteUrl.c_str()},
        {R"({})", false, defaults.siteUrl.c_str()},
        {R"({"siteUrl": ""})", false, defaults.siteUrl.c_str()},
        {R"({"siteUrl": 42})", false, defaults.siteUrl.c_str()},
        {R"({"siteUrl": "https://www.stud.test"})", true, "https://www.stud.test"},
        // The placeholder named on purpose counts as set.
        {R"({"siteUrl": "https://www.example-stud.hu"})", true, "https://www.example-stud.hu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // A new folder for each case, so that no settings.json from the case before is read where
        // none is meant to exist.
        const hb::testing::ScratchFolder folder("hb-site-setting");
        if (c.file) std::ofstream(folder.path / "settings.json") << c.file;
        app::Settings s;
        // Loading also succeeds with no file at all, so success does not mean that a site was
        // named; `siteUrlSet` tells that.
        EXPECT_TRUE(s.loadFrom(folder.path));
        EXPECT_EQ(s.siteUrlSet, c.set);
        EXPECT_EQ(s.siteUrl, c.site);
    }
}

}  // namespace
