/*
 * Routes each sound to the template named at the end of its name, and keeps the stack of
 * background music. A short sound goes straight to the template's source; others get a player from
 * the template's pool, which calls back into `PushMusic` and `RemoveMusic` when it starts and
 * stops.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <limits>

#include "base/logging/FDebug.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioPlaying.h"
#include "platform/scene/Node.h"
#include "platform/system/Preferences.h"

namespace Quarn {

using Platform::AssetRef;
using Platform::AudioClip;
using Platform::Preferences;

namespace {

constexpr const char* VOLUME_KEY_PREFIX = "Volume";

struct AudioState {
    // Only a view: the templates belong to the `AudioInitializer`, which must clear it before they
    // go.
    std::span<Audio::Template> Templates;
    std::vector<Weak<AudioPlaying>> PlayingBackgroundMusics;
};

AudioState state;

} // namespace

// Defined here because the pool's player type is only declared in the header.
Audio::Template::Template() = default;
Audio::Template::Template(Template&&) noexcept = default;
Audio::Template::~Template() = default;

Audio::Template& Audio::Template::Initialize() {
    // The pool keeps `this`, so a template that moved would leave it with a dangling pointer.
    Pool.CustomInstance = [this] { return OnCreateInstance(); };
    Root = &Source->GetNode().Top().AddChild(Name());
    Source->PlayOnCreate = false;
    // The source's own volume is the default when no preference is stored. `SetVolume` writes the
    // outcome back.
    SetVolume(Preferences::GetFloat(VOLUME_KEY_PREFIX + Name(), Volume()));
    return *this;
}

void Audio::Template::SetVolume(float volume) {
    Source->SetVolume(volume);
    // Reads the volume back from the source, so the clamped value is what gets stored and passed
    // on to the players.
    Preferences::SetFloat(VOLUME_KEY_PREFIX + Name(), Volume());
    for (AudioPlaying& player : Pool) {
        player.Source().SetVolume(Volume());
    }
}

std::unique_ptr<AudioPlaying> Audio::Template::OnCreateInstance() {
    return std::make_unique<AudioPlaying>(*this, Platform::Clone(*Source, *Root));
}

std::span<Audio::Template> Audio::Templates() {
    return state.Templates;
}

Audio::Template& Audio::GetTemplate(std::string_view name) {
    const auto found = std::ranges::find(state.Templates, name, &Template::Name);
    if (found == state.Templates.end()) {
        throw KeyNotFoundError("not found templete: " + std::string(name));
    }
    return *found;
}

std::string_view Audio::GetTemplateName(std::string_view fullName) {
    const size_t mark = fullName.rfind('@');
    const bool hasMark = mark != std::string_view::npos;
    FDebug::AssertError(hasMark, "audio not found template name\n{0}", fullName);
    return hasMark ? fullName.substr(mark + 1) : fullName;
}

std::span<const Weak<AudioPlaying>> Audio::PlayingBackgroundMusics() {
    return state.PlayingBackgroundMusics;
}

Weak<AudioPlaying> Audio::Play(const AssetRef<AudioClip>& clip, Platform::Vec3 position, EOptions options) {
    return clip ? PlayImpl(clip->Name(), clip, nullptr, position, options) : nullptr;
}

Task<Weak<AudioPlaying>> Audio::Play(std::string path, Platform::Vec3 position, EOptions options) {
    const std::shared_ptr<AssetLoaded> loaded = co_await AssetLoader::Load({}, path);
    co_return PlayImpl(path, loaded->As<AudioClip>(), loaded, position, options);
}

void Audio::SetTemplates(std::span<Template> templates) {
    // This empties the music stack as well, since its players belong to the pools of the former
    // templates.
    state = {templates, {}};
}

Weak<AudioPlaying> Audio::PlayImpl(std::string_view name, const AssetRef<AudioClip>& clip,
                                   const std::shared_ptr<AssetLoaded>& loaded, Platform::Vec3 position,
                                   EOptions options) {
    Template& audioTemplate = GetTemplate(GetTemplateName(name));
    const bool isShort = HasFlag(options, EOptions::ShortSound);
    if (loaded) {
        // No player holds on to a short sound, so its asset is cached for the length of the clip.
        // Otherwise it stays until the player returns to its pool and sets the time to 0.
        loaded->CacheTime = isShort ? clip->Length() : std::numeric_limits<float>::max();
    }
    if (isShort) {
        audioTemplate.Source->PlayOnce(clip);
        return nullptr;
    }

    AudioPlaying& player = audioTemplate.Pool.Create();
    player.mOptions = options;
    player.mAssetLoaded = loaded;
    player.Source().Clip = clip;
    player.Source().GetNode().SetPosition(position);
    // Comes last, because it reads the options to decide whether this is music and starts the
    // source with the clip set above.
    player.Play();
    return &player;
}

void Audio::PushMusic(AudioPlaying& music) {
    std::vector<Weak<AudioPlaying>>& stack = state.PlayingBackgroundMusics;
    // Music that is played again must neither fade itself out nor be listed twice.
    std::erase(stack, &music);
    if (!stack.empty()) {
        stack.back()->Pause();
    }
    stack.emplace_back(&music);
}

void Audio::RemoveMusic(AudioPlaying& music) {
    std::vector<Weak<AudioPlaying>>& stack = state.PlayingBackgroundMusics;
    // `Stop` calls this for every sound, and one that is not on the stack changes nothing. With A
    // below B, stopping B starts A over, while stopping A leaves B playing undisturbed.
    const bool wasTop = !stack.empty() && stack.back() == &music;
    std::erase(stack, &music);
    if (wasTop && !stack.empty()) {
        stack.back()->StartOver();
    }
}

} // namespace Quarn
