#include "engine/assets/AssetLoaderInfo.h"

#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetLoader.h"
#include "serialization/DataSerializer.h"
#include "serialization/FIO.h"
#include "serialization/encoder/MD5.h"

namespace Quarn {

namespace {

enum EInfoKey : uint16_t { VERSION = 1, TABLE = 2, MORE_TABLE = 3 };
enum EMetaKey : uint16_t { HASH = 1, FILE_NAME = 2, SIZE = 3, DEPENDENCIES = 4 };

constexpr size_t MAX_ENTRY_BYTES = std::numeric_limits<uint16_t>::max() - sizeof(int32_t);
/// An empty path, and a record without fields.
constexpr int32_t LEAST_ENTRY_BYTES = 5;

void PushEntries(DataSerializer& serializer, uint16_t key, int32_t count, const ByteStream& entries) {
    const int32_t head = serializer.BeginPush(key);
    serializer.Buffer.Push(count);
    serializer.Buffer.CopyFrom(entries.Span());
    serializer.EndPush(head);
}

int32_t ReadEntryCount(ByteStream& stream) {
    const auto count = stream.Read<int32_t>();
    if (count < 0 || count > stream.Remaining() / LEAST_ENTRY_BYTES) {
        throw FormatError("impossible number of assets: " + std::to_string(count));
    }
    return count;
}

} // namespace

std::string AssetLoaderInfo::Meta::FileNameStr() const {
    return std::to_string(FileName) + std::string(AssetLoader::BUNDLE_EXTENSION);
}

bool AssetLoaderInfo::Meta::Describes(std::span<const uint8_t> bytes) const {
    return std::cmp_equal(bytes.size(), Size) && MD5::Digest(bytes) == Hash;
}

uint32_t AssetLoaderInfo::Meta::GetHashCode() const {
    return static_cast<uint32_t>(std::hash<std::string>()(ToString()));
}

std::string AssetLoaderInfo::Meta::ToString() const {
    std::string text = fmt::format("{},{:02x},{},", FIO::FormatSize(Size), fmt::join(Hash, ""), FileName);
    if (!Dependencies.empty()) {
        text += fmt::format("Dependencies[{}]\n", Dependencies.size());
    }
    for (const std::string& path : Dependencies) {
        text += "  \"" + path + "\"\n";
    }
    return text;
}

void AssetLoaderInfo::Meta::SerializeDataFields(DataSerializer& serializer) const {
    const int32_t head = serializer.BeginPush(HASH);
    serializer.Buffer.CopyFrom(Hash);
    serializer.EndPush(head);
    serializer.Push(FILE_NAME, FileName);
    serializer.Push(SIZE, Size);
    serializer.Push(DEPENDENCIES, Dependencies);
}

void AssetLoaderInfo::Meta::DeserializeDataField(uint16_t key, DataSerializer& serializer) {
    switch (key) {
        case HASH: std::ranges::copy(serializer.Buffer.ReadBytes(Hash.size()), Hash.begin()); break;
        case FILE_NAME: serializer.Read(FileName); break;
        case SIZE: serializer.Read(Size); break;
        case DEPENDENCIES: serializer.Read(Dependencies); break;
        default: break;
    }
}

std::string AssetLoaderInfo::ToString() const {
    return fmt::format("Version:{}, Assets[{}]", Version.ToString(),
                       AssetMetas ? std::to_string(AssetMetas->Count()) : "");
}

void AssetLoaderInfo::SerializeDataFields(DataSerializer& serializer) const {
    const int32_t head = serializer.BeginPush(VERSION);
    serializer.Buffer.Push(static_cast<int32_t>(Version));
    serializer.EndPush(head);
    if (!AssetMetas) {
        return;
    }
    uint16_t key = TABLE;
    int32_t count = 0;
    ByteStream entries;
    for (const auto& [path, meta] : *AssetMetas) {
        ByteStream entry;
        entry.PushString(path);
        DataSerializer::Serialize(meta, entry);
        if (entries.Span().size() + entry.Span().size() > MAX_ENTRY_BYTES) {
            PushEntries(serializer, std::exchange(key, MORE_TABLE), std::exchange(count, 0), entries);
            entries.Clear();
        }
        entries.CopyFrom(entry.Span());
        ++count;
    }
    PushEntries(serializer, key, count, entries);
}

void AssetLoaderInfo::DeserializeDataField(uint16_t key, DataSerializer& serializer) {
    if (key == VERSION) {
        Version = FVersion(serializer.Buffer.Read<int32_t>());
    } else if (key == TABLE || (key == MORE_TABLE && AssetMetas)) {
        const int32_t count = ReadEntryCount(serializer.Buffer);
        if (key == TABLE) {
            AssetMetas.emplace(count);
        }
        for (int32_t i = 0; i < count; ++i) {
            serializer.ReadData(AssetMetas->GetOrAddValueRef(serializer.Buffer.ReadString()));
        }
    }
}

} // namespace Quarn
