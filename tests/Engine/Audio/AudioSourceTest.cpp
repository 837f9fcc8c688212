#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Chooses SDL's audio driver for the audio system the test creates, and puts the old one back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() { setenv("SDL_AUDIODRIVER", _old.c_str(), 1); }

private:
    std::string _old = "dummy";
};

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

// The level of each 10 ms block of a 16-bit stereo recording.
std::vector<double> BlockLevels(const std::vector<std::int16_t>& samples, int frequency)
{
    const std::size_t block = static_cast<std::size_t>(frequency / 100) * 2;
    std::vector<double> levels;
    for (std::size_t start = 0; start + block <= samples.size(); start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(block)) / 32768.0);
    }
    return levels;
}

TEST_F(AudioSourceTest, TheMixHoldsALoopingSoundWhilePlayingAndSilenceAfterItStops)
{
    testing_support::TempDir folder;
    const auto file = folder / "mix.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        AudioDriver driver("disk");
        engine::AudioSystem audio(world);
        ASSERT_TRUE(audio.HasDevice());
        auto& source = Source();
        std::this_thread::sleep_for(100ms);
        source.Play();
        // Well past the one-second clip, so the loop must come round.
        std::this_thread::sleep_for(1800ms);
        EXPECT_TRUE(source.IsPlaying());
        source.Stop();
        std::this_thread::sleep_for(400ms);

        world.Shutdown();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        const auto levels = BlockLevels(samples, 44100);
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
    unsetenv("SDL_DISKAUDIOFILE");
}

} // namespace
