#include "tools/pack/Importer.h"

#include "engine/EngineTypes.h"
#include "platform/PlatformTypes.h"
#include "tools/pack/importers/LanguageImporter.h"
#include "tools/pack/importers/TemplateImporter.h"

namespace Game {

std::vector<Importer> AllImporters() {
    return {
        {"*.layout.yaml", &ImportTemplate},   {"*.effect.yaml", &ImportTemplate}, {"*.map.yaml", &ImportTemplate},
        {"*.template.yaml", &ImportTemplate}, {"texts", &ImportLanguage},
    };
}

void RegisterContentTypes() {
    Platform::RegisterPlatformTypes();
    Quarn::RegisterEngineTypes();
}

} // namespace Game
