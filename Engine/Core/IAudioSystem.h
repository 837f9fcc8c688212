#pragma once

namespace engine {

// The sound output of a World as the frame sees it: Update runs once a frame in the audio
// phase, after the components and routines have started and stopped this frame's sounds.
class IAudioSystem {
public:
    virtual ~IAudioSystem() = default;
    virtual void Update() = 0;
};

} // namespace engine
