#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/collections/SlimDictionary.h"
#include "base/reflection/TypeAssistant.h"
#include "serialization/ByteStream.h"
#include "serialization/configuration/ConfigTable.h"

namespace Quarn::Configuration::Builder {

/// Writes, at build time, the table stream that `Config<>::DeserialzieAll` reads. It finds each table's sources and
/// frames its entries; turning a source into records is up to the reader that is registered for its extension.
///
/// A missing source or a repeated sid is logged as an error and left out. A reader's failure ends the build.
class ConfigBuilder {
public:
    /// Entries of this size and more are stored compressed, and so decoded on first use.
    static constexpr size_t COMPRESSION_THRESHOLD = 2048;

    /// One table of a build. Its `ModuleName` is a file, with or without its extension, or a directory with everything
    /// below it; ending in "/!", it is only a directory's top level. Files that begin with '~' are never read.
    struct BuildData : ConfigAttribute {
        /// The source that is being read.
        std::string FileFullPath;
        /// A text that the whole build hands to every reader.
        std::string Sign;
        const TypeInfo* ConfigType = nullptr;
        /// The source that defined each sid.
        SlimDictionary<uint32_t, std::string> AllSids;

        static BuildData Create(const TypeInfo& type, ConfigAttribute attribute, std::string sign = {});
    };

    class IBuildable {
    public:
        virtual ~IBuildable() = default;

        /// Reads `data.FileFullPath` and writes its entries with `PushLine`.
        virtual void Build(ByteStream& buffer, BuildData& data) = 0;
    };

    /// The source readers by file extension, dot included.
    static SlimDictionary<std::string, std::unique_ptr<IBuildable>>& Buildables();

    /// Builds every table that `Config<T>::Register` has marked: those of the given libraries, in the order in which
    /// they list their types, or all of them, oldest first, without any library.
    static ByteStream BuildAll(std::span<const std::string> rootPaths, std::span<const TypeLibrary* const> assemblies,
                               const std::string& sign);

    /// Builds the given tables in their order, each from the first root that has its source.
    static ByteStream BuildAll(std::span<const std::string> rootPaths, std::span<BuildData> buildDatas);

    /// Writes one entry. False, with nothing written, for sid 0 and for a sid that the table already has.
    static bool PushLine(ByteStream& buffer, uint32_t sid, std::span<const uint8_t> value, BuildData& buildData);
};

} // namespace Quarn::Configuration::Builder
