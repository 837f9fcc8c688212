#include "Engine/Audio/SoundSynth.h"

#include <cmath>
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
        const double flutter = 1 - kFlutterDepth * (0.5 + 0.5 * std::sin(kTau * kFlutter * t));
        samples[i] = static_cast<float>(kLevel * flutter * value);
    }
    return AudioClip("Servo hum", std::move(samples), kSampleRate);
}

} // namespace engine
