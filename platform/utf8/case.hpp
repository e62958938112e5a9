#pragma once
// Unicode's case mapping, for comparing texts whatever their capitals. The
// front end's text service carries Unicode's tables; this header names no
// toolkit, so the application reaches it without including one.
#include <string>
#include <string_view>

namespace hb::utf8 {

// Every letter of every script by Unicode's lower-case mapping; what has no
// case stays as it is. Ill-formed bytes come out as U+FFFD, so the result is
// always valid UTF-8.
std::string lowerCase(std::string_view text);

}  // namespace hb::utf8
