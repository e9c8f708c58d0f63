#include "serialization/encoder/AES.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <openssl/evp.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"

namespace Quarn {
namespace {

/// The values that OpenSSL takes.
enum class EDirection : int { Decrypt = 0, Encrypt = 1 };

AES::Block& CurrentVector() {
    static AES::Block vector{};
    return vector;
}

std::array<uint8_t, AES::KEY_SIZE> PadKey(std::string_view key) {
    if (key.size() > AES::KEY_SIZE) {
        throw ArgumentError("an AES key has at most 32 bytes");
    }
    std::array<uint8_t, AES::KEY_SIZE> padded{};
    std::ranges::copy(Utf8::Bytes(key), padded.begin());
    return padded;
}

std::vector<uint8_t> Transform(std::span<const uint8_t> input, std::string_view key, EDirection direction) {
    if (input.size() > std::numeric_limits<int>::max() - AES::BLOCK_SIZE) {
        throw ArgumentError("too many bytes for AES");
    }
    const auto paddedKey = PadKey(key);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (context == nullptr || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, paddedKey.data(),
                                                CurrentVector().data(), static_cast<int>(direction)) != 1) {
        throw Error("cannot set up AES");
    }

    std::vector<uint8_t> output(input.size() + AES::BLOCK_SIZE);
    int bodySize = 0;
    int tailSize = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &bodySize, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + bodySize, &tailSize) != 1) {
        throw FormatError("wrong AES key or damaged cipher");
    }
    output.resize(bodySize + tailSize);
    return output;
}

} // namespace

const AES::Block& AES::InitializationVector() {
    return CurrentVector();
}

void AES::SetInitializationVector(const Block& vector) {
    CurrentVector() = vector;
}

std::vector<uint8_t> AES::Encode(std::string_view text, std::string_view key) {
    return Transform(Utf8::Bytes(text), key, EDirection::Encrypt);
}

std::vector<uint8_t> AES::Decode(std::span<const uint8_t> cipher, std::string_view key) {
    std::vector<uint8_t> plain = Transform(cipher, key, EDirection::Decrypt);
    plain.resize(cipher.size());
    return plain;
}

} // namespace Quarn
