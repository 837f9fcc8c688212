#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/Mixer/MixerDevice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Until the World holds its subsystems itself, each AudioSystem registers here for its life.
std::vector<std::pair<const World*, AudioSystem*>>& Installed()
{
    static std::vector<std::pair<const World*, AudioSystem*>> installed;
    return installed;
}

} // namespace

AudioSystem::AudioSystem(World& world)
    : _device(std::make_unique<MixerDevice>())
{
    Installed().emplace_back(&world, this);
}

AudioSystem::~AudioSystem()
{
    std::erase_if(Installed(), [this](const auto& entry) { return entry.second == this; });
}

AudioSystem* AudioSystem::Of(const World& world)
{
    for (const auto& [owner, audio] : Installed())
        if (owner == &world)
            return audio;
    return nullptr;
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
