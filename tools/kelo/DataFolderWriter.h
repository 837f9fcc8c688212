#pragma once

#include "Engine/Core/DataFolderLock.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo::cli {

// Every kelo command that writes into a data folder holds the folder's lock while it writes,
// as the app does while it is open: refused at once while the app is open there, and after a
// wait while another command writes.
class DataFolderWriter {
public:
    static constexpr std::chrono::milliseconds kCommandWait {5000};

    struct Held {
        std::unique_ptr<engine::DataFolderLock> lock; // null when refused
        std::string message; // why refused
    };
    static Held Hold(const std::filesystem::path& dataFolder);
};

} // namespace kelo::cli
