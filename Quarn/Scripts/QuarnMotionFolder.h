#pragma once

#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/IoResult.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo {

// A motion on disk: the document NAME.quarn and an "images" folder with one PNG per scene
// picture. Writing never leaves the folder without a complete motion: new pictures first, never
// over a file that is there (such a picture takes a new name), then the document by an atomic
// rename, and only then the files no scene names are removed.
class QuarnMotionFolder {
public:
    // Unreadable: read and found unusable. Inaccessible: there, but it could not be opened or
    // read, which says nothing about what it holds.
    enum class Status { NoDocument, Loaded, Unreadable, Inaccessible };
    struct ReadResult {
        Status status = Status::NoDocument;
        std::string message; // why an existing document cannot be used
        std::shared_ptr<StoredMotionInfo> stored; // as the document lists it, when loaded
        std::shared_ptr<MotionInfo> motion; // its live form with the pictures, when loaded
    };
    struct MoveResult {
        bool ok = false;
        std::filesystem::path movedTo;
        std::string message;
    };

    static std::filesystem::path DocumentPath(const std::filesystem::path& folder, const std::string& name)
    {
        return folder / (name + ".quarn");
    }
    static std::filesystem::path ImagesFolder(const std::filesystem::path& folder) { return folder / "images"; }

    // Fails, naming the first such scene, when a scene's picture has a name too long for a file.
    static engine::IoResult CheckPictureNames(const MotionInfo& motion);
    // Converts and checks before touching the disk: throws TypeError (a snapshot of another
    // type) or RangeError (a number JSON cannot hold), or fails as CheckPictureNames does, with
    // nothing written.
    static engine::IoResult Write(
        const std::filesystem::path& folder, const std::string& name, const MotionInfo& motion);
    // Reads without changing anything on disk.
    static ReadResult Read(const std::filesystem::path& document, const std::filesystem::path& images);
    // The "_name" of a document that may be unusable in every other way; empty when it has none.
    static std::string NameIn(const std::filesystem::path& document);
    // What MoveAside puts between the folder's name and the time: "my_motion.unreadable-STAMP".
    static constexpr const char* kAsideMark = ".unreadable-";
    // Renames the folder beside itself with a timestamp suffix, keeping everything in it.
    static MoveResult MoveAside(const std::filesystem::path& folder);
};

} // namespace kelo
