#pragma once

#include "Engine/Core/FileDescriptor.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One writer per data folder: an flock on the folder's lock file, held for the object's life.
// The kernel drops it when its holder dies, so a killed writer never blocks the next one, and
// whoever holds it knows that anything a writer left half-built in the folder is nobody's.
class DataFolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class Status {
        Taken,
        Busy, // another holder kept it for the whole wait
        GaveUp, // the caller's check ended the wait
        Failed, // the lock file cannot be opened
    };
    struct Attempt {
        Status status = Status::Failed;
        std::unique_ptr<DataFolderLock> lock; // null unless taken
        std::string message;
    };

    // Tries at once, then again while another holds it, until `patience` has passed or
    // `giveUp` (asked between tries) returns true.
    static Attempt Take(const std::filesystem::path& dataFolder, std::chrono::milliseconds patience,
        const std::function<bool()>& giveUp = {});

private:
    explicit DataFolderLock(FileDescriptor file)
        : _file(std::move(file))
    {
    }

    FileDescriptor _file;
};

} // namespace engine
