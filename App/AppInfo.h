#pragma once

namespace kelo {

// The app's name and version, and the name of its log file in the data folder.
struct AppInfo {
    static constexpr const char* kName = "KELO Companion";
    static constexpr const char* kVersion = "0.1.0";
    static constexpr const char* kLogFileName = "kelo.log";
};

} // namespace kelo
