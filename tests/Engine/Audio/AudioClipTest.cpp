/*
 * Checks that 16-bit PCM WAV bytes decode to float samples and that cut, foreign or empty bytes
 * give no clip, then that the synthesised servo hum is quiet, low and free of a jump at its loop
 * point. The WAV input is built in memory by appending to one byte vector, so the order of the
 * appends is the file layout. The hum is judged by one pass over its samples for peak and largest
 * step, and a second for sign changes.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Put(std::vector<std::byte>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Copies the value as it lies in memory, so the header is right on a little-endian machine, the
// byte order RIFF uses.
void Put32(std::vector<std::byte>& out, std::uint32_t value)
{
    Put(out, &value, 4);
}
void Put16(std::vector<std::byte>& out, std::uint16_t value)
{
    Put(out, &value, 2);
}

// A 16-bit PCM WAV file of the given samples.
std::vector<std::byte> Wav(const std::vector<std::int16_t>& samples, int rate, int channels)
{
    std::vector<std::byte> out;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    Put(out, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Six samples add 12, giving 48.
    Put32(out, 36 + dataSize);
    Put(out, "WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    Put(out, "data", 4);
    Put32(out, dataSize);
    Put(out, samples.data(), dataSize);
    return out;
}

TEST(AudioClipTest, DecodesAPackagedWavAndRefusesOtherBytes)
{
    const std::vector<std::int16_t> samples {0, 16384, -16384, 32767, -32768, 8192};
    const auto clip = engine::AudioClip::FromWav("tone", Wav(samples, 22050, 2));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Samples().size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(clip->Samples()[i], samples[i] / 32768.0f, 1e-4f);
    // Six samples in two channels are three frames, hence 3 / 22050 seconds.
    EXPECT_NEAR(clip->Duration(), 3.0 / 22050, 1e-9);

    auto broken = Wav(samples, 22050, 2);
    // Thirty bytes end inside the format chunk, which runs to byte 36.
    broken.resize(30);
    const std::vector<std::byte> text {std::byte {'h'}, std::byte {'i'}};
    EXPECT_FALSE(engine::AudioClip::FromWav("cut", broken).has_value());
    EXPECT_FALSE(engine::AudioClip::FromWav("text", text).has_value());
    EXPECT_FALSE(engine::AudioClip::FromWav("empty", {}).has_value());
}

TEST(SoundSynthTest, ServoHumIsSoftAndLoopsWithoutASeam)
{
    const engine::AudioClip hum = engine::SoundSynth::ServoHum();
    const auto& s = hum.Samples();
    ASSERT_GT(s.size(), 1000u);
    float peak = 0;
    float largestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(s[i]));
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.5f) << "a hum, not a blare";
    // Going round from the last sample to the first is no bigger a step than any other.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // Mostly low: the sign changes about twice per cycle of a low fundamental, not of a beep.
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_LT(crossings / hum.Duration(), 1000);
}

} // namespace
