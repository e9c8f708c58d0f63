/*
 * Keeps import records in a binary file between runs, and makes the stamps by which a later run
 * sees whether an input changed. Saving writes a signature and then each source with its record;
 * loading reads the same fields in the same order, so both sides and SIGNATURE have to change
 * together. A file with another signature, or one that fails to read, yields no records, and the
 * packer then imports everything again.
 */
#include "tools/pack/ImportRecord.h"

#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <sys/stat.h>

#include "platform/Files.h"
#include "serialization/DataSerializer.h"

namespace Game {

namespace {

using Quarn::ByteStream;

/// Changes with the layout of the file.
constexpr std::string_view SIGNATURE = "import records 1";

void Write(ByteStream& stream, const PackedAsset& asset) {
    stream.Push(asset.Path);
    stream.Push(asset.TypeName);
    Quarn::DataSerializer(stream).PushData(asset.Meta);
    stream.Push(asset.Parts);
    stream.PushLength(asset.Mentions.size());
    for (const AssetMention& mention : asset.Mentions) {
        for (const std::string& text : {mention.Path, mention.Part, mention.TypeName, mention.File}) {
            stream.Push(text);
        }
        stream.Push(mention.Line);
    }
}

void Read(ByteStream& stream, PackedAsset& asset) {
    stream.Read(asset.Path);
    stream.Read(asset.TypeName);
    Quarn::DataSerializer(stream).ReadData(asset.Meta);
    stream.Read(asset.Parts);
    asset.Mentions.resize(stream.ReadLength());
    for (AssetMention& mention : asset.Mentions) {
        // Braces evaluate their elements from left to right, so the strings leave the stream in
        // the order in which Write pushed them. Function arguments would not guarantee that order.
        mention = {stream.ReadString(), stream.ReadString(), stream.ReadString(), stream.ReadString(),
                   stream.Read<int>()};
    }
}

std::map<std::string, ImportRecord> ReadRecords(ByteStream& stream) {
    std::map<std::string, ImportRecord> records;
    // No count of records is stored; they run to the end of the stream.
    while (stream.Remaining() > 0) {
        ImportRecord& record = records[stream.ReadString()];
        stream.Read(record.CodeStamp);
        stream.Read(record.Inputs);
        record.Assets.resize(stream.ReadLength());
        for (PackedAsset& asset : record.Assets) {
            Read(stream, asset);
        }
    }
    return records;
}

} // namespace

std::string StampOf(const std::string& path) {
    struct stat facts {};
    if (stat(path.c_str(), &facts) != 0) {
        // An absent file has a stamp too, so an import that looked for it runs again once it
        // appears.
        return "missing";
    }
    if (!S_ISDIR(facts.st_mode)) {
        // A file of 120 bytes, modified at 5 seconds and 7 nanoseconds, gets "120 5.7". Its
        // content is not read.
        return fmt::format("{} {}.{}", facts.st_size, facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec);
    }
    // The set gives the names a fixed order: a folder that holds b and a is stamped "/a/b". Edits
    // inside those files leave this stamp as it is.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.insert(entry.path().filename());
    }
    return fmt::format("/{}", fmt::join(names, "/"));
}

std::map<std::string, ImportRecord> LoadImportRecords(const std::string& file) {
    try {
        const std::vector<uint8_t> bytes = Platform::Files::Read(file);
        ByteStream stream(bytes);
        return stream.ReadString() == SIGNATURE ? ReadRecords(stream) : std::map<std::string, ImportRecord>();
    } catch (const Quarn::Error&) {
        return {};
    }
}

void SaveImportRecords(const std::string& file, const std::map<std::string, ImportRecord>& records) {
    ByteStream stream;
    stream.PushString(SIGNATURE);
    for (const auto& [source, record] : records) {
        stream.Push(source);
        stream.Push(record.CodeStamp);
        stream.Push(record.Inputs);
        stream.PushLength(record.Assets.size());
        for (const PackedAsset& asset : record.Assets) {
            Write(stream, asset);
        }
    }
    Platform::Files::Replace(file, stream);
}

} // namespace Game
