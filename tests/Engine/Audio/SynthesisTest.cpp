#include "Engine/Audio/SoundSynth.h"
#include "Engine/Audio/Synth/SampleCanvas.h"
#include "Engine/Audio/SynthMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Sign changes per second over [from, to): a rough pitch or noisiness.
double CrossingRate(const AudioClip& clip, double from, double to)
{
    const auto& s = clip.Samples();
    const auto a = static_cast<std::size_t>(from * clip.SampleRate());
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.SampleRate()));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / (to - from);
}

// The step from the last sample round to the first, against the largest step near the seam:
// a click shows as a jump far above the music's own motion there.
void ExpectSeamless(const AudioClip& clip)
{
    const auto& s = clip.Samples();
    const std::size_t window = static_cast<std::size_t>(clip.SampleRate()) / 10;
    ASSERT_GT(s.size(), 2 * window);
    float nearby = 0;
    for (std::size_t i = 1; i < window; ++i) {
        nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
        nearby = std::max(nearby, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), nearby) << clip.Name();
}

TEST(SynthMusicTest, ThreeDistinctTracksOfOverAMinuteThatLoopWithoutAClick)
{
    std::vector<AudioClip> tracks;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < engine::SynthMusic::kTrackCount; ++i)
        tracks.push_back(engine::SynthMusic::Track(i));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    RecordProperty("SynthesisSeconds", std::to_string(took.count()));
    ASSERT_GE(tracks.size(), 3u);
    for (const AudioClip& track : tracks) {
        EXPECT_GE(track.Duration(), 60.0) << track.Name();
        EXPECT_LT(track.Duration(), 120.0) << track.Name();
        EXPECT_LE(Peak(track.Samples()), 1.0f) << track.Name() << " clips";
        // Sound all the way through, not one loud moment: every ten seconds carries music.
        for (double t = 0; t + 10 <= track.Duration(); t += 10) {
            const auto from = static_cast<std::size_t>(t * track.SampleRate());
            EXPECT_GT(Peak(track.Samples(), from, from + 10 * track.SampleRate()), 0.1f) << track.Name() << " at " << t;
        }
        ExpectSeamless(track);
    }
    for (std::size_t a = 0; a < tracks.size(); ++a)
        for (std::size_t b = a + 1; b < tracks.size(); ++b) {
            EXPECT_NE(tracks[a].Name(), tracks[b].Name());
            EXPECT_GT(std::abs(tracks[a].Duration() - tracks[b].Duration()), 0.5)
                << "other tempi give other lengths of whole progressions";
        }
    // Made on threads of their own or by the first caller, the shared tracks are the same music.
    const auto first = engine::SynthMusic::SharedTrack(1);
    engine::SynthMusic::PrepareInBackground();
    for (int index = 0; index < engine::SynthMusic::kTrackCount; ++index) {
        const auto shared = engine::SynthMusic::SharedTrack(index);
        EXPECT_EQ(shared->Name(), tracks[static_cast<std::size_t>(index)].Name());
        EXPECT_EQ(shared->Samples(), tracks[static_cast<std::size_t>(index)].Samples());
    }
    EXPECT_EQ(engine::SynthMusic::SharedTrack(1 + engine::SynthMusic::kTrackCount), first) << "made once";
}

struct EffectCase {
    const char* name;
    std::function<AudioClip()> make;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

TEST(SoundSynthTest, EffectsAreShortSoftEdgedAndOfTheirKind)
{
    const EffectCase cases[] = {
        {"knock", engine::SoundSynth::LandingKnock, 0.05, 0.4, false},
        {"loaded", engine::SoundSynth::LoadedChime, 0.3, 1.5, false},
        {"unloaded", engine::SoundSynth::UnloadedChime, 0.3, 1.5, false},
        {"explosion", engine::SoundSynth::Explosion, 1.0, 4.0, false},
        {"ticking", engine::SoundSynth::BombTicking, 0.5, 2.0, true},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip clip = c.make();
        const auto& s = clip.Samples();
        EXPECT_GE(clip.Duration(), c.minSeconds);
        EXPECT_LE(clip.Duration(), c.maxSeconds);
        const float peak = Peak(s);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        if (c.loops) {
            ExpectSeamless(clip);
        } else {
            // No click where the sound begins or is cut off.
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(Peak(s, s.size() - 20), 0.01f);
        }
    }
}

TEST(SoundSynthTest, ChimesRiseAndFallAndTheExplosionRumblesAndTheBombTicksTwiceASecond)
{
    const AudioClip loaded = engine::SoundSynth::LoadedChime();
    const AudioClip unloaded = engine::SoundSynth::UnloadedChime();
    EXPECT_LT(CrossingRate(loaded, 0.02, 0.1), CrossingRate(loaded, 0.3, 0.6));
    EXPECT_GT(CrossingRate(unloaded, 0.02, 0.1), CrossingRate(unloaded, 0.3, 0.6));

    const AudioClip explosion = engine::SoundSynth::Explosion();
    EXPECT_GT(CrossingRate(explosion, 0.0, 0.1), 2000) << "a noisy crack";
    EXPECT_GT(Peak(explosion.Samples(), explosion.SampleRate(), explosion.SampleRate() * 3 / 2), 0.02f)
        << "still rumbling after a second";
    EXPECT_LT(CrossingRate(explosion, 1.0, 1.5), CrossingRate(explosion, 0.0, 0.1)) << "the rumble is low";

    // Loud moments of the ticking loop: two, half a second apart.
    const AudioClip ticking = engine::SoundSynth::BombTicking();
    const auto& s = ticking.Samples();
    const std::size_t tenth = static_cast<std::size_t>(ticking.SampleRate()) / 10;
    std::vector<int> loudTenths;
    for (std::size_t t = 0; t * tenth < s.size(); ++t)
        if (Peak(s, t * tenth, (t + 1) * tenth) > 0.2f)
            loudTenths.push_back(static_cast<int>(t));
    EXPECT_EQ(loudTenths, (std::vector<int> {0, 5}));
}

} // namespace

namespace {

TEST(SampleCanvasTest, ALoopingCanvasCarriesANoteOverItsEndIntoItsStart)
{
    constexpr int kRate = 8000;
    constexpr double kSine[] = {1.0};
    // A slow-decaying 100 Hz note begun 0.05 s before the end of a one-second canvas.
    engine::SampleCanvas looping(1.0, kRate, true);
    engine::SampleCanvas cut(1.0, kRate, false);
    for (engine::SampleCanvas* canvas : {&looping, &cut})
        canvas->AddTone(0.95, 100, 0.3, 1.0, kSine, 0.001, 10.0);
    const std::vector<float> wrapped = looping.Take(1.0);
    const std::vector<float> alone = cut.Take(1.0);
    // Round the seam the wave goes on as a sine does: 2π·100/8000 per sample at most.
    const double sineStep = 6.2832 * 100 / kRate * 1.01;
    EXPECT_LE(std::abs(wrapped.front() - wrapped.back()), sineStep);
    EXPECT_GT(Peak(wrapped, 0, kRate / 5), 0.9f) << "the tail sounds at the start";
    // Without looping the note is cut where the canvas ends, and nothing sounds at the start.
    EXPECT_EQ(Peak(alone, 0, kRate / 2), 0.0f);
    EXPECT_EQ(wrapped.size(), alone.size());
}

} // namespace
