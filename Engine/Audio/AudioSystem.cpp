/*
 * Connects a World's audio slot to a mixer device: construction installs the system, and playback
 * calls are passed straight to the device.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/Mixer/MixerDevice.h"
#include "Engine/Core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : _device(std::make_unique<MixerDevice>())
{
    _installation = world.Systems().audio.Install(*this);
}

AudioSystem::~AudioSystem()
{
    // Ends the installation while the device still exists, since members are destroyed after this
    // body.
    _installation.Reset();
}

AudioSystem* AudioSystem::Of(const World& world)
{
    // The cast also gives null when the slot holds another kind of audio system.
    return dynamic_cast<AudioSystem*>(world.Systems().audio.Get());
}

bool AudioSystem::HasDevice() const
{
    return _device->Open();
}

AudioSystem::Voice AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume)
{
    return _device->Play(clip, loop, volume);
}

void AudioSystem::Stop(Voice voice)
{
    _device->Stop(voice);
}

bool AudioSystem::IsPlaying(Voice voice) const
{
    return _device->IsPlaying(voice);
}

void AudioSystem::SetVolume(Voice voice, float volume)
{
    _device->SetVolume(voice, volume);
}

} // namespace engine
