#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound held in memory as float samples in -1..1, interleaved by channel.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels = 1);

    // Decodes a RIFF WAV file's bytes; nothing for bytes that are not one.
    static std::optional<AudioClip> FromWav(std::string name, std::span<const std::byte> bytes);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    double Duration() const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    int _channels;
};

} // namespace engine
