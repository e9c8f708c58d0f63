#include "serialization/encoder/MD5.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"

namespace Quarn {
namespace {

constexpr size_t PADDED_LENGTH = 24;
constexpr size_t UNPADDED_LENGTH = 22;
constexpr size_t READ_SIZE = 16384;

std::string ToBase64(const MD5::Bytes& digest) {
    std::array<uint8_t, PADDED_LENGTH + 1> terminated{};
    EVP_EncodeBlock(terminated.data(), digest.data(), static_cast<int>(digest.size()));
    return {terminated.begin(), terminated.begin() + PADDED_LENGTH};
}

void Check(int result) {
    if (result != 1) {
        throw Error("cannot compute an MD5 digest");
    }
}

} // namespace

MD5::Bytes MD5::Digest(std::span<const uint8_t> buffer) {
    Bytes digest{};
    Check(EVP_Digest(buffer.data(), buffer.size(), digest.data(), nullptr, EVP_md5(), nullptr));
    return digest;
}

std::optional<std::string> MD5::Encode(std::span<const uint8_t> buffer) {
    Bytes digest{};
    if (EVP_Digest(buffer.data(), buffer.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        return std::nullopt;
    }
    return ToBase64(digest).substr(0, UNPADDED_LENGTH);
}

std::optional<std::string> MD5::Encode(std::string_view text) {
    return Encode(Utf8::Bytes(text));
}

std::string MD5::Encode(std::istream& stream) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Check(context != nullptr ? EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) : 0);

    std::array<char, READ_SIZE> block{};
    while (stream.good()) {
        stream.read(block.data(), block.size());
        Check(EVP_DigestUpdate(context.get(), block.data(), stream.gcount()));
    }
    if (stream.bad() || !stream.eof()) {
        throw IOError("cannot read the bytes to digest");
    }

    Bytes digest{};
    Check(EVP_DigestFinal_ex(context.get(), digest.data(), nullptr));
    return ToBase64(digest);
}

std::optional<std::string> MD5::EncodeFile(std::string_view path) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return std::nullopt;
    }
    std::ifstream file(std::string(path), std::ios::binary);
    return Encode(file);
}

} // namespace Quarn
