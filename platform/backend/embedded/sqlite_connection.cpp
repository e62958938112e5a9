/*
 * Runs SQL on one SQLite connection, either directly through exec or through statements that are
 * prepared, bound, stepped and read by column. Statements from prepared() stay in the connection's
 * cache and are only lent out; the end of a loan resets them for the next use. Statements hold the
 * connection's raw handle, so they must be gone before it closes. A write transaction brackets
 * such calls and rolls them back unless its commit succeeded.
 */
#include "platform/backend/embedded/sqlite_connection.hpp"

#include <sqlite3.h>

namespace hb::backend::embedded {

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff gives 5, SQLITE_BUSY.
bool SqliteError::busy() const { return (code_ & 0xff) == SQLITE_BUSY; }
bool SqliteError::damaged() const { return (code_ & 0xff) == SQLITE_NOTADB || (code_ & 0xff) == SQLITE_CORRUPT; }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail("prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::fail(const char* what) const {
    throw SqliteError(std::string("database ") + what + " failed: " + sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go
    // before the statement is stepped.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(stmt_, index, number) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double number) {
    if (sqlite3_bind_double(stmt_, index, number) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bindBlob(int index, const std::vector<std::uint8_t>& bytes) {
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail("bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail("step");
}

void Statement::run() {
    while (step()) {
    }
    // This rewinds the statement but keeps its bindings, unlike reset(); a second run uses the
    // same values unless they are bound anew.
    sqlite3_reset(stmt_);
}

void Statement::reset() {
    // The result is ignored because it only repeats the error of the last step, which step() has
    // already thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
int Statement::type(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after the text, since fetching a number as text converts it and the length must be
    // that of the converted form.
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::vector<std::uint8_t> Statement::blob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    // SQLite gives a null pointer for an empty blob as well as for NULL, so both come back empty;
    // isNull tells them apart.
    return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

Connection::Connection(const std::filesystem::path& file, Access access) {
    // One connection is used by one thread only, so SQLite's own locking is not needed.
    const int rc = sqlite3_open_v2(
        file.c_str(), &db_,
        (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is null when SQLite had no memory for it; otherwise it exists even after a
        // failed open and holds the message. It must be closed here, as the destructor does not
        // run when the constructor throws.
        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("cannot open the database " + file.string() + ": " + why, rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    writesOnClose(false);
}

Connection::~Connection() {
    cache_.clear();  // statements must be finalised before the connection closes
    sqlite3_close(db_);
}

void Connection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free below, because the message belongs to SQLite's allocator.
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError("database statement failed: " + why, sqlite3_extended_errcode(db_));
    }
}

std::vector<std::string> Connection::texts(const char* sql) {
    Statement statement(db_, sql);
    std::vector<std::string> out;
    while (statement.step()) out.push_back(statement.text(0));
    return out;
}

std::string Connection::firstText(const char* sql) {
    Statement statement(db_, sql);
    return statement.step() ? statement.text(0) : std::string();
}

bool Connection::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void Connection::writesOnClose(bool allowed) {
    // The SQLite option switches the checkpoint off, hence the inverted value.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, allowed ? 0 : 1, nullptr);
}

StatementUse Connection::prepared(const char* sql) {
    auto it = cache_.find(sql);
    // The cache holds statements by pointer, so one on loan stays where it is when later entries
    // are added.
    if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return StatementUse(*it->second);
}

int Connection::changes() const { return sqlite3_changes(db_); }

WriteTransaction::WriteTransaction(Connection& connection) : connection_(connection) {
    connection_.exec("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    if (!open_) return;
    try {
        connection_.exec("ROLLBACK");
    } catch (...) {
        // A failed statement may already have ended the transaction.
    }
}

void WriteTransaction::commit() {
    // If COMMIT throws, for instance because the database is busy, open_ stays true and the
    // destructor still rolls back.
    connection_.exec("COMMIT");
    open_ = false;
}

}  // namespace hb::backend::embedded
