#pragma once

#include "Engine/Core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzing {

// A property every input must keep. A broken one aborts like a crash, so libFuzzer keeps the input.
inline void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

// The readers log every refusal; at thousands of inputs a second that is only noise.
inline void MuteLog()
{
    engine::Log::SetStderrEnabled(false);
}

// A folder of this process for files a reader needs on disk, in memory when /dev/shm exists so
// that the syncs of atomic writes cost nothing. Removed at exit.
inline const std::filesystem::path& ScratchFolder()
{
    static const struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::error_code error;
            const std::filesystem::path shm = "/dev/shm";
            const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
            path = base / ("kelo-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } folder;
    return folder.path;
}

} // namespace fuzzing
