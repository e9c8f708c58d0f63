#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace Quarn {

/// Sets up the templates of `Audio` when it is created; they last as long as it does. The scene has one.
class AudioInitializer : public Platform::Component {
public:
    std::vector<Audio::Template> TemplateSources;
    /// The widgets' click sound; may be empty.
    std::string ClickSoundPath;

    static constexpr auto Fields() {
        return std::tuple{Field{"TemplateSources", &AudioInitializer::TemplateSources},
                          Field{"ClickSoundPath", &AudioInitializer::ClickSoundPath}};
    }

    /// Starts loading the click sound. For when the asset store is ready.
    static void Initialize();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Task<> LoadClickSound();
};

} // namespace Quarn
