#pragma once
// The HTTP client of a device whose settings name no web site: form posts go
// to the back end's outbox instead of leaving the machine, each kept with the
// path of its URL and its fields in order; plain GETs (pictures by URL) go to
// the real client. A kept post answers ok with an empty body (the site's
// "result" is not faked) once it is filed; a post that cannot be filed answers
// ok=false with the reason.
#include "platform/backend/embedded/outbox.hpp"
#include "platform/device/http_client.hpp"
#include "platform/loop/loop.hpp"

namespace hb::backend::embedded {

class OutboxFormPoster final : public device::HttpClient {
public:
    OutboxFormPoster(loop::Loop& loop, const std::filesystem::path& outboxFolder, device::HttpClient& gets)
        : loop_(loop), outbox_(outboxFolder), gets_(gets) {}

    void postForm(const std::string& url, const device::FormFields& fields, Handler done) override;
    void get(const std::string& url, Handler done) override { gets_.get(url, std::move(done)); }

    // "/air/x.php" of "https://host:8080/air/x.php?q": the path alone.
    static std::string pathOf(const std::string& url);

private:
    loop::Loop& loop_;
    Outbox outbox_;
    device::HttpClient& gets_;
};

}  // namespace hb::backend::embedded
