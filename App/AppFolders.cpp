/*
 * Turns the planned data and config folders into three labelled lines of text, one path each. All
 * three paths go through the same formatter, so the home folder is shortened alike in each.
 */
#include "App/AppFolders.h"

#include "App/AppInfo.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Settings.h"
#include "Quarn/Scripts/MotionLibrary.h"

#include <cstdlib>
#include <filesystem>

namespace kelo {
namespace {

std::string Shown(const std::filesystem::path& path, bool homeAsTilde)
{
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    if (!homeAsTilde || home == nullptr || *home == '\0')
        return text;
    const std::string prefix = std::filesystem::path(home).lexically_normal().string();
    // The slash check keeps out siblings that share the prefix: with a home of /home/a, /home/a/x
    // becomes ~/x, while /home/ab/x stays whole.
    if (text.size() > prefix.size() && text.starts_with(prefix) && text[prefix.size()] == '/')
        return "~" + text.substr(prefix.size());
    return text;
}

} // namespace

std::string AppFolders::Lines(const engine::DataPaths& paths, const std::string& indent, bool homeAsTilde)
{
    const auto folders = paths.Planned();
    return indent + "Motions: " + Shown(MotionLibrary(folders.data).MotionsFolder(), homeAsTilde) + "\n" + indent
        + "Settings: " + Shown(folders.config / engine::Settings::kSharedFileName, homeAsTilde) + "\n" + indent
        + "Log: " + Shown(folders.data / AppInfo::kLogFileName, homeAsTilde) + "\n";
}

} // namespace kelo
