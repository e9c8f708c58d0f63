/*
 * Checks the mixer by the very samples it puts out. SDL's disk driver writes the sound into a
 * named pipe, and Listen reads two seconds from it and drops the zeros, so it does not matter when
 * a sound starts. Sound mixed before a change may still be on its way, so some tests listen once
 * to get past it. The last test goes without a device and lets frame steps count the time.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/audio/AudioSource.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Platform {
namespace {

using Samples = std::vector<int16_t>;

/// Opens the mixer on a device that plays into a pipe, so a test waits for sound by reading it.
class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string pipe = mFolder.PathOf("speaker");
        ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        // Opening a pipe for reading waits for a writer and the other way round, so both ends must
        // open at the same time. The thread is joined when SetUp returns, and from then on
        // mSpeaker is set.
        const std::jthread opener([&] { mSpeaker = std::fopen(pipe.c_str(), "rb"); });
        ASSERT_TRUE(Mixer::Open());
    }

    void TearDown() override {
        FrameLoop::Reset();
        // Without a reader the pipe fills up and blocks whoever writes the sound, and Close could
        // wait for ever. Closing the writing end brings the EOF that ends this thread.
        std::thread drain([this] {
            while (std::fgetc(mSpeaker) != EOF) {
            }
        });
        Mixer::Close();
        drain.join();
        std::fclose(mSpeaker);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    /// The next two seconds of sound without their silence. The pipe holds far less than that.
    Samples Listen() const {
        Samples heard(2 * AudioClip::SAMPLE_RATE * AudioClip::CHANNELS);
        heard.resize(std::fread(heard.data(), sizeof(int16_t), heard.size(), mSpeaker));
        std::erase(heard, 0);
        return heard;
    }

    Testing::TempDirectory mFolder;
    std::FILE* mSpeaker = nullptr;
    AudioSource& mSource = Scene::Root().AddChild("source").AddComponent<AudioSource>();
};

TEST_F(MixerTest, AClipIsHeardOnceAtItsSourcesVolumeAlsoAfterItsOwnerLetGo) {
    auto clip = std::make_shared<AudioClip>(Samples{1000, -2000, 3000, -4000});
    mSource.SetVolume(0.5F);
    mSource.PlayOnce(clip);
    // The second request in the same frame must not add to the first, which would give 1000
    // instead of 500.
    mSource.PlayOnce(clip);
    clip.reset();
    EXPECT_EQ(Listen(), (Samples{500, -1000, 1500, -2000}));
}

TEST_F(MixerTest, ALoopOutlastsAFloodOfShortSoundsAndEndsWithItsSource) {
    mSource.Clip = std::make_shared<AudioClip>(Samples(200, 700));
    mSource.Loop = true;
    mSource.Play();
    const auto silence = std::make_shared<AudioClip>(Samples(AudioClip::SAMPLE_RATE * 4, 0));
    for (int i = 0; i < 100; ++i) {
        mSource.PlayOnce(silence);
        FrameLoop::Step(0);
    }
    Listen();
    EXPECT_EQ(std::ranges::count(Listen(), 700), 2 * AudioClip::SAMPLE_RATE * AudioClip::CHANNELS);
    mSource.GetNode().DestroyNow();
    Listen();
    EXPECT_EQ(Listen(), Samples());
}

TEST_F(MixerTest, ASumThatIsTooLoudIsTurnedDownAndKeepsItsShape) {
    Node& crowd = Scene::Root().AddChild("crowd");
    for (int i = 0; i < 8; ++i) {
        auto& loud = crowd.AddComponent<AudioSource>();
        loud.Clip = std::make_shared<AudioClip>(Samples{20000, -5000});
        loud.Loop = true;
        loud.Play();
    }
    const Samples heard = Listen();
    // Eight sources add up to 160000 and -40000. One factor for both keeps the second at a quarter
    // of the first, where clipping would give -32768. The last samples are read because the volume
    // has settled by then.
    EXPECT_NEAR(heard.at(heard.size() - 2), INT16_MAX, 2);
    EXPECT_NEAR(heard.back(), -INT16_MAX / 4, 2);

    crowd.DestroyNow();
    mSource.Clip = std::make_shared<AudioClip>(Samples{700, 700});
    mSource.Loop = true;
    mSource.Play();
    EXPECT_EQ(Listen().back(), 700);
}

TEST(SilentMixerTest, SourcesPlayOnWithoutADevice) {
    const Testing::LogCapture log;
    setenv("SDL_AUDIODRIVER", "none of them", 1);
    EXPECT_FALSE(Mixer::Open());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(log.Contains("playing without sound"));

    auto& source = Scene::Root().AddChild("source").AddComponent<AudioSource>();
    // This is one second of sound, so it still plays after 0.9 and is over after 1.1.
    source.Clip = std::make_shared<AudioClip>(Samples(AudioClip::SAMPLE_RATE * AudioClip::CHANNELS, 1));
    source.Play();
    FrameLoop::Step(0.9F);
    EXPECT_TRUE(source.IsPlaying());
    FrameLoop::Step(0.2F);
    EXPECT_FALSE(source.IsPlaying());
    FrameLoop::Reset();
}

} // namespace
} // namespace Platform
