#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A buffer that synthesised notes are mixed into. Every note starts and ends at silence, and
// on a looping canvas a note's tail runs on from the start, so the loop has no seam.
class SampleCanvas {
public:
    SampleCanvas(double seconds, int sampleRate, bool loops);

    int SampleRate() const { return _sampleRate; }
    double Seconds() const { return static_cast<double>(_samples.size()) / _sampleRate; }

    // A note of sine partials (harmonics[k] is the level of partial k + 1) that rises over
    // `attack` seconds, then decays by e every `decay` seconds and fades out at `length`.
    void AddTone(double start, double frequency, double length, double level, std::span<const double> harmonics,
        double attack, double decay);
    // A sine whose pitch glides exponentially from `from` to `to` over its length.
    void AddGlide(double start, double from, double to, double length, double level, double decay);
    // Noise, smoothed by a one-pole low-pass (`smoothing` 0: white, near 1: a rumble); with
    // `highPass` the smoothed part is taken away instead, leaving a hiss.
    void AddNoise(
        double start, double length, double level, double smoothing, bool highPass, double decay, std::uint32_t seed);

    // The samples scaled so that the loudest one is `peak`.
    std::vector<float> Take(double peak);

private:
    // Adds one note sample by sample; `value(i)` is the raw signal at the note's i-th sample.
    template <typename Signal>
    void Mix(double start, double length, double level, double attack, double decay, Signal value);

    std::vector<double> _samples;
    int _sampleRate;
    bool _loops;
};

} // namespace engine
