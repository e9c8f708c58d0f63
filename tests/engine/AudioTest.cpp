/*
 * Plays short clips through `Audio` and checks volumes, fades and the stack of background music.
 * `SetUpTemplates` makes three kinds of player with different fades, and `Wait` moves the frame
 * loop and the asset loader on by fixed steps. The tests hold players by weak references, which
 * turn null once a player is gone. Audio, assets and preferences are static, so `TearDown` resets
 * them for the next test.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/audio/AudioInitializer.h"
#include "engine/audio/AudioPlayable.h"
#include "engine/audio/AudioPlaying.h"
#include "engine/ui/FUIClickable.h"
#include "platform/PlatformTypes.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using namespace Platform;
using enum Audio::EOptions;

/// Half a second long.
AssetRef<AudioClip> MakeClip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(AudioClip::SAMPLE_RATE));
    clip->SetName(name);
    return clip;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        Application::SetDataDirectory(mData.Path());
        AssetLoading::LoadAssetCallback = [](const AssetLoaderPath& path) -> AssetLoading::Started {
            // Hands over the clip itself and not an operation to poll, so a load is finished as
            // soon as it starts.
            return MakeClip(path.Value);
        };
        AssetLoader::Info() = AssetLoaderInfo({1, 0, 0}, 0);
        AssetLoader::Info().AssetMetas->Add("song@music", {});
        AssetLoader::Info().AssetMetas->Add("click@sound", {});
        SetUpTemplates();
    }

    void TearDown() override {
        FrameLoop::Reset();
        AssetLoader::Reset();
        Preferences::Reset();
        Application::Reset();
        // This static would otherwise carry a clip from one test into the next.
        FUIClickable::Sound = nullptr;
    }

    static void SetUpTemplates() {
        Node& node = Scene::Root().AddChild("audio");
        auto initializer = std::make_unique<AudioInitializer>();
        initializer->ClickSoundPath = "click@Sound";
        // The numbers are the fade in and the fade out. "Music" has both, "Sound" has neither and
        // "Abrupt" has a fade out alone.
        for (const auto& [name, fadeIn, fadeOut] : {std::tuple{"Music", 1, 1}, {"Sound", 0, 0}, {"Abrupt", 0, 1}}) {
            Audio::Template& audioTemplate = initializer->TemplateSources.emplace_back();
            audioTemplate.Source = &node.AddChild(name).AddComponent<AudioSource>();
            audioTemplate.Source->SetVolume(0.5F);
            audioTemplate.Source->Loop = true;
            audioTemplate.FadeIn = fadeIn;
            audioTemplate.FadeOut = fadeOut;
        }
        node.AddComponent(std::move(initializer));
    }

    static void Wait(float seconds) {
        // An eighth has an exact binary form, so volumes and times can be compared for equality. A
        // wait that is not a multiple of it is rounded up to the next frame.
        constexpr float FRAME = 0.125F;
        for (; seconds > 0; seconds -= FRAME) {
            FrameLoop::Step(FRAME);
            AssetLoader::Update();
        }
    }

    static Weak<AudioPlaying> Play(const char* name, Audio::EOptions options = BackgroundMusic) {
        return Audio::Play(MakeClip(name), Vec3(0), options);
    }

    static AudioPlayable& AddPlayable(const char* path, Audio::EOptions options) {
        // Path and options are filled in before the node gets the component, which goes on to play
        // without a call to `Play`.
        auto playable = std::make_unique<AudioPlayable>();
        playable->Path = path;
        playable->Options = options;
        return static_cast<AudioPlayable&>(Scene::Root().AddChild(path).AddComponent(std::move(playable)));
    }

    static bool IsStack(std::vector<Weak<AudioPlaying>> expected) {
        return std::ranges::equal(Audio::PlayingBackgroundMusics(), expected);
    }

    Testing::TempDirectory mData;
    Testing::LogCapture mLog;
};

TEST_F(AudioTest, TheEndOfANameChoosesTheTemplate) {
    // The name ends in "Sound", so "Music" in the middle counts for nothing. A short sound hands
    // back no player, and the one active player counted below is that of the second call.
    EXPECT_FALSE(Play("a@Music@Sound", ShortSound));
    EXPECT_TRUE(Play("a@Music@Sound", None));
    EXPECT_EQ(Audio::GetTemplate("Sound").Pool.ActiveCount(), 1);
    EXPECT_EQ(Testing::ErrorText([] { Play("bare"); }), "not found templete: bare");
    EXPECT_EQ(mLog.Errors(), std::vector<std::string>{"audio not found template name\nbare"});
}

TEST_F(AudioTest, AVolumeIsClampedAppliedAndKeptForTheNextStart) {
    const Weak<AudioPlaying> player = Play("a@Sound", None);
    Audio::GetTemplate("Sound").SetVolume(1.7F);
    Audio::GetTemplate("Music").SetVolume(-0.2F);
    // The player took 0.5 from its template. The new volume, 1.7 cut down to 1, reaches it
    // although it is already playing.
    EXPECT_EQ(player->Source().Volume(), 1);

    FrameLoop::Reset();
    // Drops the preferences held in memory. The data directory stays, so the templates set up next
    // find the volumes that were kept: 0 for "Music", the first in the list, and 1 for "Sound".
    Preferences::Reset();
    EXPECT_FALSE(player);
    SetUpTemplates();
    EXPECT_EQ(Audio::Templates()[0].Volume(), 0);
    EXPECT_EQ(Preferences::GetFloat("VolumeSound"), 1);
}

TEST_F(AudioTest, NewMusicFadesTheOldOutAndStoppingItBringsThatBack) {
    const Weak<AudioPlaying> lobby = Play("lobby@Music");
    Wait(0.25F);
    // Two frames of 0.125 seconds bring the volume to 0.25, half of the template's 0.5.
    EXPECT_EQ(lobby->Source().Volume(), 0.25F);
    Wait(1);
    const Weak<AudioPlaying> battle = Play("battle@Music");
    Wait(1);
    // Music that is covered by other music goes on playing at volume zero and keeps its place in
    // the stack.
    EXPECT_TRUE(lobby->Source().IsPlaying());
    EXPECT_EQ(lobby->Source().Volume(), 0);
    EXPECT_EQ(battle->Source().Volume(), 0.5F);

    battle->Stop();
    // The music that comes back starts from its beginning, at once and not after the other has
    // faded out.
    EXPECT_EQ(lobby->Source().Elapsed(), 0);
    Wait(0.75F);
    // A second stop in the middle of the fade changes nothing: the player has already left the
    // stack, and it is gone one second after the first stop.
    battle->Stop();
    EXPECT_TRUE(IsStack({lobby}));
    Wait(0.25F);
    EXPECT_FALSE(battle);
    EXPECT_EQ(lobby->Source().Volume(), 0.5F);
    EXPECT_EQ(lobby->Source().Elapsed(), 1);
    Wait(2);
    EXPECT_TRUE(mLog.Errors().empty());
}

TEST_F(AudioTest, MusicResumesAudiblyWithoutAFadeInAndLowerMusicStopsUnnoticed) {
    const Weak<AudioPlaying> first = Play("first@Abrupt");
    const Weak<AudioPlaying> second = Play("second@Abrupt");
    const Weak<AudioPlaying> third = Play("third@Sound");
    Wait(0.125F);
    third->Stop();
    // A template without a fade out gives its player back right at the stop.
    EXPECT_FALSE(third);
    Wait(1);
    // The third clip had begun to fade this one out. "Abrupt" has no fade in to undo that, so the
    // volume must be set straight back to 0.5.
    EXPECT_EQ(second->Source().Volume(), 0.5F);

    // This music lies below the one that sounds. Removing it must not restart `second`, whose
    // elapsed time stays at the one second of the last wait.
    first->Stop();
    EXPECT_EQ(second->Source().Elapsed(), 1);
    // Playing what is already on top neither adds it to the stack twice nor changes its volume.
    second->Play();
    Wait(1);
    EXPECT_TRUE(IsStack({second}));
    EXPECT_EQ(second->Source().Volume(), 0.5F);
}

TEST_F(AudioTest, APlayableNeverStopsTheNextUserOfItsPlayer) {
    AudioPlayable& playable = AddPlayable("song@Music", BackgroundMusic);
    // The component also plays by itself, yet the stack gets one entry and not two.
    playable.Play();
    Wait(1);
    EXPECT_EQ(Audio::PlayingBackgroundMusics().size(), 1U);
    playable.Stop();
    Wait(2);

    AddPlayable("song@Music", BackgroundMusic);
    Wait(1);
    // This playable's own music ended long ago. Its destruction must leave alone the playable that
    // has started since.
    playable.GetNode().DestroyNow();
    // Destroyed in the same frame in which it was added, so it never gets to play.
    AddPlayable("song@Music", BackgroundMusic).GetNode().DestroyNow();
    Wait(2);
    ASSERT_EQ(Audio::PlayingBackgroundMusics().size(), 1U);
    EXPECT_EQ(Audio::PlayingBackgroundMusics()[0]->Source().Volume(), 0.5F);
    EXPECT_TRUE(mLog.Errors().empty());
}

TEST_F(AudioTest, ClipsStayCachedForAsLongAsTheySound) {
    AudioPlayable& music = AddPlayable("song@Music", BackgroundMusic);
    AddPlayable("click@Sound", ShortSound);
    Wait(0.25F);
    // A short sound has no player to hold its clip, so the cache time is set to the clip's length
    // of half a second.
    EXPECT_EQ(AssetLoader::AssetLoadeds()["click@sound"]->CacheTime, 0.5F);
    Wait(10);
    const std::shared_ptr<AssetLoaded> song = AssetLoader::AssetLoadeds()["song@music"];
    // Ten seconds on, the looping music still holds the song, and an unforced unload is refused.
    // After the stop and its fade it is allowed.
    EXPECT_FALSE(AssetLoader::Unload(song, false));
    music.Stop();
    Wait(1);
    EXPECT_TRUE(AssetLoader::Unload(song, false));
}

TEST_F(AudioTest, TheClickSoundOutlivesItsCacheEntry) {
    AudioInitializer::Initialize();
    Wait(0.25F);
    ASSERT_TRUE(FUIClickable::Sound);
    // The loader has already dropped its entry, but the static still holds the clip and keeps it
    // usable.
    EXPECT_FALSE(FUIClickable::Sound->HasEnded());
    EXPECT_TRUE(AssetLoader::AssetLoadeds().IsEmpty());
}

} // namespace
} // namespace Quarn
