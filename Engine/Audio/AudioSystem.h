#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/IAudioSystem.h"

#include <memory>

namespace engine {

class MixerDevice;
class World;

// The sound output of one World, installed in its audio slot while it lives. Without a sound
// device it logs one line and every playback does nothing, so the app runs the same with or
// without sound.
class AudioSystem final : public IAudioSystem {
public:
    // A playing sound: the channel it took and which use of that channel it is.
    struct Voice {
        int channel = -1;
        unsigned long use = 0;
    };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system installed on `world`, or null.
    static AudioSystem* Of(const World& world);

    bool HasDevice() const;
    // Volume 0..1. A voice with channel -1 when nothing could play.
    Voice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    // No frame work: the mixer plays on its own thread, and the data of clips that are gone is
    // freed when the next clip plays (polling the channels every frame holds the mixer up).
    void Update() override { }

private:
    std::unique_ptr<MixerDevice> _device;
    Connection _installation;
};

} // namespace engine
