/*
 * Imports one motion file into the library under the data folder and records it in the settings as
 * last opened. The import's outcome goes back to the caller either way.
 */
#include "App/MotionFileArgument.h"

#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Log.h"
#include "Quarn/Scripts/MotionExchange.h"

namespace kelo {

MotionLibrary::Outcome MotionFileArgument::Import(
    const std::filesystem::path& file, const engine::DataPaths& paths, engine::Settings& settings)
{
    MotionLibrary library(paths.DataFolder());
    const auto imported = MotionExchange::Import(library, std::filesystem::absolute(file));
    if (!imported) {
        engine::Log::Error("kelo-app: not imported: " + imported.message);
        return imported;
    }
    // Missing items do not fail the import: they are warned about, and the motion still becomes
    // the last opened.
    if (!imported.missing.empty())
        engine::Log::Warning("kelo-app: " + file.string() + ": " + MotionCopy::MissingText(imported.missing));
    MotionLibrary::SetLastOpened(settings, imported.folder);
    engine::Log::Info("kelo-app: imported " + file.string() + " as " + library.FolderOf(imported.folder).string());
    return imported;
}

} // namespace kelo
