#pragma once
// The credential store where no keychain runs: one JSON file that only the
// user may read (0600, in a folder made 0700), replaced whole by
// write-and-rename on every change. The secrets in it are in the clear, so the
// file's mode is the protection; the log says so once, at construction.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/device/credential_store.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/loop.hpp"

namespace hb::device {

class FileCredentialStore : public CredentialStore {
public:
    FileCredentialStore(loop::Loop& loop, std::filesystem::path file, log::Log& log);

    void store(const std::string& account, const std::string& secret, Done done) override;
    void load(const std::string& account, Loaded done) override;
    // Removing an account that holds nothing succeeds.
    void remove(const std::string& account, Done done) override;

    const std::filesystem::path& file() const { return file_; }

private:
    using Entries = std::map<std::string, std::string>;
    // A missing or damaged file holds nothing.
    Entries read() const;
    bool write(const Entries& entries) const;

    loop::Loop& loop_;
    std::filesystem::path file_;
    log::Log& log_;
};

}  // namespace hb::device
