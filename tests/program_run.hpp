#pragma once
// Runs one of the built programs as a user would from a shell: its own
// arguments (bytes as given, no shell in between), optional standard input
// and extra environment, and what it printed and how it ended.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/testkit/temp_folder.hpp"

extern char** environ;

namespace hb::testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not end by itself
    std::string out, err;
};

// A fresh folder for one test, removed afterwards.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& stem) : path(testkit::uniqueTempFolder(stem)) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

inline std::string wholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input = {}, const std::vector<std::string>& extraEnvironment = {}) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("hb-program-run");
    const fs::path in = scratch.path / "in", out = scratch.path / "out", err = scratch.path / "err";
    std::ofstream(in, std::ios::binary) << input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = wholeFile(out);
    run.err = wholeFile(err);
    return run;
}

}  // namespace hb::testing
