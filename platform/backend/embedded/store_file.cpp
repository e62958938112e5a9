#include "platform/backend/embedded/store_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/backend/embedded/account_store.hpp"
#include "platform/backend/embedded/blob_store.hpp"
#include "platform/backend/embedded/secrets.hpp"
#include "platform/backend/embedded/tree_store.hpp"
#include "platform/device/private_files.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::backend::embedded {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "backend.sqlite";
constexpr const char* kMarkPrefix = "backend.sqlite.open-";
constexpr const char* kSchemaVersion = "1";
constexpr char kSqliteHeader[16] = "SQLite format 3";  // with its closing zero byte

BackendError unusable(const fs::path& file, const std::string& why) {
    return BackendError("the data store " + utf8::printable(file.string()) + " cannot be used: " + why +
                        ". It was left as it is.");
}

std::string systemError() { return std::strerror(errno); }

// A file of ours (WAL and shared-memory files included) that an older build
// left readable by others.
void makeUsersOnly(const fs::path& path, mode_t mode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), mode);
}

void removeDraft(const fs::path& draft) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(draft.string() + suffix), ec);
}

void makeNewStore(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (!device::files::makePrivateFolder(folder))
        throw BackendError("cannot make the data folder " + utf8::printable(folder.string()) + ": " + systemError());
    // The draft names its maker, so that a later open can tell a draft left by a killed process.
    const fs::path draft =
        folder / (std::string(kFileName) + ".new-" + std::to_string(::getpid()) + "-" + randomHex(8));
    if (!device::files::createExclusive(draft, 0600))
        throw BackendError("cannot make a new data store in " + utf8::printable(folder.string()) + ": " + systemError());
    try {
        {
            Connection connection(draft);
            connection.exec("PRAGMA journal_mode=WAL");
            connection.exec("PRAGMA synchronous=FULL");
            WriteTransaction tx(connection);
            TreeStore::createSchema(connection);
            AccountStore::createSchema(connection);
            BlobStore::createSchema(connection);
            connection.exec((std::string("PRAGMA user_version = ") + kSchemaVersion).c_str());
            tx.commit();
            connection.writesOnClose(true);  // the checkpoint at closing leaves the file whole on its own
        }
        if (!device::files::syncFile(draft))
            throw BackendError("cannot write a new data store in " + utf8::printable(folder.string()));
        std::error_code ec;
        fs::create_hard_link(draft, file, ec);  // another process's store may have come first: it stays
        if (ec && ec != std::errc::file_exists)
            throw BackendError("cannot put the new data store in place in " + utf8::printable(folder.string()) +
                               ": " + ec.message());
    } catch (...) {
        removeDraft(draft);
        throw;
    }
    removeDraft(draft);
    device::files::syncFolder(folder);
}

// Takes away the drafts (and their journals) of new stores whose maker is
// gone: killed while it made the store. A draft of a running process stays.
void removeDeadDrafts(const fs::path& folder) {
    const std::string prefix = std::string(kFileName) + ".new-";
    std::error_code ec;
    std::vector<fs::path> dead;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // <pid>-<8 hex digits>, then a journal's suffix or nothing; an older
        // build's draft named no maker.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        pid_t maker = 0;
        const bool named = dash != std::string::npos && dash > 0 && dash <= 9 &&
                           rest.find_first_not_of("0123456789") == dash && rest.size() >= dash + 9 &&
                           rest.find_first_not_of("0123456789abcdef", dash + 1) >= dash + 9;
        if (named) maker = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        if (maker > 0 && (::kill(maker, 0) == 0 || errno == EPERM)) continue;
        dead.push_back(entry.path());
    }
    for (const fs::path& draft : dead) fs::remove(draft, ec);
}

// Only a missing file (not one that cannot be examined) makes a new store.
bool missing(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() == fs::file_type::not_found;
}

// What SQLite says of a file it cannot read, as a reason.
std::string unreadable(const SqliteError& e) {
    return e.damaged() ? std::string("SQLite finds it damaged or no database (") + e.what() + ")"
                       : std::string("SQLite cannot read it (") + e.what() + ")";
}

// Refuses an existing file that cannot be a sound store, before SQLite opens it
// (`forWriting`: a file without its owner's write right too).
void refuseUnusableFile(const fs::path& file, bool forWriting) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw unusable(file, "the file cannot be examined (" + systemError() + ")");
    if (S_ISDIR(st.st_mode)) throw unusable(file, "a folder stands where the database file belongs");
    if (!S_ISREG(st.st_mode)) throw unusable(file, "it is no regular file");
    if (st.st_size == 0)
        throw unusable(file, "the file is empty (a new store is made only where no file is at all)");
    if (forWriting && (st.st_mode & S_IWUSR) == 0) throw unusable(file, "the file is read-only");
    unsigned char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof kSqliteHeader) ||
        std::memcmp(header, kSqliteHeader, sizeof kSqliteHeader) != 0)
        throw unusable(file, "the file is no SQLite database (it does not start with SQLite's header)");
    // The page count of the header holds when its change counter matches; a
    // journal still holding pages may yet complete the file, and the quick
    // check after an unclean end reads it then.
    auto number = [&](int at, int bytes) {
        std::uint64_t n = 0;
        for (int i = 0; i < bytes; ++i) n = n << 8 | header[at + i];
        return n;
    };
    std::error_code ec;
    const auto journal = fs::file_size(file.string() + "-wal", ec);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) || (!ec && journal > 0)) return;
    const std::uint64_t pageSize = number(16, 2) == 1 ? 65536 : number(16, 2), pages = number(28, 4);
    if (pages > 0 && number(24, 4) == number(92, 4) && static_cast<std::uint64_t>(st.st_size) < pages * pageSize)
        throw unusable(file, "the file is cut short (" + std::to_string(st.st_size) + " of its " +
                                 std::to_string(pages * pageSize) + " bytes)");
}

// The marks beside `file` that no process holds: each was left by a process
// that ended with the store open.
std::vector<fs::path> marksLeftOpen(const fs::path& file) {
    std::vector<fs::path> left;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        if (!entry.path().filename().string().starts_with(kMarkPrefix)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) left.push_back(entry.path());
        ::close(fd);
    }
    return left;
}

// This process's mark, locked before it shows under its name, so another
// process never takes it for one left open.
RunMark takeMark(const fs::path& file) {
    const std::string name = std::string(kMarkPrefix) + randomHex(8);
    const fs::path draft = file.parent_path() / ("." + name), mark = file.parent_path() / name;
    const int fd = ::open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw BackendError("cannot mark the data store " + utf8::printable(file.string()) + " in use: " + systemError());
    if (::flock(fd, LOCK_EX) != 0 || ::rename(draft.c_str(), mark.c_str()) != 0) {
        const std::string why = systemError();
        ::close(fd);
        ::unlink(draft.c_str());
        throw BackendError("cannot mark the data store " + utf8::printable(file.string()) + " in use: " + why);
    }
    return RunMark(mark, fd);
}

// What keeps the content from being used, by `checkSql` (quick or full, or
// none) and the schema version; empty when sound.
std::vector<std::string> contentProblems(Connection& connection, const char* checkSql) {
    std::vector<std::string> problems;
    const std::string version = connection.firstText("PRAGMA user_version");
    if (checkSql)
        for (const std::string& row : connection.texts(checkSql))
            if (row != "ok") problems.push_back("SQLite's check finds it damaged: " + utf8::printable(row, 200));
    if (!problems.empty()) return problems;
    if (version == "0") problems.push_back("the file holds no data store of this application");
    else if (version != kSchemaVersion)
        problems.push_back("it was written by another version of the application (schema " +
                           utf8::printable(version, 20) + ")");
    return problems;
}

// The journal files that SQLite makes beside a file it opens.
struct SideFiles {
    explicit SideFiles(const fs::path& file) : wal(file.string() + "-wal"), shm(file.string() + "-shm") {}
    fs::path wal, shm;
    bool walThere = fs::exists(wal), shmThere = fs::exists(shm);

    // Takes away the ones that were not there before, once the connection is closed.
    void removeNewOnes() const {
        std::error_code ec;
        if (!walThere && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
        if (!shmThere) fs::remove(shm, ec);
    }
};

// Checks a connection on an existing file, reading every page when `wholly`;
// throws (naming the file) unless it is sound.
void requireSound(Connection& connection, const fs::path& file, bool wholly) {
    if (connection.readOnly()) throw unusable(file, "the file cannot be written");
    std::vector<std::string> problems;
    try {
        problems = waitingOutLocks(
            [&] { return contentProblems(connection, wholly ? "PRAGMA quick_check(1)" : nullptr); });
    } catch (const SqliteError& e) {
        if (e.busy()) throw;  // another process holds it too long: no damage
        throw unusable(file, unreadable(e));
    }
    if (!problems.empty()) throw unusable(file, problems.front());
}

}  // namespace

RunMark::RunMark(RunMark&& other) noexcept : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {}

RunMark::~RunMark() {
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    ::close(fd_);
}

OpenedStore openStore(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    if (missing(file)) makeNewStore(file);
    refuseUnusableFile(file, true);
    const SideFiles sideFiles(file);
    const std::vector<fs::path> leftOpen = marksLeftOpen(file);
    auto connection = std::make_unique<Connection>(file);
    try {
        requireSound(*connection, file, !leftOpen.empty());
    } catch (...) {
        connection.reset();
        sideFiles.removeNewOnes();
        throw;
    }
    // Setting a mode that is already set would still take a lock SQLite does not wait for.
    waitingOutLocks([&] {
        if (connection->firstText("PRAGMA journal_mode") != "wal") connection->exec("PRAGMA journal_mode=WAL");
    });
    connection->exec("PRAGMA synchronous=FULL");
    connection->exec("PRAGMA foreign_keys=ON");
    connection->writesOnClose(true);
    removeDeadDrafts(folder);
    makeUsersOnly(folder, 0700);
    for (const fs::path& f : {file, sideFiles.wal, sideFiles.shm}) makeUsersOnly(f, 0600);
    RunMark mark = takeMark(file);
    std::error_code ec;
    for (const fs::path& old : leftOpen) fs::remove(old, ec);
    return {std::move(mark), std::move(connection)};
}

StoreCheck checkStoreIn(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    StoreCheck check;
    try {
        if (missing(file)) throw BackendError("there is no database file " + utf8::printable(file.string()));
        refuseUnusableFile(file, false);
        Connection connection(file, Connection::Access::ReadOnly);
        check.problems = waitingOutLocks([&] { return contentProblems(connection, "PRAGMA integrity_check(100)"); });
    } catch (const SqliteError& e) {
        check.problems = {unreadable(e)};
    } catch (const BackendError& e) {
        check.problems = {e.what()};
    }
    check.sound = check.problems.empty();
    return check;
}

}  // namespace hb::backend::embedded
