#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/Task.h"
#include "base/collections/ObjectPool.h"
#include "platform/Maths.h"
#include "platform/audio/AudioSource.h"

namespace Quarn {

struct AssetLoaded;
class AudioPlaying;

/// The sound service. Every sound plays through the template that its name ends in: "click@Sound" through "Sound".
/// Music forms a stack: a new piece fades the one before it out, and stopping it brings that one back. Main thread
/// only.
class Audio {
public:
    enum class EOptions : uint8_t {
        None = 0,
        /// Fired on the template's own source, without a player.
        ShortSound = 1,
        BackgroundMusic = 2,
    };

    friend constexpr bool HasFlag(EOptions options, EOptions flag) {
        return (static_cast<uint8_t>(options) & static_cast<uint8_t>(flag)) != 0;
    }

    /// A kind of sound with one volume, which is kept among the preferences. It is named after its source's node.
    class Template {
    public:
        Weak<Platform::AudioSource> Source;
        /// The seconds that a fade over the whole range of volumes takes; 0 is no fade.
        float FadeIn = 0;
        float FadeOut = 0;
        ObjectPool<AudioPlaying> Pool;
        /// The parent of the players' sources.
        Weak<Platform::Node> Root;

        static constexpr auto Fields() {
            return std::tuple{Field{"Source", &Template::Source}, Field{"FadeIn", &Template::FadeIn},
                              Field{"FadeOut", &Template::FadeOut}};
        }

        Template();
        Template(Template&&) noexcept;
        ~Template();

        /// The template must not move afterwards.
        Template& Initialize();

        const std::string& Name() const { return Source->Name(); }
        float Volume() const { return Source->Volume(); }
        /// Clamps, stores, and sets every player that is in use.
        void SetVolume(float volume);

    private:
        std::unique_ptr<AudioPlaying> OnCreateInstance();
    };

    /// In the order in which the `AudioInitializer` lists them; none without one.
    static std::span<Template> Templates();
    /// Throws "not found templete: " and the name.
    static Template& GetTemplate(std::string_view name);
    /// What follows the last "@". Without one, that is logged and the whole name is the answer.
    static std::string_view GetTemplateName(std::string_view fullName);

    /// The music that has been started and not stopped; the last is the one heard.
    static std::span<const Weak<AudioPlaying>> PlayingBackgroundMusics();

    /// No player for a short sound, or for no clip. The handle is absent once the player is back in its pool.
    static Weak<AudioPlaying> Play(const Platform::AssetRef<Platform::AudioClip>& clip, Platform::Vec3 position,
                                   EOptions options);
    static Task<Weak<AudioPlaying>> Play(std::string path, Platform::Vec3 position, EOptions options);

private:
    friend class AudioInitializer;
    friend class AudioPlaying;

    static void SetTemplates(std::span<Template> templates);
    static Weak<AudioPlaying> PlayImpl(std::string_view name, const Platform::AssetRef<Platform::AudioClip>& clip,
                                       const std::shared_ptr<AssetLoaded>& loaded, Platform::Vec3 position,
                                       EOptions options);
    static void PushMusic(AudioPlaying& music);
    static void RemoveMusic(AudioPlaying& music);
};

} // namespace Quarn
