#pragma once
// Accounts, sign-in tokens and e-mailed codes. Tokens and codes are stored as
// their digests only; passwords as Argon2id hashes only.
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/embedded/sqlite_connection.hpp"

namespace hb::backend::embedded {

struct Account {
    std::string uid;
    std::string email;  // normalized
    std::string passwordHash;
    std::string displayName;
    bool verified = false;
};

class AccountStore {
public:
    explicit AccountStore(Connection& connection);
    static void createSchema(Connection& connection);

    std::optional<Account> byEmail(const std::string& email);
    std::optional<Account> byUid(const std::string& uid);
    // False when the address already has an account.
    bool create(const Account& account);
    void setDisplayName(const std::string& uid, const std::string& name);
    bool markVerified(const std::string& email);

    void addToken(const std::string& uid, const std::vector<unsigned char>& digest);
    std::optional<std::string> uidOfToken(const std::vector<unsigned char>& digest);
    void removeToken(const std::vector<unsigned char>& digest);
    int removeTokensOf(const std::string& uid);

    // purpose: "verify" or "reset"
    void addCode(const std::string& uid, const std::vector<unsigned char>& digest, const std::string& purpose);

private:
    std::optional<Account> one(const char* sql, const std::string& key);
    Connection& db_;
};

}  // namespace hb::backend::embedded
