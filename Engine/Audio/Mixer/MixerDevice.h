#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

namespace engine {

// SDL_mixer's output device and the clips converted to its format. Only the frame thread
// calls it; the mixer's own thread only reads the converted chunks.
class MixerDevice {
public:
    MixerDevice();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool Open() const { return _open; }
    AudioSystem::Voice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void Stop(AudioSystem::Voice voice);
    bool IsPlaying(AudioSystem::Voice voice) const;
    void SetVolume(AudioSystem::Voice voice, float volume);

private:
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnusedChunks();
    bool Owns(AudioSystem::Voice voice) const;

    bool _open = false;
    int _frequency = 0;
    Uint16 _format = 0;
    int _channels = 0;
    std::map<const AudioClip*, Chunk> _chunks;
    std::vector<unsigned long> _channelUse; // the use each mixer channel is at
    unsigned long _nextUse = 1;
};

} // namespace engine
