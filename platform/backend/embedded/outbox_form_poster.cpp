/*
 * Files a form post in the outbox at once and hands the outcome, filed or failed, to the handler
 * through the loop.
 */
#include "platform/backend/embedded/outbox_form_poster.hpp"

#include "platform/backend/database.hpp"

namespace hb::backend::embedded {

std::string OutboxFormPoster::pathOf(const std::string& url) {
    std::size_t from = 0;
    if (const std::size_t scheme = url.find("://"); scheme != std::string::npos) {
        from = url.find('/', scheme + 3);
        if (from == std::string::npos) return "/";
    }
    const std::size_t end = url.find_first_of("?#", from);
    return url.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

void OutboxFormPoster::postForm(const std::string& url, const device::FormFields& fields, Handler done) {
    device::HttpResult result;
    try {
        outbox_.keepFormPost(pathOf(url), fields);
        result.ok = true;
    } catch (const BackendError& e) {
        result.error = e.what();
    }
    // Answered later, as a request over the network would be.
    loop_.post([done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace hb::backend::embedded
