/*
 * Holds no secrets between calls: each operation reads the whole file into a map, and a change is
 * made in that map and written back whole. The file work happens inside the call, on the caller's
 * thread, and only the answer is posted to the loop. Secrets being stored or found are also passed
 * to the log's forget().
 */
#include "platform/device/file_credential_store.hpp"

#include <nlohmann/json.hpp>

#include "platform/device/private_files.hpp"

namespace hb::device {

FileCredentialStore::FileCredentialStore(loop::Loop& loop, std::filesystem::path file, log::Log& log)
    : loop_(loop), file_(std::move(file)), log_(log) {
    log_.warn("no keychain runs: credentials are kept in a private file readable by this user only: " +
              file_.string());
}

FileCredentialStore::Entries FileCredentialStore::read() const {
    Entries entries;
    const auto text = files::readWhole(file_);
    if (!text) return entries;
    // With exceptions off, text that does not parse gives a discarded value. That is no object, so
    // the next check turns it into an empty map.
    const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return entries;
    for (const auto& [account, secret] : json.items()) {
        if (secret.is_string()) entries.emplace(account, secret.get<std::string>());
    }
    return entries;
}

bool FileCredentialStore::write(const Entries& entries) const {
    if (!files::makePrivateFolder(file_.parent_path())) return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [account, secret] : entries) json[account] = secret;
    std::string text;
    // dump() throws by default on a string that is not valid UTF-8. The credential file has not
    // been touched by then, so its old content stays.
    try {
        // A secret altered on the way would no longer sign anyone in: refuse instead.
        text = json.dump(2);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return files::replaceAtomically(file_, text + "\n");
}

void FileCredentialStore::store(const std::string& account, const std::string& secret, Done done) {
    log_.forget(secret);
    Entries entries = read();
    entries[account] = secret;
    const bool ok = write(entries);
    if (done) loop_.post([done = std::move(done), ok] { done(ok); });
}

void FileCredentialStore::load(const std::string& account, Loaded done) {
    const Entries entries = read();
    std::optional<std::string> secret;
    if (auto it = entries.find(account); it != entries.end()) {
        secret = it->second;
        log_.forget(*secret);
    }
    if (done) loop_.post([done = std::move(done), secret = std::move(secret)] { done(secret); });
}

void FileCredentialStore::remove(const std::string& account, Done done) {
    Entries entries = read();
    bool ok = true;
    // Written only when something was erased, so removing an unknown account neither creates nor
    // rewrites the file.
    if (entries.erase(account) > 0) ok = write(entries);
    if (done) loop_.post([done = std::move(done), ok] { done(ok); });
}

}  // namespace hb::device
