#pragma once

#include "Engine/Core/IoResult.h"
#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/MotionCopy.h"
#include "Quarn/Scripts/MotionLibrary.h"

#include <filesystem>
#include <functional>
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

    // Whether an export to `destination` writes a one-file motion rather than a folder.
    static bool IsArchiveName(const std::filesystem::path& destination);

    // Writes the motion of `folder` into `destination`, a folder that is new or empty, under the
    // destination's own name; or, when it is named as one (IsArchiveName), into a new one-file
    // motion, which replaces an existing file only when `existing` says so (the desktop's save
    // dialog has asked the user). Refuses a destination inside the data folder's motions.
    static MotionCopy::Copied Export(const MotionLibrary& library, const std::string& folder,
        const std::filesystem::path& destination, MotionArchive::Existing existing = MotionArchive::Existing::Refuse);
    // Copies a set-aside entry (MotionLibrary::SetAside) byte for byte, as it is, into
    // `destination`, a folder that is new or empty: an entry that is a file goes in under its
    // own name. Links in it are refused; a failed copy leaves the destination as it was.
    static engine::IoResult ExportSetAside(
        const MotionLibrary& library, const std::string& entry, const std::filesystem::path& destination);
    // Fails when an export to `destination` cannot be kept: inside the data folder's motions.
    static engine::IoResult CheckDestination(const MotionLibrary& library, const std::filesystem::path& destination);
    // Copies the motion of `folder` into `destination` (made if missing, any files there kept),
    // under the destination's own name; Export without its checks of the destination.
    static MotionCopy::Copied CopyInto(
        const MotionLibrary& library, const std::string& folder, const std::filesystem::path& destination);
    // Unpacks a one-file motion beside the library's building folders and runs `work` on the
    // motion folder it gives, which is removed afterwards; what went wrong inside is named
    // within the archive, not within that folder. `work` may throw std::exception too.
    static engine::IoResult WithUnpacked(const MotionLibrary& library, const std::filesystem::path& archive,
        const std::function<engine::IoResult(const std::filesystem::path&)>& work);
    // Adds the motion found at `source` (a motion folder, a document or a one-file motion) beside
    // the others, under its own name made unique; one the app could not open is refused.
    static MotionLibrary::Outcome Import(MotionLibrary& library, const std::filesystem::path& source);
};

} // namespace kelo
