/*
 * Sends a finished mail request to its script on the site and logs what comes back. The recipient
 * is checked before the post; the reply is read later, in the callback, through serverFeedback.
 */
#include "app/offers/offer_mail_post.hpp"

#include "platform/backend/email_address.hpp"

namespace hb::app::offers {

std::optional<std::string_view> serverFeedback(const device::HttpResult& reply) {
    if (!reply.ok) return std::nullopt;
    for (const auto& [name, value] : device::decodeForm(reply.body)) {
        // The first `result` field decides; a later one is not looked at.
        if (name != "result") continue;
        if (value == "Successful") return "SENT_SUCCESS";
        if (value == "Unsuccessful") return "SENT_FAILED";
        return std::nullopt;
    }
    return std::nullopt;
}

void postOfferMail(PlatformServices& platform, std::string who, const OfferMailRequest& request) {
    log::Log& log = platform.log;
    if (!backend::wellFormedEmail(request.field("email_to"))) {
        log.trace(who, "not posted: the recipient is not one valid e-mail address");
        return;
    }
    // The callback may run after this function has returned, so it holds its own copy of `who`.
    // The log is held by reference and must outlive the request.
    platform.http.postForm(platform.settings.siteUrl + request.script(), request.fields(),
                           [&log, who](const device::HttpResult& reply) {
                               if (!reply.ok)
                                   return log.trace(who, "not sent: status " + std::to_string(reply.status) + " " +
                                                             reply.error);
                               if (const auto line = serverFeedback(reply)) log.trace(who, *line);
                           });
}

}  // namespace hb::app::offers
