/*
 * Computes the app's sounds as sample arrays. The servo hum sums sines directly, while the others
 * lay tones, glides and noise on a SampleCanvas and let Take scale the mix to a chosen peak, so
 * the levels given to the layers only matter relative to one another. Noise seeds are constants,
 * so a sound comes out the same on each call.
 */
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Audio/Synth/SampleCanvas.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

struct Partial {
    double frequency; // whole cycles per second, so that a one-second loop closes on itself
    double amplitude;
    double phase;
};

} // namespace

AudioClip SoundSynth::ServoHum()
{
    // The amplitudes add up to 1.893, which kLevel brings to about 0.30 at most, so the sum cannot
    // clip.
    const Partial partials[] = {
        {110, 1.0, 0.0},
        {220, 0.45, 0.7},
        {330, 0.22, 1.9},
        {440, 0.12, 2.4},
        {550, 0.06, 0.3},
        {1870, 0.025, 1.1}, // gear whine
        {1913, 0.018, 2.9},
    };
    constexpr double kFlutter = 7; // Hz, also whole
    constexpr double kFlutterDepth = 0.12;
    constexpr double kLevel = 0.16;

    std::vector<float> samples(kSampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double value = 0;
        for (const Partial& partial : partials)
            value += partial.amplitude * std::sin(kTau * partial.frequency * t + partial.phase);
        // Swings between 0.88 and 1, so the flutter only lowers the level.
        const double flutter = 1 - kFlutterDepth * (0.5 + 0.5 * std::sin(kTau * kFlutter * t));
        samples[i] = static_cast<float>(kLevel * flutter * value);
    }
    return AudioClip("Servo hum", std::move(samples), kSampleRate);
}

namespace {

// Bell-like partials: a strong fundamental, an octave and faint upper ones.
constexpr double kBell[] = {1.0, 0.0, 0.5, 0.0, 0.25, 0.0, 0.1};

AudioClip Chime(std::string name, double firstFrequency, double secondFrequency)
{
    // The second note starts at 0.12 s, while the first still rings, and its 0.78 s end together
    // with the 0.9 s canvas.
    SampleCanvas canvas(0.9, SoundSynth::kSampleRate, false);
    canvas.AddTone(0.0, firstFrequency, 0.45, 1.0, kBell, 0.004, 0.18);
    canvas.AddTone(0.12, secondFrequency, 0.78, 1.0, kBell, 0.004, 0.25);
    return AudioClip(std::move(name), canvas.Take(0.5), SoundSynth::kSampleRate);
}

} // namespace

AudioClip SoundSynth::LandingKnock()
{
    SampleCanvas canvas(0.2, kSampleRate, false);
    canvas.AddGlide(0.0, 260, 140, 0.19, 1.0, 0.035);
    canvas.AddNoise(0.0, 0.03, 0.6, 0.6, false, 0.006, 7);
    return AudioClip("Landing knock", canvas.Take(0.6), kSampleRate);
}

AudioClip SoundSynth::LoadedChime()
{
    return Chime("Loaded chime", 659.26, 987.77); // E5, then B5
}

AudioClip SoundSynth::UnloadedChime()
{
    return Chime("Unloaded chime", 987.77, 659.26);
}

AudioClip SoundSynth::Explosion()
{
    SampleCanvas canvas(2.2, kSampleRate, false);
    canvas.AddNoise(0.0, 0.25, 1.0, 0.2, false, 0.05, 11); // the crack
    // Smoothing near 1 leaves the low end of the noise; at 2.2 s this layer fills the canvas and
    // sets how long the sound lasts.
    canvas.AddNoise(0.0, 2.2, 1.6, 0.97, false, 0.55, 12); // the rumble
    canvas.AddGlide(0.0, 90, 35, 1.6, 0.5, 0.4);
    return AudioClip("Explosion", canvas.Take(0.8), kSampleRate);
}

AudioClip SoundSynth::BombTicking()
{
    constexpr double kClick[] = {1.0, 0.4, 0.2};
    // A looping canvas, with clicks at 0 and 0.5 s: the half-second spacing holds across the loop
    // point too.
    SampleCanvas canvas(1.0, kSampleRate, true);
    canvas.AddTone(0.0, 2100, 0.04, 1.0, kClick, 0.0005, 0.006);
    canvas.AddNoise(0.0, 0.02, 0.5, 0.0, true, 0.003, 21);
    canvas.AddTone(0.5, 1500, 0.04, 0.8, kClick, 0.0005, 0.006);
    canvas.AddNoise(0.5, 0.02, 0.4, 0.0, true, 0.003, 22);
    return AudioClip("Bomb ticking", canvas.Take(0.5), kSampleRate);
}

} // namespace engine
