#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Task.h"
#include "base/text/StringQuarnUtility.h"

namespace Quarn {

class ByteStream;

/// The translated texts, by key. Only the keys' checksums are stored. Main thread only.
class Lang {
public:
    struct Entry {
        std::string Key;
        std::string Text;
    };

    /// Adds the texts of a language file of the asset store.
    static Task<> Deserialize(std::string path);
    /// Adds the texts of a language file. A key that is there already throws, and ends the reading.
    static void Read(std::span<const uint8_t> file);

    /// "not found[key]" for a key without a text.
    static std::string Get(std::string_view key);

    /// With "{0}", "{1}" ... filled in.
    template <class First, class... Rest>
    static std::string Get(std::string_view key, const First& first, const Rest&... rest) {
        return StringQuarnUtility::FormatConfigParams(Get(key), first, rest...);
    }

    static std::string GetConcat(std::string_view key1, std::string_view key2);
    static std::string GetConcat(std::string_view key1, std::string_view key2, std::string_view key3);
    static bool IsContains(std::string_view key);

    static void Reset();

    // The writer leaves the table alone, so any thread may use it.

    /// Appends the language file for a text file of "key=text" lines.
    static void Serialize(ByteStream& stream, const std::string& filePath);
    static void Serialize(ByteStream& stream, std::span<const Entry> entries);
    /// Nothing for a comment, which starts with ";", and for a line without "=". In the text, "\n" stands for a line
    /// break and "<$" for "<#".
    static std::optional<Entry> ParseLine(std::string_view line);

private:
    /// By the key's checksum.
    static inline std::unordered_map<uint32_t, std::string> CacheValues;
};

} // namespace Quarn
