#pragma once
// The e-mails the authentication service sends, one .eml file each in a folder.
// Files are named by a zero-padded sequence number, so the file order is the
// sending order, also when two back ends share the folder.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"

namespace hb::backend::embedded {

class Outbox {
public:
    explicit Outbox(std::filesystem::path folder);

    // Writes the message (plain text, UTF-8) and returns its file.
    std::filesystem::path send(const std::string& to, const std::string& subject, const std::string& body);
    std::vector<OutboxMail> list() const;

    static constexpr const char* kSender = "Horse Register <noreply@auth.invalid>";
    static constexpr const char* kLinkScheme = "hbauth://";

private:
    std::filesystem::path folder_;
};

}  // namespace hb::backend::embedded
