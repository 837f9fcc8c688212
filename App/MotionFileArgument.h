#pragma once

#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Settings.h"
#include "Quarn/Scripts/MotionLibrary.h"

#include <filesystem>

namespace kelo {

// A motion given to kelo-app as a file (the file manager's double-click runs "kelo-app FILE"):
// imported into the library beside the others, as the Motions panel's Import does, and made the
// motion the Control screen opens.
class MotionFileArgument {
public:
    // Logs what was imported, or why not; on failure nothing changes.
    static MotionLibrary::Outcome Import(
        const std::filesystem::path& file, const engine::DataPaths& paths, engine::Settings& settings);
};

} // namespace kelo
