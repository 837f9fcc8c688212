/*
 * Plays one main clip and any number of overlapping one-shots, keeping the voice of each so it can
 * be stopped later. The audio system is looked up on each call, and without one playback calls
 * return early.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSystem* AudioSource::System() const
{
    return AudioSystem::Of(GetWorld());
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Reaches the main voice only; one-shots keep the volume they started with.
    if (AudioSystem* audio = System())
        audio->SetVolume(_voice, _volume);
}

void AudioSource::Play()
{
    AudioSystem* audio = System();
    if (audio == nullptr)
        return;
    // The old voice must end before its handle is overwritten, or nothing here could stop it any
    // more.
    audio->Stop(_voice);
    _voice = audio->Play(_clip, _loop, _volume);
}

void AudioSource::OnEnable()
{
    if (playOnEnable && _clip)
        Play();
}

void AudioSource::Stop()
{
    AudioSystem* audio = System();
    if (audio == nullptr)
        return;
    audio->Stop(_voice);
    _voice = {};
    for (AudioSystem::Voice voice : _oneShots)
        audio->Stop(voice);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    const AudioSystem* audio = System();
    return audio != nullptr && audio->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    AudioSystem* audio = System();
    if (audio == nullptr)
        return;
    // Drops the voices that have ended, so the list does not grow with each one-shot played.
    std::erase_if(_oneShots, [&](AudioSystem::Voice voice) { return !audio->IsPlaying(voice); });
    const AudioSystem::Voice voice = audio->Play(clip, false, _volume * volumeScale);
    if (voice.channel >= 0)
        _oneShots.push_back(voice);
}

} // namespace engine
