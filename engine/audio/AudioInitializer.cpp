/*
 * Prepares the scene's audio templates on creation, hands them to `Audio` as a view of its own
 * vector, and withdraws them on destruction. The click sound is loaded separately, by
 * `Initialize`.
 */
#include "engine/audio/AudioInitializer.h"

#include <set>

#include "base/logging/FDebug.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioPlaying.h"
#include "engine/ui/FUIClickable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Quarn {

void AudioInitializer::Initialize() {
    auto* const initializer = Platform::Scene::Root().FindComponentInTree<AudioInitializer>();
    FDebug::NotNull(initializer, "the scene has no AudioInitializer");
    if (!initializer->ClickSoundPath.empty()) {
        initializer->Tasks().Start(initializer->LoadClickSound());
    }
}

void AudioInitializer::OnCreate() {
    std::set<std::string> names;
    for (Audio::Template& audioTemplate : TemplateSources) {
        if (!names.insert(audioTemplate.Initialize().Name()).second) {
            // Thrown before `SetTemplates`, so a list with duplicates never comes into force.
            throw ArgumentError("duplicate audio template " + audioTemplate.Name());
        }
    }
    Audio::SetTemplates(TemplateSources);
}

void AudioInitializer::OnDestroy() {
    // Another initializer may have installed its templates in the meantime; those must stay.
    if (Audio::Templates().data() == TemplateSources.data()) {
        Audio::SetTemplates({});
    }
    for (Audio::Template& audioTemplate : TemplateSources) {
        audioTemplate.Pool.ReleaseAll();
    }
}

Task<> AudioInitializer::LoadClickSound() {
    const std::shared_ptr<AssetLoaded> loaded = co_await AssetLoader::Load({}, ClickSoundPath);
    FUIClickable::Sound = loaded->As<Platform::AudioClip>();
    // Set before the entry is unloaded, because the widgets go on using the clip through `Sound`.
    loaded->IsUnloadAll = false;
    AssetLoader::Unload(loaded, true);
}

} // namespace Quarn
