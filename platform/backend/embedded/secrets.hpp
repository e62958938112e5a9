#pragma once
// Random values and one-way hashes (libsodium). Nothing here keeps or logs a secret.
//
// Password hashes are Argon2id at libsodium's "interactive" cost; test
// harnesses ask for the minimum cost. Verification reads the cost from the
// stored hash either way.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hb::backend::embedded {

// `bytes` random bytes as lower-case hex (2 * bytes characters).
std::string randomHex(std::size_t bytes);

// An unkeyed generic hash (BLAKE2b, 32 bytes) of a token or code: what is stored.
std::vector<unsigned char> digestOf(std::string_view secret);

enum class HashCost { Interactive, Minimum };
std::string hashPassword(std::string_view password, HashCost cost);
bool passwordMatches(const std::string& storedHash, std::string_view password);

}  // namespace hb::backend::embedded
