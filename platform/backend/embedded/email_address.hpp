#pragma once
// E-mail addresses as the authentication service keeps them: trimmed and
// lower-cased (ASCII letters only; other letters are kept as typed).
#include <string>
#include <string_view>

namespace hb::backend::embedded {

std::string normalizedEmail(std::string_view typed);
// Whether a normalized address has the shape local@domain.tld.
bool wellFormedEmail(std::string_view address);

}  // namespace hb::backend::embedded
