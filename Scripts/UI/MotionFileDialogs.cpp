/*
 * Builds the save and open requests for the file dialog, and turns the answer to a save into the
 * path to write. Both requests start in the folder worked out from the last path, or name none
 * when that path leads to no existing folder.
 */
#include "Scripts/UI/MotionFileDialogs.h"

#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/MotionFolderName.h"

#include <system_error>

namespace kelo {
namespace {

namespace fs = std::filesystem;

// The folder of a path typed or chosen before: itself when it is one, else the one it is in.
fs::path FolderOf(const fs::path& lastPath)
{
    std::error_code error;
    if (lastPath.empty())
        return {};
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    if (fs::is_directory(lastPath, error))
        return lastPath;
    return fs::is_directory(lastPath.parent_path(), error) ? lastPath.parent_path() : fs::path();
}

const engine::IFileChooser::Filter kOneFileMotions {"KELO motions (.kelo)", {"*.kelo"}};

} // namespace

engine::IFileChooser::Request MotionFileDialogs::Export(const std::string& motionName, const fs::path& lastPath)
{
    const auto file = MotionFolderName::Derive(motionName, [](const std::string&) { return false; });
    return {"Export motion", "Export", {kOneFileMotions}, file + MotionArchive::kExtension, FolderOf(lastPath)};
}

engine::IFileChooser::Request MotionFileDialogs::Import(const fs::path& lastPath)
{
    return {"Import motion", "Import",
        {{"Motions (.kelo, or the .quarn document of a motion folder)", {"*.kelo", "*.quarn"}}, kOneFileMotions}, {},
        FolderOf(lastPath)};
}

fs::path MotionFileDialogs::ExportTarget(const fs::path& chosen)
{
    if (chosen.extension() == MotionArchive::kExtension)
        return chosen;
    // The extension is added to the whole name, not put in place of what follows its last dot:
    // "wave.v2" becomes "wave.v2.kelo".
    return chosen.parent_path() / (chosen.filename().string() + MotionArchive::kExtension);
}

} // namespace kelo
