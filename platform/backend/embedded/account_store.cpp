/*
 * Keeps accounts, sign-in tokens and mailed codes as rows of three SQLite tables, which
 * createSchema must have made before the other statements run. Tokens and codes arrive here
 * already digested and passwords already hashed, so the plain secrets stay with the caller.
 * Account creation needs a check and an insert to hold together and so opens a write transaction;
 * the other writes are single statements.
 */
#include "platform/backend/embedded/account_store.hpp"

#include <ctime>

namespace hb::backend::embedded {

AccountStore::AccountStore(Connection& connection) : db_(connection) {}

// IF NOT EXISTS lets this run again on a store that has the tables. For the same reason a column
// added here does not reach a table that already exists.
void AccountStore::createSchema(Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uid TEXT PRIMARY KEY NOT NULL,"
        " email TEXT NOT NULL UNIQUE,"
        " password_hash TEXT NOT NULL,"
        " display_name TEXT NOT NULL DEFAULT '',"
        " verified INTEGER NOT NULL DEFAULT 0)");
    connection.exec(
        "CREATE TABLE IF NOT EXISTS sign_in_tokens ("
        " digest BLOB PRIMARY KEY NOT NULL,"
        " uid TEXT NOT NULL REFERENCES accounts(uid))");
    // Lookups by digest use the primary key; this index serves removeTokensOf, which deletes by
    // uid.
    connection.exec("CREATE INDEX IF NOT EXISTS sign_in_tokens_uid ON sign_in_tokens(uid)");
    connection.exec(
        "CREATE TABLE IF NOT EXISTS mail_codes ("
        " digest BLOB PRIMARY KEY NOT NULL,"
        " uid TEXT NOT NULL REFERENCES accounts(uid),"
        " purpose TEXT NOT NULL,"
        " issued INTEGER NOT NULL)");
}

// Columns are read by position, so the statement must select uid, email, password_hash,
// display_name, verified in that order and take the key as ?1. Both keys in use are unique
// columns, so one step is enough.
std::optional<Account> AccountStore::one(const char* sql, const std::string& key) {
    auto q = db_.prepared(sql);
    q->bind(1, key);
    if (!q->step()) return std::nullopt;
    Account a;
    a.uid = q->text(0);
    a.email = q->text(1);
    a.passwordHash = q->text(2);
    a.displayName = q->text(3);
    a.verified = q->integer(4) != 0;
    return a;
}

std::optional<Account> AccountStore::byEmail(const std::string& email) {
    return one("SELECT uid, email, password_hash, display_name, verified FROM accounts WHERE email = ?1", email);
}

std::optional<Account> AccountStore::byUid(const std::string& uid) {
    return one("SELECT uid, email, password_hash, display_name, verified FROM accounts WHERE uid = ?1", uid);
}

// The lookup and the insert share one write transaction, so another writer cannot take the address
// between them. A duplicate returns before the insert and the commit; the UNIQUE email column
// backs the same rule.
bool AccountStore::create(const Account& account) {
    WriteTransaction tx(db_);
    if (byEmail(account.email)) return false;
    db_.prepared("INSERT INTO accounts (uid, email, password_hash, display_name, verified) VALUES (?1, ?2, ?3, ?4, ?5)")
        ->bind(1, account.uid)
        .bind(2, account.email)
        .bind(3, account.passwordHash)
        .bind(4, account.displayName)
        .bind(5, std::int64_t{account.verified ? 1 : 0})
        .run();
    tx.commit();
    return true;
}

void AccountStore::setDisplayName(const std::string& uid, const std::string& name) {
    db_.prepared("UPDATE accounts SET display_name = ?2 WHERE uid = ?1")->bind(1, uid).bind(2, name).run();
}

bool AccountStore::markVerified(const std::string& email) {
    db_.prepared("UPDATE accounts SET verified = 1 WHERE email = ?1")->bind(1, email).run();
    // Must directly follow the update it counts. SQLite counts matched rows, so an address already
    // verified still answers true, and an unknown one false.
    return db_.changes() > 0;
}

void AccountStore::addToken(const std::string& uid, const std::vector<unsigned char>& digest) {
    db_.prepared("INSERT INTO sign_in_tokens (digest, uid) VALUES (?1, ?2)")->bindBlob(1, digest).bind(2, uid).run();
}

std::optional<std::string> AccountStore::uidOfToken(const std::vector<unsigned char>& digest) {
    auto q = db_.prepared("SELECT uid FROM sign_in_tokens WHERE digest = ?1");
    q->bindBlob(1, digest);
    if (!q->step()) return std::nullopt;
    return q->text(0);
}

// An unknown digest matches no row and is not an error.
void AccountStore::removeToken(const std::vector<unsigned char>& digest) {
    db_.prepared("DELETE FROM sign_in_tokens WHERE digest = ?1")->bindBlob(1, digest).run();
}

// Answers how many tokens were deleted, 0 when the account had none.
int AccountStore::removeTokensOf(const std::string& uid) {
    db_.prepared("DELETE FROM sign_in_tokens WHERE uid = ?1")->bind(1, uid).run();
    return db_.changes();
}

void AccountStore::addCode(const std::string& uid, const std::vector<unsigned char>& digest,
                           const std::string& purpose) {
    // The issue time is stored in whole seconds, as std::time counts them.
    db_.prepared("INSERT INTO mail_codes (digest, uid, purpose, issued) VALUES (?1, ?2, ?3, ?4)")
        ->bindBlob(1, digest)
        .bind(2, uid)
        .bind(3, purpose)
        .bind(4, static_cast<std::int64_t>(std::time(nullptr)))
        .run();
}

}  // namespace hb::backend::embedded
