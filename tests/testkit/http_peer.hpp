#pragma once
// A real HTTP peer on 127.0.0.1 that records every request it receives and
// answers 200 with a configurable body.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hb::testkit {

struct ReceivedPost {
    std::string path;         // "/air/uj_ajanlat.php"
    std::string contentType;  // as sent
    std::string body;         // raw body
    std::vector<std::pair<std::string, std::string>> fields;  // decoded, in the order sent
    std::string field(const std::string& name) const;         // "" when absent
};

class HttpPeer {
public:
    HttpPeer();
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string url() const;
    std::vector<ReceivedPost> posts() const;
    std::vector<std::string> gets() const;
    void setReply(int status, std::string body);
    // Serves `bytes` for GET <path> (pictures by http URL).
    void serve(const std::string& path, std::string bytes, std::string contentType);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes application/x-www-form-urlencoded text, keeping the order of the fields.
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body);

}  // namespace hb::testkit
