#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "tests/Support/DiskAudio.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <vector>

namespace {

using testing_support::AudioDriver;

std::shared_ptr<const engine::AudioClip> Hum()
{
    return std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum());
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    engine::AudioSource& Source()
    {
        auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
        source.SetClip(Hum());
        source.SetLoop(true);
        return source;
    }
};

TEST_F(AudioSourceTest, WithoutADeviceEveryCallIsAcceptedAndOneLineSaysSo)
{
    AudioDriver driver("no-such-driver");
    engine::AudioSystem audio(world);
    EXPECT_FALSE(audio.HasDevice());
    auto& source = Source();
    source.Play();
    source.PlayOneShot(Hum(), 0.5f);
    source.SetVolume(0.3f);
    Step(3);
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("No sound") != std::string::npos; }),
        1);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingPlaysAndNothingFails)
{
    auto& source = Source();
    source.Play();
    source.PlayOneShot(Hum());
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
}

TEST_F(AudioSourceTest, PlayingAndStoppingFollowTheSourceNotTheChannel)
{
    AudioDriver driver("dummy");
    engine::AudioSystem audio(world);
    ASSERT_TRUE(audio.HasDevice());
    auto& looping = Source();
    auto& other = Source();
    looping.Play();
    other.PlayOneShot(Hum());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FALSE(other.IsPlaying()) << "a one-shot is not the source's clip";
    other.Stop();
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    // Disabling a source silences it.
    looping.Play();
    looping.SetEnabled(false);
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioSourceTest, APlayOnEnableSourceStartsEachTimeItGoesLive)
{
    AudioDriver driver("dummy");
    engine::AudioSystem audio(world);
    ASSERT_TRUE(audio.HasDevice());
    // Built inside an instantiation, as a template does: the flag set after AddComponent counts.
    engine::GameObject& speaker = world.Instantiate({"Speaker", [](engine::GameObject& root) {
                                                         auto& source = root.AddComponent<engine::AudioSource>();
                                                         source.SetClip(Hum());
                                                         source.SetLoop(true);
                                                         source.playOnEnable = true;
                                                     }});
    auto& source = *speaker.GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Without the flag, going live plays nothing.
    auto& quiet = Source();
    quiet.SetEnabled(false);
    quiet.SetEnabled(true);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, TheMixHoldsALoopingSoundWhilePlayingAndSilenceAfterItStops)
{
    testing_support::TempDir folder;
    const auto file = folder / "mix.raw";
    {
        AudioDriver driver("disk", file);
        engine::AudioSystem audio(world);
        ASSERT_TRUE(audio.HasDevice());
        auto& source = Source();
        ASSERT_TRUE(testing_support::RecordFor(file, 0.1)) << "the recording never started";
        source.Play();
        // Well past the one-second clip, so the loop must come round.
        ASSERT_TRUE(testing_support::RecordFor(file, 2.6)) << "the recording stalled";
        EXPECT_TRUE(source.IsPlaying());
        source.Stop();
        ASSERT_TRUE(testing_support::RecordFor(file, 0.4)) << "the recording stalled";

        world.Shutdown();
        const auto levels = testing_support::RecordedLevels(file);
        // The driver's thread may run behind the wall clock on a busy machine, so the sound is
        // located in the recording rather than at the times the test slept.
        const auto loud = [&](std::size_t b) { return levels[b] > 0.02; };
        std::size_t onset = 0;
        while (onset < levels.size() && !loud(onset))
            ++onset;
        ASSERT_LT(onset, levels.size()) << "no sound at all";
        std::size_t end = levels.size();
        while (end > onset && levels[end - 1] == 0.0)
            --end;
        // Sound in every block from its start until the block where it was cut.
        for (std::size_t b = onset; b + 1 < end; ++b)
            ASSERT_TRUE(loud(b)) << "a gap in the loop at " << (b - onset) * 10 << " ms into the sound";
        EXPECT_GT((end - onset) * 10, 1200u) << "the loop did not come round";
        // Silence after the stop, not merely a recording that ends while still sounding.
        EXPECT_GE(levels.size() - end, 10u) << "still sounding when the recording ends";
    }
}

} // namespace
