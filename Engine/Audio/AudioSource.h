#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

namespace engine {

// Plays a clip, once or looping, through its World's audio system. Every call is accepted
// without a sound device (or without an audio system); nothing then plays.
class AudioSource : public Component {
public:
    // Plays the clip from its start each time the source goes live (a bomb ticks from the
    // moment it is placed, a screen sounds as it opens).
    bool playOnEnable = false;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Restarts the clip from its beginning.
    void Play();
    void Stop();
    // The clip (not a one-shot) is sounding now.
    bool IsPlaying() const;
    // Plays a clip once over whatever this source plays; Stop ends it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    AudioSystem* System() const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    AudioSystem::Voice _voice;
    std::vector<AudioSystem::Voice> _oneShots;
};

} // namespace engine
