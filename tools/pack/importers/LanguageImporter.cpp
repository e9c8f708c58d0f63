/*
 * Merges the text files of a folder into one language file. Each line that is not blank or a
 * comment goes through TextCollection, which parses it and refuses clashing keys, and the entries
 * are serialized together once all files are read.
 */
#include "tools/pack/importers/LanguageImporter.h"

#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/Lang.h"
#include "serialization/ByteStream.h"
#include "serialization/encoder/CRC32.h"

namespace Game {

namespace {

using Quarn::Lang;

bool IsBlankOrComment(std::string_view line) {
    // The '\r' lets an empty line with a Windows line ending count as blank. A comment may be
    // indented.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == ';';
}

class TextCollection {
public:
    void Add(std::string_view line, const Platform::SourcePlace& place) {
        const std::optional<Lang::Entry> entry = Lang::ParseLine(line);
        if (!entry) {
            place.Fail("expected key=text, or a comment after ';'");
        }
        const std::string origin = fmt::format("'{}' at {}:{}", entry->Key, *place.File, place.Line);
        // Looking up by checksum catches a repeated key and two different keys with the same
        // checksum in one test. The message names the earlier key and its place.
        if (const auto [first, isNew] = mOrigins.emplace(Quarn::CRC32::Encode(entry->Key), origin); !isNew) {
            place.Fail(fmt::format("the key '{}' clashes with {}", entry->Key, first->second));
        }
        mEntries.push_back(*entry);
    }

    const std::vector<Lang::Entry>& Entries() const { return mEntries; }

private:
    std::vector<Lang::Entry> mEntries;
    // Where each key was first seen, by the checksum of the key.
    std::map<uint32_t, std::string> mOrigins;
};

} // namespace

void ImportLanguage(ImportJob& job) {
    TextCollection texts;
    for (const std::string& path : job.List(job.SourcePath(), ".txt")) {
        std::istringstream lines(job.ReadText(path));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (!IsBlankOrComment(line)) {
                texts.Add(line, job.PlaceIn(path, number));
            }
        }
    }
    Quarn::ByteStream file;
    Lang::Serialize(file, texts.Entries());
    job.EmitRaw("configs/language.cfg", file);
}

} // namespace Game
