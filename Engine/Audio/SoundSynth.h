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
};

} // namespace engine
