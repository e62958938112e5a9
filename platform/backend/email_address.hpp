#pragma once
// E-mail addresses in the form the authentication service keeps them, reports
// them (AuthUser::email) and finds accounts by: trimmed of blanks and with
// ASCII letters lower-cased (other letters are kept as typed). A record that
// is compared with the service's address (a staff grant) stores this form.
#include <string>
#include <string_view>

namespace hb::backend {

std::string normalizedEmail(std::string_view typed);
// Whether a normalized address is UTF-8 of the shape local@domain.tld.
bool wellFormedEmail(std::string_view address);

}  // namespace hb::backend
