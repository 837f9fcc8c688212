#pragma once

#include "Engine/Audio/AudioClip.h"

#include <memory>

namespace engine {

// Background music made by our own sequencer: each track is a chord progression with bass,
// arpeggio, a seeded melody and drums, a little over a minute long, that loops without a
// seam. Making one takes about 0.15 s of one core, so a track is made when first asked for.
class SynthMusic {
public:
    static constexpr int kSampleRate = 22050; // plenty for music this plain, half the work
    static constexpr int kTrackCount = 3;

    // Track `index` modulo kTrackCount.
    static AudioClip Track(int index);
    // The same track, made on the first call and kept for the life of the program.
    static std::shared_ptr<const AudioClip> SharedTrack(int index);
    // Starts making the tracks not made yet on a thread of its own, so that a screen asking for
    // them later finds them made (or waits only for what is left) instead of stalling a frame.
    static void PrepareInBackground();
    // Track `index` if it is made already, else nothing: never waits and never makes it.
    static std::shared_ptr<const AudioClip> TrackIfMade(int index);
};

} // namespace engine
