#pragma once

#include "Engine/Core/IoResult.h"
#include "Quarn/Scripts/MotionLibrary.h"

#include <filesystem>
#include <string>

namespace kelo {

// Motions passed between a data folder and folders of the user's: a motion folder holds one
// document with its "images" beside it, the layout the app keeps its own motions in.
class MotionExchange {
public:
    struct Located {
        bool ok = false;
        std::filesystem::path document;
        std::filesystem::path images;
        std::string message;
    };

    // `path` is a motion folder with exactly one .quarn document, or a document.
    static Located Locate(const std::filesystem::path& path);
    // The folder a user typed: "~" at its start stands for the home folder.
    static std::filesystem::path TypedFolder(const std::string& text);

    // Writes the motion of `folder` into `destination`, a folder that is new or empty, under the
    // destination's own name.
    static engine::IoResult Export(
        const MotionLibrary& library, const std::string& folder, const std::filesystem::path& destination);
    // Adds the motion found at `source` beside the others, under its own name made unique.
    static MotionLibrary::Outcome Import(MotionLibrary& library, const std::filesystem::path& source);
};

} // namespace kelo
