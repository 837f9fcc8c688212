/*
 * Plays clips on SDL_mixer channels. Play asks ChunkFor for the clip's samples in the device's
 * format, starts them on a free channel and returns a voice: the channel plus a use number. Stop,
 * IsPlaying and SetVolume first ask Owns whether that channel is still at that use, so an old
 * voice cannot touch a newer sound. When SDL cannot open audio, _open stays false and Play returns
 * an empty voice.
 */
#include "Engine/Audio/Mixer/MixerDevice.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

// Clamped first, so 1.5 gives MIX_MAX_VOLUME and 0.5 gives half of it.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerDevice::MixerDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
        Log::Info(std::string("No sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _open = true;
    // SDL may open the device with another rate or channel count than asked for, so conversions
    // aim at what it reports.
    Mix_QuerySpec(&_frequency, &_format, &_channels);
    // One use number per channel; 0 marks a channel not used yet, as _nextUse starts at 1.
    _channelUse.assign(static_cast<std::size_t>(Mix_AllocateChannels(kMixChannels)), 0);
}

MixerDevice::~MixerDevice()
{
    if (!_open)
        return;
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks)
        Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null when the conversion or the load fails; nothing is stored then, so the next call
// tries again.
Mix_Chunk* MixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip)
{
    if (auto found = _chunks.find(clip.get()); found != _chunks.end()) {
        if (!found->second.clip.expired())
            return found->second.chunk;
        // A clip that went away, and a new one at its address: the old sound ends here.
        for (int channel = 0; channel < static_cast<int>(_channelUse.size()); ++channel)
            if (Mix_GetChunk(channel) == found->second.chunk)
                Mix_HaltChannel(channel);
        Mix_FreeChunk(found->second.chunk);
        _chunks.erase(found);
    }
    DropUnusedChunks();
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), _format,
            static_cast<Uint8>(_channels), _frequency)
        < 0)
        return nullptr;
    const std::size_t length = clip->Samples().size() * sizeof(float);
    Chunk entry;
    entry.clip = clip;
    // SDL_ConvertAudio works in place and may need len_mult times the input size on the way.
    entry.bytes.resize(length * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(entry.bytes.data(), clip->Samples().data(), length);
    convert.buf = entry.bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0)
        return nullptr;
    const auto converted = static_cast<Uint32>(convert.needed ? convert.len_cvt : convert.len);
    // Mix_QuickLoad_RAW does not copy: the chunk points into entry.bytes. Moving the entry into
    // the map keeps the vector's buffer, so the pointer holds; resizing bytes later would break
    // it.
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), converted);
    if (entry.chunk == nullptr)
        return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    _chunks[clip.get()] = std::move(entry);
    return chunk;
}

void MixerDevice::DropUnusedChunks()
{
    // A chunk is freed once its clip is gone and no channel plays it.
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        // Mix_GetChunk still names a channel's last chunk after it ended, hence the Mix_Playing
        // test.
        bool playing = false;
        for (int channel = 0; channel < static_cast<int>(_channelUse.size()); ++channel)
            playing = playing || (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk);
        if (it->second.clip.expired() && !playing) {
            Mix_FreeChunk(it->second.chunk);
            it = _chunks.erase(it);
        } else {
            ++it;
        }
    }
}

AudioSystem::Voice MixerDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume)
{
    if (!_open || !clip || clip->Samples().empty())
        return {};
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr)
        return {};
    // Channel -1 takes the first free one, and the call returns -1 when none is free. A loop count
    // of -1 repeats without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelUse.size()))
        return {};
    Mix_Volume(channel, MixVolume(volume));
    // If use 5 played on channel 3 and use 6 now starts there, voice {3, 5} fails Owns from here
    // on.
    const unsigned long use = _nextUse++;
    _channelUse[static_cast<std::size_t>(channel)] = use;
    return {channel, use};
}

bool MixerDevice::Owns(AudioSystem::Voice voice) const
{
    return _open && voice.channel >= 0 && voice.channel < static_cast<int>(_channelUse.size())
        && _channelUse[static_cast<std::size_t>(voice.channel)] == voice.use;
}

void MixerDevice::Stop(AudioSystem::Voice voice)
{
    if (Owns(voice))
        Mix_HaltChannel(voice.channel);
}

bool MixerDevice::IsPlaying(AudioSystem::Voice voice) const
{
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void MixerDevice::SetVolume(AudioSystem::Voice voice, float volume)
{
    if (Owns(voice))
        Mix_Volume(voice.channel, MixVolume(volume));
}

} // namespace engine
