/*
 * Turns WAV bytes into float samples through SDL, keeping the file's own sample rate and channel
 * count. Loading, conversion and the final copy each use their own buffer, and a failure at any
 * SDL step gives an empty result.
 */
#include "Engine/Audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name))
    , _samples(std::move(samples))
    , _sampleRate(sampleRate > 0 ? sampleRate : 44100)
    , _channels(channels > 0 ? channels : 1)
{
}

double AudioClip::Duration() const
{
    // 88200 samples in 2 channels at 44100 Hz last 1 second. The constructor replaces rates and
    // channel counts below 1, so neither divisor is zero.
    return static_cast<double>(_samples.size()) / _channels / _sampleRate;
}

std::optional<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::byte> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the source, also when loading fails.
    if (SDL_LoadWAV_RW(source, 1, &wav, &buffer, &length) == nullptr)
        return std::nullopt;
    SDL_AudioCVT convert;
    std::optional<AudioClip> clip;
    if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) >= 0) {
        // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit
        // sound become 2000 bytes of floats.
        std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) == 0) {
            std::vector<float> samples(static_cast<std::size_t>(convert.len_cvt) / sizeof(float));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
            clip.emplace(std::move(name), std::move(samples), wav.freq, wav.channels);
        }
    }
    SDL_FreeWAV(buffer);
    return clip;
}

} // namespace engine
