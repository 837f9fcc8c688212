#include "Engine/Core/DataPaths.h"

#include "Engine/Core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kAppFolder = "kelo-companion";

std::optional<std::filesystem::path>& ConfiguredDataDir()
{
    static std::optional<std::filesystem::path> dataDir;
    return dataDir;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

// An XDG base folder from the environment; unset, empty or relative values are ignored.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallbackUnderHome)
{
    if (const char* value = std::getenv(variable); value != nullptr) {
        std::filesystem::path folder(value);
        if (folder.is_absolute())
            return folder;
    }
    return HomeFolder() / fallbackUnderHome;
}

std::filesystem::path EnsureFolder(std::filesystem::path folder)
{
    // A folder that cannot be made is reported here; the file operation inside it then fails
    // with its own message.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Warning("data paths: cannot create " + folder.string() + ": " + error.message());
    return folder;
}

} // namespace

void DataPaths::Configure(std::optional<std::filesystem::path> dataDir)
{
    // Made absolute now so a later change of the working folder moves nothing.
    if (dataDir)
        dataDir = std::filesystem::absolute(*dataDir);
    ConfiguredDataDir() = std::move(dataDir);
}

DataPaths::Folders DataPaths::Planned()
{
    if (const auto& dataDir = ConfiguredDataDir())
        return {*dataDir, *dataDir / "config"};
    return {
        XdgFolder("XDG_DATA_HOME", ".local/share") / kAppFolder, XdgFolder("XDG_CONFIG_HOME", ".config") / kAppFolder};
}

std::filesystem::path DataPaths::DataFolder()
{
    return EnsureFolder(Planned().data);
}

std::filesystem::path DataPaths::ConfigFolder()
{
    return EnsureFolder(Planned().config);
}

} // namespace engine
