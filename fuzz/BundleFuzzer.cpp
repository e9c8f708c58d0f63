#include "platform/assets/Bundle.h"

#include "engine/EngineTypes.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/scene/Template.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Platform::RegisterPlatformTypes();
    Quarn::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Accepts([&] {
        const auto asset = Platform::Bundle::Load({data, size})->Find(Platform::Bundle::MAIN_NAME);
        if (const auto* tree = dynamic_cast<Platform::Template*>(asset.get())) {
            Platform::Node parent("parent");
            tree->Root().Clone(parent);
        }
    });
    return 0;
}
