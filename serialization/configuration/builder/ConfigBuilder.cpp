#include "serialization/configuration/builder/ConfigBuilder.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/logging/FDebug.h"

namespace Quarn::Configuration::Builder {

namespace {

namespace fs = std::filesystem;
using BuildData = ConfigBuilder::BuildData;

constexpr int32_t INITIAL_CAPACITY = 65536;
constexpr std::string_view TOP_LEVEL_ONLY = "/!";

bool IsIgnored(const fs::path& path) {
    return path.filename().string().starts_with('~');
}

/// False when no reader is registered for the file.
bool BuildFile(ByteStream& buffer, BuildData& data, const fs::path& file) {
    const auto* reader = ConfigBuilder::Buildables().Find(file.extension().string());
    if (reader == nullptr) {
        return false;
    }
    data.FileFullPath = file.string();
    (*reader)->Build(buffer, data);
    return true;
}

/// False when there is no such file, with or without a registered extension.
bool BuildNamedFile(ByteStream& buffer, BuildData& data, const fs::path& path) {
    if (path.has_extension() && fs::is_regular_file(path)) {
        BuildFile(buffer, data, path);
        return true;
    }
    for (const auto& [extension, reader] : ConfigBuilder::Buildables()) {
        data.FileFullPath = path.string() + extension;
        if (!fs::is_regular_file(data.FileFullPath)) {
            continue;
        }
        try {
            reader->Build(buffer, data);
        } catch (const std::exception& error) {
            throw FormatError(
                fmt::format("build [{0}] error\n{1}\n{2}", data.ModuleName, data.FileFullPath, error.what()));
        }
        return true;
    }
    return false;
}

/// False when the directory holds nothing to build.
bool BuildDirectory(ByteStream& buffer, BuildData& data, const fs::path& directory, bool isTopLevelOnly) {
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator entry(directory), end; entry != end; ++entry) {
        if (isTopLevelOnly) {
            entry.disable_recursion_pending();
        }
        if (entry->is_regular_file() && !IsIgnored(entry->path())) {
            files.push_back(entry->path());
        }
    }
    // The file system's own order differs from machine to machine, and the stream must not.
    std::ranges::sort(files);

    bool isAnyBuilt = false;
    for (const fs::path& file : files) {
        isAnyBuilt |= BuildFile(buffer, data, file);
    }
    return isAnyBuilt;
}

/// False when the table has no source.
bool BuildEntries(ByteStream& buffer, BuildData& data, std::span<const std::string> rootPaths) {
    const bool isTopLevelOnly = data.ModuleName.ends_with(TOP_LEVEL_ONLY);
    const std::string name =
        data.ModuleName.substr(0, data.ModuleName.size() - (isTopLevelOnly ? TOP_LEVEL_ONLY.size() : 0));

    for (const std::string& root : rootPaths) {
        const fs::path path = fs::absolute(root) / name;
        if (!isTopLevelOnly && IsIgnored(path)) {
            continue;
        }
        if (!isTopLevelOnly && BuildNamedFile(buffer, data, path)) {
            return true;
        }
        if (fs::is_directory(path)) {
            return BuildDirectory(buffer, data, path, isTopLevelOnly);
        }
    }
    return false;
}

int32_t ReserveEnd(ByteStream& buffer) {
    const int32_t position = buffer.Position;
    buffer.Push(int32_t{0});
    return position;
}

void PatchEnd(ByteStream& buffer, int32_t position) {
    buffer.Position = position;
    buffer.Push(int32_t{buffer.Length});
    buffer.Position = buffer.Length;
}

/// The marked tables, in the order in which the libraries list their types.
std::vector<const ConfigTable*> TablesOf(std::span<const TypeLibrary* const> libraries) {
    const std::vector<ConfigTable*> all = ConfigTable::All();
    if (libraries.empty()) {
        return {all.begin(), all.end()};
    }
    std::vector<const ConfigTable*> tables;
    for (const TypeLibrary* library : libraries) {
        for (const TypeLibrary::Entry& entry : library->Entries()) {
            const auto found =
                std::ranges::find(all, entry.Type, [](const ConfigTable* table) { return &table->Type(); });
            if (found != all.end()) {
                tables.push_back(*found);
            }
        }
    }
    return tables;
}

} // namespace

BuildData BuildData::Create(const TypeInfo& type, ConfigAttribute attribute, std::string sign) {
    return {std::move(attribute), {}, std::move(sign), &type};
}

SlimDictionary<std::string, std::unique_ptr<ConfigBuilder::IBuildable>>& ConfigBuilder::Buildables() {
    static SlimDictionary<std::string, std::unique_ptr<IBuildable>> buildables;
    return buildables;
}

ByteStream ConfigBuilder::BuildAll(std::span<const std::string> rootPaths,
                                   std::span<const TypeLibrary* const> assemblies, const std::string& sign) {
    std::vector<BuildData> tables;
    for (const ConfigTable* table : TablesOf(assemblies)) {
        if (table->Attribute && !table->Attribute->ModuleName.empty()) {
            tables.push_back(BuildData::Create(table->Type(), *table->Attribute, sign));
        }
    }
    return BuildAll(rootPaths, tables);
}

ByteStream ConfigBuilder::BuildAll(std::span<const std::string> rootPaths, std::span<BuildData> buildDatas) {
    ByteStream buffer(INITIAL_CAPACITY);
    const int32_t streamEnd = ReserveEnd(buffer);
    for (BuildData& data : buildDatas) {
        const std::string typeName = TypeAssistant::GetTypeName(*data.ConfigType);
        buffer.PushString(typeName);
        const int32_t tableEnd = ReserveEnd(buffer);
        if (!BuildEntries(buffer, data, rootPaths)) {
            FDebug::Error("not found config : {0} | {1}", typeName, data.ModuleName);
        }
        PatchEnd(buffer, tableEnd);
    }
    PatchEnd(buffer, streamEnd);
    return buffer;
}

bool ConfigBuilder::PushLine(ByteStream& buffer, uint32_t sid, std::span<const uint8_t> value, BuildData& buildData) {
    if (sid == 0) {
        return false;
    }
    if (buildData.AllSids.ContainsKey(sid)) {
        FDebug::Error("{0}.{1} found exists sid\n{2}", buildData.ConfigType->Name(), sid, buildData.FileFullPath);
        return false;
    }
    buildData.AllSids.Add(sid, buildData.FileFullPath);

    EValueFlags flags = buildData.Flags;
    ByteStream compressed;
    if (!HasAny(flags, EValueFlags::DeserializedData)) {
        if (value.size() >= COMPRESSION_THRESHOLD) {
            flags = flags | EValueFlags::CompressRawData;
        }
        if (HasAny(flags, EValueFlags::CompressRawData)) {
            compressed.PushAndCompression(value);
            value = compressed.Span();
        }
    }
    buffer.Push(flags);
    buffer.Push(sid);
    buffer.PushLength(value.size());
    buffer.CopyFrom(value);
    return true;
}

} // namespace Quarn::Configuration::Builder
