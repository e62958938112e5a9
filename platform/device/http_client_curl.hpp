#pragma once
// The HTTP client on libcurl. Requests run on a small pool of worker threads
// owned by the client; each answer is handed back through the loop. Only http:
// and https: URLs are fetched; anything else answers ok=false without a
// request. The log gets the method, the URL without its query (download URLs
// carry tokens there) and the status, never a body.
//
// The loop must outlive the client. Destroying the client aborts the requests
// under way and drops the ones waiting: none of them answers any more.
#include <memory>
#include <string>

#include "platform/device/http_client.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/loop.hpp"

namespace hb::device {

struct CurlHttpOptions {
    double timeoutSeconds = 30;
    double connectTimeoutSeconds = 10;
    int workers = 2;
    // Larger answers fail rather than fill the memory.
    std::size_t maxBodyBytes = std::size_t{64} << 20;
    std::string userAgent = "hb-http";  // the program names itself
};

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient(loop::Loop& loop, log::Log& log);
    CurlHttpClient(loop::Loop& loop, log::Log& log, CurlHttpOptions options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Content-Type: application/x-www-form-urlencoded; charset=UTF-8, body encodeForm(fields).
    void postForm(const std::string& url, const FormFields& fields, Handler done) override;
    // Follows up to five redirects (http and https only).
    void get(const std::string& url, Handler done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hb::device
