#pragma once
// The e-mails the authentication service sends, one .eml file each in a folder,
// and the form posts to the business's mail scripts kept where no web site is
// set, one .post file each. Files of both kinds are named by one zero-padded
// sequence number, so the file order is the sending order, also when two back
// ends (two processes) share the folder.
//
// A .post file holds the request line, the content type, a blank line and the
// body exactly as the web site would receive it (form-encoded, the fields in
// the order they were given).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/device/http_client.hpp"

namespace hb::backend::embedded {

class Outbox {
public:
    explicit Outbox(std::filesystem::path folder);

    // Writes the message (plain text, UTF-8) and returns its file.
    std::filesystem::path send(const std::string& to, const std::string& subject, const std::string& body);
    std::vector<OutboxMail> list() const;
    // Keeps a form post to `scriptPath` ("/air/...") and returns its file.
    std::filesystem::path keepFormPost(const std::string& scriptPath, const device::FormFields& fields);
    std::vector<OutboxFormPost> formPosts() const;

    static constexpr const char* kSender = "Horse Register <noreply@auth.invalid>";
    static constexpr const char* kLinkScheme = "hbauth://";

private:
    // Files `content` under the next free number with `extension`.
    std::filesystem::path file(const std::string& content, const char* extension);
    std::filesystem::path folder_;
};

}  // namespace hb::backend::embedded
