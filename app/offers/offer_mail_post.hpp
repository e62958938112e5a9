#pragma once
// Posting an offer e-mail to its mail script and reading the script's reply.
// Nothing waits for a post and nobody is told its outcome: the reply is only
// a developer log line.
#include <optional>
#include <string>
#include <string_view>

#include "app/offers/offer_mail_request.hpp"
#include "app/platform_services.hpp"

namespace hb::app::offers {

// serverFeedback: a 2xx reply whose form-encoded body has `result`
// "Successful" gives "SENT_SUCCESS", "Unsuccessful" gives "SENT_FAILED";
// any other reply gives nothing.
std::optional<std::string_view> serverFeedback(const device::HttpResult& reply);

// Posts the request to <siteUrl><script> as it stands, `who` naming the post
// in the log. A request whose recipient is not one valid address is not
// posted, and the log says so.
void postOfferMail(PlatformServices& platform, std::string who, const OfferMailRequest& request);

}  // namespace hb::app::offers
