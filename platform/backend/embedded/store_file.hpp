#pragma once
// The database file of a data folder: how it comes to be and when it is used.
//
// A new store is made whole under a name of its own beside the final one
// (schema, WAL journal, user-only mode 0600) and then linked into place, so
// the file is either missing or a complete store, never half made; of many
// processes starting at once on a new folder, the first link wins and the
// others open it. Only a missing file makes a new store.
//
// An existing file is used only when it is sound: a regular file with its
// owner's write right, as long as its header says (not cut short), that holds
// this application's store (SQLite's header, the schema version written here).
// These checks read the first page only. SQLite's quick check, which reads
// every page, runs only after an unclean end: each process that has the store
// open holds a mark beside it (backend.sqlite.open-<random>, locked while it
// is open, taken away when the store is closed), and a mark whose lock nobody
// holds was left by a process that ended without closing it (a kill, a crash,
// a power cut). `backend-console check` runs the full check at any time.
// Anything else (an empty, cut or foreign file, a folder, damaged pages after
// an unclean end, a read-only file) throws BackendError naming the file and
// what is wrong, and the folder is left exactly as it was: nothing is written
// to the file or put in its place, and journal files SQLite made beside it
// while looking are taken away again.
//
// A sound store runs with the WAL journal and full synchronous commits (a
// commit that returned survives a power cut); an older build's store that
// others could read becomes the user's alone (folder 0700, files 0600).
#include <filesystem>
#include <memory>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/backend/embedded/sqlite_connection.hpp"

namespace hb::backend::embedded {

// The mark of a store in use (see the top), held from a sound open to the close.
class RunMark {
public:
    RunMark() = default;
    RunMark(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    RunMark(RunMark&& other) noexcept;
    RunMark& operator=(RunMark&&) = delete;
    RunMark(const RunMark&) = delete;
    ~RunMark();

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

struct OpenedStore {
    RunMark mark;  // taken away after the connection has closed
    std::unique_ptr<Connection> connection;
};

// A connection on <folder>/backend.sqlite, ready for use, and its mark; the
// folder and the store are made first where the file is missing.
OpenedStore openStore(const std::filesystem::path& folder);

// SQLite's full integrity check of <folder>/backend.sqlite, through a
// connection that cannot write; a file that cannot be opened is its problem.
StoreCheck checkStoreIn(const std::filesystem::path& folder);

}  // namespace hb::backend::embedded
