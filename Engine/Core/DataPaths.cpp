/*
 * Works out where a run keeps its data and settings, from a given folder or from the environment.
 * Planned does the choosing without touching the disk, and DataFolder and ConfigFolder create what
 * it names. The choice is made afresh on each call, so without a given folder a changed
 * environment variable moves later answers.
 */
#include "Engine/Core/DataPaths.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kAppFolder = "kelo-companion";

std::filesystem::path HomeFolder()
{
    // An empty HOME counts as unset; the user database comes next, and the working folder is the
    // last resort.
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
    // With HOME set to /home/a and no usable XDG_DATA_HOME, the data base becomes
    // /home/a/.local/share.
    return HomeFolder() / fallbackUnderHome;
}

std::filesystem::path EnsureFolder(std::filesystem::path folder)
{
    // A folder that cannot be made is reported here; the file operation inside it then fails
    // with its own message.
    std::error_code error;
    // The error-code form does not throw for a folder that cannot be made, and one that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Warning("data paths: cannot create " + folder.string() + ": " + error.message());
    return folder;
}

} // namespace

DataPaths::DataPaths(std::optional<std::filesystem::path> dataDir)
    : _dataDir(dataDir ? std::optional(std::filesystem::absolute(*dataDir)) : std::nullopt)
{
}

const DataPaths& DataPaths::Of(const World& world)
{
    if (const DataPaths* paths = world.Systems().dataPaths.Get())
        return *paths;
    throw MissingObjectError("no data paths installed in the world");
}

DataPaths::Folders DataPaths::Planned() const
{
    // A given folder is used as it is, without the app's subfolder, and the XDG variables are not
    // consulted.
    if (_dataDir)
        return {*_dataDir, *_dataDir / "config"};
    return {
        XdgFolder("XDG_DATA_HOME", ".local/share") / kAppFolder, XdgFolder("XDG_CONFIG_HOME", ".config") / kAppFolder};
}

std::filesystem::path DataPaths::DataFolder() const
{
    return EnsureFolder(Planned().data);
}

std::filesystem::path DataPaths::ConfigFolder() const
{
    return EnsureFolder(Planned().config);
}

} // namespace engine
