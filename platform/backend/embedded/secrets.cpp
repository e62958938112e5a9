/*
 * Makes random tokens, digests of them and password hashes with libsodium. Each function first
 * makes sure the library is initialised, so callers need no set-up call and none depends on
 * another having run.
 */
#include "platform/backend/embedded/secrets.hpp"

#include <sodium.h>


#include "platform/backend/database.hpp"

namespace hb::backend::embedded {

namespace {

void ensureSodium() {
    // The static runs the initialisation once, even with several threads arriving together. A
    // result of 1 means it was already initialised, so only a negative one is a failure.
    static const int ready = sodium_init();
    if (ready < 0) throw BackendError("the cryptography library could not start");
}

}  // namespace

std::string randomHex(std::size_t bytes) {
    ensureSodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing zero: 8 bytes need 17 characters here, and pop_back
    // leaves 16.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    sodium_memzero(raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::vector<unsigned char> digestOf(std::string_view secret) {
    ensureSodium();
    std::vector<unsigned char> out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return out;
}

std::string hashPassword(std::string_view password, HashCost cost) {
    ensureSodium();
    const bool fast = cost == HashCost::Minimum;
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // The result is zero-terminated text holding the salt and cost beside the hash, which is why
    // passwordMatches needs nothing but this string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0)
        throw BackendError("the password could not be hashed (out of memory)");
    return out;
}

bool passwordMatches(const std::string& storedHash, std::string_view password) {
    ensureSodium();
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace hb::backend::embedded
