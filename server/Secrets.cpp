/*
 * Draws random tickets and tokens, and hashes tokens and passwords for storage. When OpenSSL gives
 * no random bytes or scrypt fails, the call throws. Making and checking a password hash share one
 * derivation, which reads cost and salt from the hash itself.
 */
#include "server/Secrets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"

namespace Game {

namespace {

constexpr size_t TOKEN_SIZE = 32;
constexpr size_t SALT_SIZE = 16;
constexpr size_t KEY_SIZE = 32;
// Byte 0 holds the cost, bytes 1 to 16 the salt and bytes 17 to 48 the key.
constexpr size_t KEY_OFFSET = 1 + SALT_SIZE;

constexpr uint64_t SCRYPT_BLOCK_SIZE = 8;
constexpr uint64_t SCRYPT_LANES = 1;
// With these parameters scrypt takes about 2^cost KiB: 64 MiB at cost 16, while cost 21 exceeds
// this limit and throws.
constexpr uint64_t SCRYPT_MAX_MEMORY = uint64_t{2} << 30;

template <size_t SIZE>
std::array<uint8_t, SIZE> RandomBytes() {
    std::array<uint8_t, SIZE> bytes{};
    if (RAND_bytes(bytes.data(), SIZE) != 1) {
        throw Quarn::Error("the system gives no random bytes");
    }
    return bytes;
}

/// `head` is the cost and the salt.
std::array<uint8_t, KEY_SIZE> DeriveKey(std::string_view password, std::span<const uint8_t> head) {
    std::array<uint8_t, KEY_SIZE> key{};
    const uint8_t cost = head.front();
    // Shifting by 64 or more is undefined, so the cost is checked before the shift.
    if (cost >= std::numeric_limits<uint64_t>::digits ||
        EVP_PBE_scrypt(password.data(), password.size(), &head[1], SALT_SIZE, uint64_t{1} << cost, SCRYPT_BLOCK_SIZE,
                       SCRYPT_LANES, SCRYPT_MAX_MEMORY, key.data(), key.size()) != 1) {
        throw Quarn::Error(fmt::format("scrypt failed at the cost {}", cost));
    }
    return key;
}

} // namespace

int64_t Secrets::NewTicket() {
    const auto bits = std::bit_cast<int64_t>(RandomBytes<sizeof(int64_t)>());
    // The mask clears the sign bit, and a 0 becomes 1.
    return std::max<int64_t>(bits & std::numeric_limits<int64_t>::max(), 1);
}

std::string Secrets::NewToken() {
    return fmt::format("{:02x}", fmt::join(RandomBytes<TOKEN_SIZE>(), ""));
}

Secrets::Hash Secrets::HashToken(std::string_view token) {
    Hash hash(SHA256_DIGEST_LENGTH);
    SHA256(Quarn::Utf8::Bytes(token).data(), token.size(), hash.data());
    return hash;
}

Secrets::Hash Secrets::HashPassword(std::string_view password, uint8_t cost) {
    Hash hash(KEY_OFFSET + KEY_SIZE);
    hash.front() = cost;
    std::ranges::copy(RandomBytes<SALT_SIZE>(), &hash[1]);
    // Cost and salt must already be in `hash`, since DeriveKey reads them from there.
    std::ranges::copy(DeriveKey(password, hash), &hash[KEY_OFFSET]);
    return hash;
}

bool Secrets::IsPassword(std::string_view password, std::span<const uint8_t> hash) {
    // The length is checked first, as the indexing relies on it; the comparison's time does not
    // tell where keys differ.
    return hash.size() == KEY_OFFSET + KEY_SIZE &&
           CRYPTO_memcmp(DeriveKey(password, hash).data(), &hash[KEY_OFFSET], KEY_SIZE) == 0;
}

} // namespace Game
