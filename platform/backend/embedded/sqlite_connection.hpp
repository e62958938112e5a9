#pragma once
// A thin owner of one SQLite connection and its prepared statements. Values only
// ever travel as bound parameters. Every failure throws SqliteError, a
// BackendError that keeps SQLite's result code.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backend/database.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace hb::backend::embedded {

class SqliteError : public BackendError {
public:
    SqliteError(const std::string& what, int code) : BackendError(what), code_(code) {}
    int code() const { return code_; }  // extended result code
    // Another connection holds the lock this one needs (SQLITE_BUSY of any kind).
    bool busy() const;
    // The file is no database or its pages are damaged (SQLITE_NOTADB, SQLITE_CORRUPT).
    bool damaged() const;

private:
    int code_;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binding indexes start at 1, as in SQLite.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, double number);
    Statement& bindBlob(int index, const std::vector<std::uint8_t>& bytes);

    // True while a row is ready; false once the statement is done.
    bool step();
    // Runs a statement that yields no rows and readies it for the next use.
    void run();
    // Clears bindings and the cursor; done when a loan ends.
    void reset();

    bool isNull(int column) const;
    int type(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::vector<std::uint8_t> blob(int column) const;

private:
    [[noreturn]] void fail(const char* what) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A prepared statement on loan: reset when the loan ends, so that no half-read
// query keeps an old snapshot of the file open.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : statement_(&statement) {}
    StatementUse(StatementUse&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    StatementUse& operator=(StatementUse&&) = delete;
    ~StatementUse() {
        if (statement_) statement_->reset();
    }
    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }

private:
    Statement* statement_;
};

// Opens an existing database file; never creates one. Closing it leaves the
// file as it is (no checkpoint) until writesOnClose(true), so that a file
// that failed its checks is not touched even then.
class Connection {
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit Connection(const std::filesystem::path& file, Access access = Access::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // How long a statement waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 10000;

    void exec(const char* sql);
    // The first column of each row of `sql` as text.
    std::vector<std::string> texts(const char* sql);
    // The first of them ("" when there is no row).
    std::string firstText(const char* sql);
    bool readOnly() const;
    void writesOnClose(bool allowed);
    // The prepared statement for `sql`, kept for reuse. `sql` must be a string
    // literal: its address is the cache key. One loan of a statement at a time.
    StatementUse prepared(const char* sql);
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<Statement>> cache_;
};

// Runs `work` again while another connection holds a lock it needs, up to the
// busy timeout: for the steps SQLite takes without its busy handler (changing
// the journal mode, reading a file another process is just setting up).
template <class Work>
auto waitingOutLocks(Work work) -> decltype(work()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Connection::kBusyTimeoutMs);
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(2 * pause, std::chrono::milliseconds(50))) {
        try {
            return work();
        } catch (const SqliteError& e) {
            if (!e.busy() || std::chrono::steady_clock::now() + pause > deadline) throw;
        }
        std::this_thread::sleep_for(pause);
    }
}

// BEGIN IMMEDIATE: takes the write lock at once (waiting out other writers up to the
// busy timeout), so a read-then-write inside it can never interleave with another
// connection's. Rolls back unless commit() was called.
class WriteTransaction {
public:
    explicit WriteTransaction(Connection& connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace hb::backend::embedded
