/*
 * Composes the background tracks and hands out shared clips of them. Track renders one Style bar
 * by bar onto a looping canvas: pad, bass, arpeggio, melody and drums. The finished clips live in
 * TrackSlots as shared futures, filled either by a deferred call that the first SharedTrack caller
 * runs or by the thread PrepareInBackground starts. A slot is claimed under the guard, but the
 * rendering happens outside it, so the lock is held only briefly.
 */
#include "Engine/Audio/SynthMusic.h"

#include "Engine/Audio/Synth/SampleCanvas.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr double kMinimumSeconds = 60;

// Any index names a track: negative ones count back from the last.
std::size_t TrackOf(int index)
{
    // In C++ % keeps the sign: -1 stays -1, and adding 3 makes it 2. The last % brings sums of 3
    // or more back into range.
    return static_cast<std::size_t>(
        ((index % SynthMusic::kTrackCount) + SynthMusic::kTrackCount) % SynthMusic::kTrackCount);
}

struct Style {
    const char* name;
    double beatsPerMinute;
    int rootNote; // MIDI note of the key's tonic
    std::array<int, 4> chords; // scale degree (0-based, minor scale) of each bar's chord
    std::array<double, 6> lead; // harmonics of the melody voice
    std::array<double, 4> arp; // harmonics of the arpeggio voice
    int arpStepsPerBeat; // 2 or 4
    // With 16 steps, 0x0101 sets steps 0 and 8, the first and third beat.
    std::uint32_t kicks; // 16 steps per bar, bit n = a kick on step n
    std::uint32_t snares;
    std::uint32_t hats;
    std::uint32_t seed;
};

constexpr Style kStyles[SynthMusic::kTrackCount] = {
    {"Workshop", 112, 57, {0, 5, 2, 6}, {1, 0.5, 0.33, 0.25, 0.2, 0.16}, {1, 0, 0.33, 0}, 4, 0x0101, 0x1010, 0x5555, 3},
    {"Circuit", 126, 62, {0, 3, 6, 4}, {1, 0, 0.45, 0, 0.2, 0}, {1, 0.6, 0.3, 0.1}, 2, 0x1111, 0x1010, 0xEEEE, 8},
    {"Countdown", 92, 52, {0, 2, 3, 4}, {1, 0.3, 0.05, 0.1, 0, 0}, {1, 0, 0, 0.2}, 2, 0x0081, 0x0100, 0x4444, 13},
};

constexpr int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

double NoteFrequency(int midiNote)
{
    // Note 69 is 440 Hz and 12 notes double it, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// The MIDI note of scale step `step` (may pass the octave) above the root.
int ScaleNote(int root, int step)
{
    // Rounds the octave down for negative steps too: -1 gives octave -1 and scale index 6, so root
    // - 12 + 10. Step 9 gives octave 1 and index 2, so root + 15.
    const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    return root + 12 * octave + kMinorScale[step - 7 * octave];
}

class Seeded {
public:
    explicit Seeded(std::uint32_t seed)
        : _state(seed * 747796405u + 2891336453u)
    {
    }
    int Below(int bound)
    {
        _state = _state * 1664525u + 1013904223u;
        // Taken from the upper bits, as the low bits of such a generator repeat after short runs.
        // bound must be above 0.
        return static_cast<int>((_state >> 16) % static_cast<std::uint32_t>(bound));
    }

private:
    std::uint32_t _state;
};

void AddDrums(SampleCanvas& canvas, const Style& style, double barStart, double step, int bar)
{
    for (int n = 0; n < 16; ++n) {
        const double at = barStart + n * step;
        const auto seed = static_cast<std::uint32_t>(bar * 16 + n);
        if (style.kicks >> n & 1)
            canvas.AddGlide(at, 150, 45, 0.3, 0.9, 0.09);
        if (style.snares >> n & 1)
            canvas.AddNoise(at, 0.18, 0.35, 0.3, false, 0.05, seed);
        if (style.hats >> n & 1)
            canvas.AddNoise(at, 0.05, 0.12, 0.5, true, 0.012, seed + 7);
    }
}

} // namespace

AudioClip SynthMusic::Track(int index)
{
    const Style& style = kStyles[TrackOf(index)];
    const double beat = 60.0 / style.beatsPerMinute;
    const double bar = 4 * beat;
    // Rounded up to a multiple of four bars, so the loop ends where the chords start over. At 126
    // beats per minute a bar is 1.905 s; 60 s are 7.875 progressions, so 8, or 32 bars and about
    // 61 s.
    const int bars = static_cast<int>(std::ceil(kMinimumSeconds / bar / 4)) * 4; // whole progressions
    SampleCanvas canvas(bars * bar, kSampleRate, true);
    Seeded random(style.seed);
    constexpr double kBass[] = {1, 0.5, 0.25, 0.12};
    constexpr double kPad[] = {1, 0.2, 0.1};
    int melodyStep = 7;
    for (int b = 0; b < bars; ++b) {
        const double start = b * bar;
        const int degree = style.chords[static_cast<std::size_t>(b % 4)];
        // Every second scale step: root 57 with degree 5 gives notes 65, 69 and 72.
        const int triad[3] = {ScaleNote(style.rootNote, degree), ScaleNote(style.rootNote, degree + 2),
            ScaleNote(style.rootNote, degree + 4)};
        for (int note : triad)
            canvas.AddTone(start, NoteFrequency(note), bar, 0.08, kPad, 0.3, 3.0);
        // Root on beats 0 and 2, top note of the triad on 1 and 3, two octaves down.
        for (int q = 0; q < 4; ++q)
            canvas.AddTone(
                start + q * beat, NoteFrequency(triad[q % 2 == 0 ? 0 : 2] - 24), beat * 0.9, 0.5, kBass, 0.005, 0.4);
        const int arpSteps = 4 * style.arpStepsPerBeat;
        for (int s = 0; s < arpSteps; ++s)
            canvas.AddTone(start + s * bar / arpSteps, NoteFrequency(triad[s % 3] + 12), bar / arpSteps * 1.5, 0.12,
                style.arp, 0.003, 0.12);
        // The melody: a walk on the scale, resting now and then, and closing each progression.
        const bool closing = b % 4 == 3;
        for (int q = 0; q < 4; ++q) {
            // One beat in four rests on average; the last bar of a progression skips the draw, so
            // its note is not left out.
            if (!closing && random.Below(4) == 0)
                continue;
            // Moves by -2 to +2 within 3 to 13; 7 is the tonic, since 7 is subtracted again below.
            // In a closing bar the note is the chord's root, held for nearly the whole bar, and
            // the next walk sets out from it.
            melodyStep = closing ? degree + 7 : std::clamp(melodyStep + random.Below(5) - 2, 3, 13);
            const double length = closing ? bar - q * beat : beat;
            canvas.AddTone(start + q * beat, NoteFrequency(ScaleNote(style.rootNote + 12, melodyStep - 7)),
                length * 0.95, 0.22, style.lead, 0.01, 0.5);
            if (closing)
                break;
        }
        AddDrums(canvas, style, start, bar / 16, b);
    }
    return AudioClip(style.name, canvas.Take(0.45), kSampleRate);
}

namespace {

using SharedClip = std::shared_ptr<const AudioClip>;

// One slot a track, filled by whichever comes first: the background maker or the first caller.
struct TrackSlots {
    std::mutex guard;
    std::array<std::shared_future<SharedClip>, SynthMusic::kTrackCount> made;
    // The background maker; the program's end waits for it.
    std::future<void> maker;
};

TrackSlots& Slots()
{
    static TrackSlots slots;
    return slots;
}

SharedClip Make(int index)
{
    return std::make_shared<const AudioClip>(SynthMusic::Track(index));
}

} // namespace

std::shared_ptr<const AudioClip> SynthMusic::SharedTrack(int index)
{
    TrackSlots& slots = Slots();
    std::shared_future<SharedClip> slot;
    {
        const std::lock_guard lock(slots.guard);
        auto& made = slots.made[TrackOf(index)];
        // Deferred, so this only reserves the slot; the track is rendered inside get, by the first
        // caller to reach it, while others wait on the same future.
        if (!made.valid())
            made = std::async(std::launch::deferred, Make, index).share();
        slot = made;
    }
    return slot.get();
}

std::shared_ptr<const AudioClip> SynthMusic::TrackIfMade(int index)
{
    TrackSlots& slots = Slots();
    const std::lock_guard lock(slots.guard);
    const auto& made = slots.made[TrackOf(index)];
    // wait_for reports a deferred call as deferred, without running it, so a track that is
    // reserved but not rendered counts as not made.
    if (!made.valid() || made.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return made.get();
}

void SynthMusic::PrepareInBackground()
{
    TrackSlots& slots = Slots();
    const std::lock_guard lock(slots.guard);
    if (slots.maker.valid())
        return;
    std::vector<std::pair<int, std::promise<SharedClip>>> jobs;
    for (int index = 0; index < kTrackCount; ++index)
        if (auto& made = slots.made[static_cast<std::size_t>(index)]; !made.valid()) {
            std::promise<SharedClip> promise;
            // Claimed before the thread starts, so SharedTrack finds a valid future and waits for
            // it instead of rendering the track a second time.
            made = promise.get_future().share();
            jobs.emplace_back(index, std::move(promise));
        }
    // One thread, one track after another: it never takes more than one core from the frames.
    slots.maker = std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        for (auto& [index, promise] : jobs) {
            try {
                promise.set_value(Make(index));
            } catch (...) {
                // Passed on to whoever calls get; the loop then goes on with the next track.
                promise.set_exception(std::current_exception());
            }
        }
    });
}

} // namespace engine
