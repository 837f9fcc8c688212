#pragma once

#include "Engine/Audio/AudioClip.h"

namespace engine {

// The app's own sounds, made from sine partials (no recordings).
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A soft servo hum that loops without a seam: a low fundamental with falling harmonics, a
    // faint gear whine and a slow flutter, one second long.
    static AudioClip ServoHum();

    // Short effects; each starts and ends in silence.
    // A dull wooden knock, for something landing on a table.
    static AudioClip LandingKnock();
    // Two bell notes rising (something arrived) or falling (it left again).
    static AudioClip LoadedChime();
    static AudioClip UnloadedChime();
    // A crack and a rumble that dies away over about two seconds.
    static AudioClip Explosion();
    // A one-second loop of a clock's tick and tock, for a bomb counting down.
    static AudioClip BombTicking();
};

} // namespace engine
