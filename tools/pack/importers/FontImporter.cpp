/*
 * Packs a font from its YAML description: the payload holds the fallback reference first and the
 * bytes of the font file after it.
 */
#include "tools/pack/importers/FontImporter.h"

#include <array>

#include "platform/ui/text/Font.h"
#include "serialization/ByteStream.h"
#include "tools/pack/ImportJob.h"

namespace Game {
namespace {

std::vector<uint8_t> ReadFontFile(ImportJob& job, const StoredValue& file) {
    const std::string path = "/usr/share/fonts/" + file.Text();
    try {
        const Platform::Typeface typeface(job.ReadBytes(path));
        return {typeface.File().begin(), typeface.File().end()};
    } catch (const Quarn::Error& error) {
        // Blames the `File` entry of the description, where the path can be mended, and not the
        // font file itself.
        file.Fail(std::string(error.what()) + "; packages.txt lists the packages of the fonts");
    }
}

} // namespace

void ImportFont(ImportJob& job) {
    constexpr std::array<std::string_view, 2> KEYS{"File", "Fallback"};
    const StoredValue source = job.ReadYaml(job.SourcePath());
    source.CheckKeys(KEYS);
    const StoredValue fallback = source.Find("Fallback") != nullptr ? source.Get("Fallback") : StoredValue();
    // The result is dropped, because the payload takes the source value as it stands. Without a
    // `Fallback` that is an empty value, which is written all the same.
    Platform::Read<Platform::AssetRef<Platform::Font>>(fallback, job);

    Quarn::ByteStream payload;
    fallback.WriteTo(payload);
    payload.Push(ReadFontFile(job, source.Get("File")));
    job.Emit(job.AssetPath(), Platform::Font::TYPE_NAME, payload);
}

} // namespace Game
