/*
 * Holds the table that leads from a path pattern to its import function, and registers the types
 * that content may name. The packer takes the first pattern that fits and also sorts its work by
 * position in the table, so moving an entry can change both which importer runs and when. The
 * program registers the types before it starts packing.
 */
#include "tools/pack/Importer.h"

#include "battle/BattleTypes.h"
#include "client/ClientTypes.h"
#include "engine/EngineTypes.h"
#include "platform/PlatformTypes.h"
#include "protocol/ProtocolTypes.h"
#include "serialization/json/FJson.h"
#include "tools/pack/importers/ArtImporters.h"
#include "tools/pack/importers/FontImporter.h"
#include "tools/pack/importers/LanguageImporter.h"
#include "tools/pack/importers/MapImporter.h"
#include "tools/pack/importers/ModelImporter.h"
#include "tools/pack/importers/SoundImporter.h"
#include "tools/pack/importers/TemplateImporter.h"
#include "tools/pack/tables/TableImporter.h"

namespace Game {

std::vector<Importer> AllImporters() {
    // Relative to the project folder in the packer's options. When one of these files moves, this
    // list must follow, since a path that does not exist there stops the packing.
    const std::vector<std::string_view> artCode{"tools/pack/importers/ArtImporters.cpp",
                                                "tools/pack/importers/SvgDrawing.cpp", "platform/ui/drawing/Atlas.cpp",
                                                "platform/graphics/Texture.cpp"};
    // A pattern without a wildcard, such as "art/icons" or "tables", fits the folder itself, which
    // its importer then receives as a single source.
    return {
        {"audio/*@*.yaml", &ImportSound, {"tools/pack/sound", "platform/audio/AudioClip.cpp"}},
        {"art/icons", &ImportAtlas, artCode},
        {"art/portraits", &ImportAtlas, artCode},
        {"art/ui", &ImportAtlas, artCode},
        {"art/pictures/*.svg", &ImportPicture, artCode},
        {"*.font.yaml", &ImportFont},
        {"*.layout.yaml", &ImportTemplate},
        {"*.effect.yaml", &ImportEffect},
        {"*.map.yaml", &ImportMap},
        {"*.model.yaml", &ImportModel},
        {"*.material.yaml", &ImportMaterial},
        {"*.texture.svg", &ImportRepeatingTexture},
        {"*.template.yaml", &ImportTemplate},
        {"texts", &ImportLanguage},
        {"tables", &ImportTables},
    };
}

void RegisterContentTypes() {
    Quarn::FJson::RegisterToLog();
    Platform::RegisterPlatformTypes();
    Quarn::RegisterEngineTypes();
    RegisterClientTypes();
    Battle::RegisterBattleTypes();
    RegisterProtocolTypes();
}

} // namespace Game
