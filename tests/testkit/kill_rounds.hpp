#pragma once
// Rounds of a child process killed with SIGKILL at a random moment: the child
// runs the application, says where its data lies and works until it is
// killed; the parent then looks at what it left and removes it.
//
// HB_KILL_ROUNDS sets the number of rounds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace hb::testkit {

// HB_KILL_ROUNDS, or `byDefault` when it is no positive number.
inline int killRoundsWanted(int byDefault) {
    const char* text = std::getenv("HB_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : byDefault;
}

struct KillRounds {
    const char* who;  // the child as the failures name it: "writer", "uploader"
    // Writes its data folder and a newline to `ready`, then works until
    // killed; it never returns.
    void (*work)(int ready);
    int fewestMs, mostMs;  // the kill comes so long after the child named its folder
    int rounds;
};

// Each round's child killed, then `examine` given the data folder it left;
// each fault it returns fails the round. A round whose child could not be
// started or named no folder ends the rounds with a fatal failure.
inline void killInRounds(const KillRounds& k,
                         const std::function<std::vector<std::string>(const std::filesystem::path& folder)>& examine) {
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> delayMs(k.fewestMs, k.mostMs);
    for (int round = 0; round < k.rounds; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            k.work(pipe[1]);
            ::_exit(3);
        }
        ::close(pipe[1]);
        std::string folder;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n') folder += c;
        ::close(pipe[0]);
        const int delay = delayMs(random);
        if (!folder.empty()) ::usleep(static_cast<useconds_t>(delay) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_FALSE(folder.empty()) << "round " << round << ": the " << k.who << " did not start";
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the " << k.who << " ended before the kill";
        for (const std::string& fault : examine(folder))
            ADD_FAILURE() << "round " << round << ", killed after " << delay << " ms: " << fault;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

}  // namespace hb::testkit
