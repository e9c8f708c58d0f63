/*
 * Holds the texts in a static table by key checksum, and also writes the files that fill it.
 * Serialize parses "key=text" lines into entries and compresses them as pairs of checksum and
 * string; Read unpacks the same pairs into the table, where Get looks them up. Writer and reader
 * must agree on the checksum, the order within a pair and the compression.
 */
#include "engine/Lang.h"

#include <vector>

#include <fmt/core.h>

#include "base/text/ReplaceAll.h"
#include "base/text/Trim.h"
#include "engine/assets/AssetLoader.h"
#include "platform/Files.h"
#include "platform/assets/RawAsset.h"
#include "serialization/ByteStream.h"
#include "serialization/encoder/CRC32.h"

namespace Quarn {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string Concat(std::initializer_list<std::string_view> keys) {
    std::string buffer = StringQuarnUtility::GetStrBuf();
    for (const std::string_view key : keys) {
        // A key without a text adds its "not found[key]" to the result, so the gap shows.
        buffer += Lang::Get(key);
    }
    return StringQuarnUtility::ReleaseStrBufAndResult(std::move(buffer));
}

} // namespace

Task<> Lang::Deserialize(std::string path) {
    const std::shared_ptr<AssetLoaded> loaded = co_await AssetLoader::Load({}, path);
    Read(loaded->As<Platform::RawAsset>()->Bytes);
}

void Lang::Read(std::span<const uint8_t> file) {
    const std::vector<uint8_t> entries = ByteStream(file).ReadAndDecompression();
    ByteStream stream{std::span(entries)};
    while (stream.Remaining() > 0) {
        const auto checksum = stream.Read<uint32_t>();
        // Two different keys with the same checksum count as duplicates too. Entries read before
        // the throw stay in the table, and reading the same file again needs a Reset first.
        if (!CacheValues.try_emplace(checksum, stream.ReadString()).second) {
            throw ArgumentError(fmt::format("duplicate key {} in the language file", checksum));
        }
    }
}

std::string Lang::Get(std::string_view key) {
    const auto entry = CacheValues.find(CRC32::Encode(key));
    return entry != CacheValues.end() ? entry->second : fmt::format("not found[{}]", key);
}

std::string Lang::GetConcat(std::string_view key1, std::string_view key2) {
    return Concat({key1, key2});
}

std::string Lang::GetConcat(std::string_view key1, std::string_view key2, std::string_view key3) {
    return Concat({key1, key2, key3});
}

bool Lang::IsContains(std::string_view key) {
    return CacheValues.contains(CRC32::Encode(key));
}

void Lang::Reset() {
    CacheValues.clear();
}

void Lang::Serialize(ByteStream& stream, const std::string& filePath) {
    const std::vector<uint8_t> bytes = Platform::Files::Read(filePath);
    std::string text(bytes.begin(), bytes.end());
    // Left in, the mark would become part of the first key, or hide the ";" of a comment on the
    // first line.
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.erase(0, BYTE_ORDER_MARK.size());
    }
    // A Windows line end turns into two breaks; the empty line between them has no "=" and is
    // dropped by ParseLine.
    ReplaceAll(text, "\r", "\n");

    std::vector<Entry> entries;
    for (const std::string& line : StringQuarnUtility::Split('\n', text)) {
        if (std::optional<Entry> entry = ParseLine(line)) {
            entries.push_back(std::move(*entry));
        }
    }
    Serialize(stream, entries);
}

void Lang::Serialize(ByteStream& stream, std::span<const Entry> entries) {
    ByteStream payload;
    for (const Entry& entry : entries) {
        // Repeated keys are written as they come, and surface only when Read meets the second one.
        payload.Push(CRC32::Encode(entry.Key));
        payload.PushString(entry.Text);
    }
    stream.PushAndCompression(payload.Span(), ByteStream::BEST_COMPRESSION);
}

std::optional<Lang::Entry> Lang::ParseLine(std::string_view line) {
    line = Trim(line);
    const size_t sign = line.find('=');
    if (line.starts_with(';') || sign == std::string_view::npos) {
        return std::nullopt;
    }
    // Splits at the first "=", so "a=b=c" gives the key "a" and the text "b=c". Only the ends of
    // the line are trimmed: "a = b" has the key "a ", with its space.
    Entry entry{std::string(line.substr(0, sign)), std::string(line.substr(sign + 1))};
    ReplaceAll(entry.Text, "\\n", "\n");
    ReplaceAll(entry.Text, "<$", "<#");
    return entry;
}

} // namespace Quarn
