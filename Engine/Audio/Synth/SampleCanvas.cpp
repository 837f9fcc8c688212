/*
 * Mixes synthesised notes into one buffer of doubles. AddTone, AddGlide and AddNoise each build a
 * signal that carries state from sample to sample and pass it to Mix, which shapes it with an
 * envelope and adds it at its place. Sums may pass 1 freely, as Take scales the whole buffer at
 * the end.
 */
#include "Engine/Audio/Synth/SampleCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kFadeOut = 0.012; // seconds: long enough to end any note without a click

// Sine by recurrence: far cheaper than std::sin per sample, and exact enough for a few seconds.
class Oscillator {
public:
    Oscillator(double frequency, int sampleRate)
        : _step(2 * std::cos(kTau * frequency / sampleRate))
        , _previous(-std::sin(kTau * frequency / sampleRate))
    {
    }
    // Uses sin(a + s) = 2 cos(s) sin(a) - sin(a - s), starting from sin(0) and sin(-s). At a
    // quarter of the sample rate _step is 0 and the values run 0, 1, 0, -1.
    double Next()
    {
        const double value = _current;
        _current = _step * _current - _previous;
        _previous = value;
        return value;
    }

private:
    double _step;
    double _previous;
    double _current = 0;
};

} // namespace

SampleCanvas::SampleCanvas(double seconds, int sampleRate, bool loops)
    : _samples(static_cast<std::size_t>(std::max(1.0, std::round(seconds * sampleRate))))
    , _sampleRate(sampleRate)
    , _loops(loops)
{
}

template <typename Signal>
void SampleCanvas::Mix(double start, double length, double level, double attack, double decay, Signal value)
{
    const auto first = static_cast<long>(std::round(start * _sampleRate));
    const auto count = static_cast<long>(length * _sampleRate);
    const auto size = static_cast<long>(_samples.size());
    const double attackSamples = std::max(1.0, attack * _sampleRate);
    // At most half the note: 0.02 s at 44100 Hz is 882 samples, so the fade takes 441 instead of
    // 529.
    const double fadeSamples = std::min(kFadeOut * _sampleRate, count / 2.0);
    // Multiplied in once per sample, this reaches 1/e after `decay` seconds.
    const double fall = std::exp(-1.0 / (decay * _sampleRate));
    double envelope = level;
    // The double modulo also wraps a negative start: with size 100, -5 becomes 95.
    long at = _loops ? ((first % size) + size) % size : first;
    for (long i = 0; i < count; ++i, ++at) {
        if (_loops && at == size)
            at = 0;
        // Called even for samples that fall off the canvas, so the signal's state stays in step
        // with i.
        const double raw = value(i);
        double gain = envelope;
        if (i < attackSamples)
            gain *= i / attackSamples;
        else
            envelope *= fall;
        if (i > count - fadeSamples)
            gain *= (count - i) / fadeSamples;
        if (at >= 0 && at < size)
            _samples[static_cast<std::size_t>(at)] += gain * raw;
    }
}

void SampleCanvas::AddTone(double start, double frequency, double length, double level,
    std::span<const double> harmonics, double attack, double decay)
{
    std::vector<Oscillator> partials;
    std::vector<double> levels;
    for (std::size_t k = 0; k < harmonics.size(); ++k) {
        const double partial = frequency * static_cast<double>(k + 1);
        // Partials from half the sample rate up would fold back as false lower pitches.
        if (partial < _sampleRate / 2.0) {
            partials.emplace_back(partial, _sampleRate);
            levels.push_back(harmonics[k]);
        }
    }
    Mix(start, length, level, attack, decay, [&](long) {
        double sum = 0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            sum += levels[k] * partials[k].Next();
        return sum;
    });
}

void SampleCanvas::AddGlide(double start, double from, double to, double length, double level, double decay)
{
    const double total = length * _sampleRate;
    double phase = 0;
    Mix(start, length, level, 0.002, decay, [&](long i) {
        // The phase is summed because the pitch changes: halfway from 260 to 140 Hz it is about
        // 191 Hz. Both ends must be above 0.
        phase += kTau * from * std::pow(to / from, i / total) / _sampleRate;
        return std::sin(phase);
    });
}

void SampleCanvas::AddNoise(
    double start, double length, double level, double smoothing, bool highPass, double decay, std::uint32_t seed)
{
    std::uint32_t state = seed * 2654435761u + 1;
    double smooth = 0;
    Mix(start, length, level, 0.001, decay, [&](long) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^23, less 1, give a value from -1 up to but not including 1.
        const double white = static_cast<double>(state >> 8) / (1 << 23) - 1;
        smooth = smoothing * smooth + (1 - smoothing) * white;
        return highPass ? white - smooth : smooth;
    });
}

std::vector<float> SampleCanvas::Take(double peak)
{
    double loudest = 0;
    for (double sample : _samples)
        loudest = std::max(loudest, std::abs(sample));
    // A silent canvas stays silent instead of dividing by 0.
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(_samples.size());
    std::transform(_samples.begin(), _samples.end(), out.begin(),
        [scale](double sample) { return static_cast<float>(sample * scale); });
    return out;
}

} // namespace engine
