#pragma once
// A thin owner of one SQLite connection and its prepared statements. Values only
// ever travel as bound parameters. Every failure throws BackendError.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/database.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace hb::backend::embedded {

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

class Connection {
public:
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql);
    // The prepared statement for `sql`, kept for reuse. `sql` must be a string
    // literal: its address is the cache key. One loan of a statement at a time.
    StatementUse prepared(const char* sql);
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<Statement>> cache_;
};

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
