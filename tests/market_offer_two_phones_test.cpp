// Two phones on one back end: two processes, each the application with its
// own device folder, sending offers for one horse into one shared back-end
// folder at the same time. What one writes the other's next transaction sees,
// so every offer gets numbers of its own: no number twice, none skipped, no
// record written over.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb;
using namespace hb::testkit::offers;
using hb::backend::Json;
using hb::backend::Path;

constexpr int kOffersEach = 20;

// A phone: signs its buyer in, waits for the start signal, then sends its offers.
[[noreturn]] void phone(const fs::path& backendFolder, const std::string& email, int ready, int go) {
    int code = 0;
    try {
        testkit::Harness h({.backendFolder = backendFolder});
        signedInBuyer(h, {}, email);
        char c = 'r';
        if (::write(ready, &c, 1) != 1 || ::read(go, &c, 1) != 1) ::_exit(4);
        for (int i = 1; i <= kOffersEach; ++i) {
            openOfferWindow(h);
            enterAmount(h, std::to_string(1000 + i));
            tickTerms(h);
            tapSend(h);
            h.advance(2.0);
            if (windowOpen(h)) code = 5;  // a send that did not go
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "phone %s: %s\n", email.c_str(), e.what());
        code = 3;
    }
    ::_exit(code);
}

std::int64_t idnAt(backend::EmbeddedBackend& b, const std::string& path) {
    const auto record = b.readNow(Path::parse(path));
    return record ? backend::counterIdn(*record).value_or(-1) : 0;
}

TEST(TwoPhones, OffersSentAtOnceFromTwoProcessesGetNumbersOfTheirOwn) {
    const hb::testing::ScratchFolder shared("hb-two-phones");
    const fs::path backendFolder = shared.path / "backend";
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const std::string emails[] = {"anna@buyer.test", "bela@buyer.test"};
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) phone(backendFolder, emails[i], ready[1], go[0]);
    }
    char c;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(::read(ready[0], &c, 1), 1) << "a phone did not sign in";
    const char start[2] = {'g', 'g'};
    ASSERT_EQ(::write(go[1], start, 2), 2);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    // A third process reads what the two wrote.
    loop::ManualClock clock;
    loop::Loop loop(clock);
    backend::EmbeddedBackend b(loop, backendFolder);
    const int total = 2 * kOffersEach;
    EXPECT_EQ(idnAt(b, "ids/ajanlat_id"), total);
    EXPECT_EQ(idnAt(b, "ids/lo_id_ajanlat_id/7"), total);
    std::set<double> globals, amounts;
    std::set<std::string> buyers;
    for (int n = 1; n <= total; ++n) {
        const auto offer = b.readNow(Path::parse("elado_ajanlat") / n);
        ASSERT_TRUE(offer.has_value()) << "offer " << n << " has no record";
        EXPECT_EQ((*offer)["idn"], n);
        amounts.insert((*offer)["osszeg_ajanlott"].get<double>());
        const auto entry = b.readNow(Path::parse("elado_ajanlat_lo_id/7") / n);
        ASSERT_TRUE(entry.has_value()) << "the horse's entry " << n << " is missing";
        globals.insert((*entry)["idn_global"].get<double>());
    }
    EXPECT_EQ(globals.size(), static_cast<std::size_t>(total)) << "an offer listed twice for the horse";
    EXPECT_EQ(amounts.size(), static_cast<std::size_t>(kOffersEach)) << "each amount sent once by each phone";
    for (const std::string& email : emails) {
        const auto account = b.findAccount(email);
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(idnAt(b, "users/" + account->uid + "/ajanlatom_id"), kOffersEach);
        for (int m = 1; m <= kOffersEach; ++m) {
            const auto entry = b.readNow(Path::parse("users") / account->uid / "ajanlataim" / m);
            ASSERT_TRUE(entry.has_value());
            const auto offer = b.readNow(Path::parse("elado_ajanlat") / (*entry)["idn_global"].get<std::int64_t>());
            ASSERT_TRUE(offer.has_value());
            buyers.insert((*offer)["user_nev"].get<std::string>() + "/" + account->uid);
        }
    }
    EXPECT_EQ(buyers.size(), 2u) << "each buyer's entries name that buyer's offers";
}

}  // namespace
