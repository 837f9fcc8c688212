#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// Chooses SDL's audio driver for the audio systems created while it lives, and puts the old
// one back. With "disk", the mix is recorded to `file` as 16-bit stereo at 44.1 kHz.
class AudioDriver {
public:
    explicit AudioDriver(const char* name, const std::filesystem::path& file = {})
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
        if (!file.empty())
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver()
    {
        setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::string _old = "dummy";
};

// The loudness (RMS, 0..1) of each 10 ms of a recording the disk driver wrote.
inline std::vector<double> RecordedLevels(const std::filesystem::path& file)
{
    constexpr std::size_t kBlock = 441 * 2;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    std::vector<double> levels;
    for (std::size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
        double sum = 0;
        for (std::size_t i = start; i < start + kBlock; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / kBlock) / 32768.0);
    }
    return levels;
}

// Seconds of mix the disk driver has written to `file` so far.
inline double RecordedSeconds(const std::filesystem::path& file)
{
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(file, missing);
    return missing ? 0 : static_cast<double>(bytes) / (44100 * 2 * sizeof(std::int16_t));
}

// Waits until the recording has grown by `seconds`. The driver's thread runs behind the wall
// clock on a busy machine, so sleeping for the time would record less than meant. False if
// it has not within a minute.
inline bool RecordFor(const std::filesystem::path& file, double seconds)
{
    const double until = RecordedSeconds(file) + seconds;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (RecordedSeconds(file) < until)
        if (std::chrono::steady_clock::now() > limit)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

// Where a recording is louder than `threshold`, as [first, end) indices of its 10 ms blocks.
// Read by structure, not by clock: the disk driver's pace drifts from the wall clock by a few
// per cent under load.
inline std::vector<std::pair<std::size_t, std::size_t>> LoudRuns(const std::vector<double>& levels, double threshold)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t b = 0; b < levels.size(); ++b) {
        if (levels[b] <= threshold)
            continue;
        if (!runs.empty() && runs.back().second == b)
            ++runs.back().second;
        else
            runs.emplace_back(b, b + 1);
    }
    return runs;
}

} // namespace testing_support
