#pragma once

#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/IoResult.h"
#include "Engine/Core/Settings.h"
#include "Quarn/Scripts/MotionCopy.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kelo {

// The motions of a data folder: "save/quarn"/F/F.quarn with F's "images", one folder per
// motion ("my_motion" is the one the app has always kept), and deleted motions in "save/trash".
// Every change is seen whole or not at all: new folders are built under a hidden name and renamed
// into place, a rename of a motion rewrites only its document (atomically), deleting and restoring
// are single renames. A folder is listed as a motion only when it holds its document, so a
// half-made folder never shows.
class MotionLibrary {
public:
    static constexpr const char* kLastOpenedKey = "Last Opened Motion";
    static constexpr std::chrono::hours kTrashKeep {24 * 30};

    struct Entry {
        std::string folder;
        std::string name; // empty when the document cannot be read
        int scenes = 0; // of timeline 0, the one the app plays
        float totalTime = 0.0f;
        std::string firstPicture; // the first scene's picture file, when it names a plain one
        bool readable = true;
        std::string message; // why not readable
        bool editable = false; // it has the timeline 0 the editor opens
    };
    struct TrashEntry {
        std::string entry; // the folder's name in the trash
        std::string folder; // where it is restored to, when free
        std::string name;
        std::chrono::system_clock::time_point deletedAt;
    };
    // A stored motion the app could not use and moved aside, whole, beside the motions.
    struct SetAsideEntry {
        std::string entry; // its name in the motions folder, "FOLDER.unreadable-STAMP"
        std::string folder; // the motion folder it was
        std::string name; // the motion's name, when its document still gives one
        std::string stamp; // when it was moved, "yyyyMMdd_HHmmssfff" in local time
    };
    // The folder (or trash entry) an operation made, or why it failed.
    struct Outcome {
        bool ok = false;
        std::string folder;
        std::string message;
        // Of a copy: the pictures its scenes name that the source did not have.
        std::vector<MotionCopy::MissingPicture> missing;
        explicit operator bool() const { return ok; }
        static Outcome Success(std::string folder) { return {true, std::move(folder), {}, {}}; }
        static Outcome Failure(std::string message) { return {false, {}, std::move(message), {}}; }
    };

    explicit MotionLibrary(std::filesystem::path dataFolder);

    std::filesystem::path MotionsFolder() const { return _data / "save/quarn"; }
    std::filesystem::path TrashFolder() const { return _data / "save/trash"; }
    // The folder of a motion; `folder` must be valid (MotionFolderName::IsValid).
    std::filesystem::path FolderOf(const std::string& folder) const;

    // "my_motion" first, then the others by folder name.
    std::vector<Entry> List() const;
    // The motion named `text` (exactly one, names compared as MotionName says), else the one
    // whose folder is `text`.
    Outcome Find(const std::string& text) const;
    // `name` made unique among the motions' names but that of the one in `except`, as
    // MotionName::Unique does.
    std::string UniqueName(const std::string& name, const std::string& except = {}) const;

    // Names given to these are checked and normalised by MotionName first.
    // A new empty motion with timeline 0; the name is made unique.
    Outcome Create(const std::string& name);
    // Stores `motion` as a new motion called `name` (which must be free), pictures included.
    Outcome Add(const MotionInfo& motion, const std::string& name);
    // Rewrites the document with the new name; the folder stays. Fails when another motion
    // has that name.
    engine::IoResult Rename(const std::string& folder, const std::string& newName);
    // A copy with its pictures under a unique name ("NAME 2") in a folder of its own.
    Outcome Duplicate(const std::string& folder);
    // Stores a copy of `source` (MotionCopy) as a new motion called `name`, which must be free.
    Outcome AddCopy(const MotionCopy::Source& source, const std::string& name);
    // Replaces the motion of `folder` (or makes it) with a copy of `source` called `name`, which
    // no other motion may have: the new folder is built beside it and the two swap in one rename.
    Outcome ReplaceWithCopy(const std::string& folder, const MotionCopy::Source& source, const std::string& name);
    // Moves the motion to the trash; Outcome::folder is its trash entry. If it was the motion
    // last opened, the setting forgets it.
    Outcome Delete(const std::string& folder, engine::Settings* settings = nullptr);
    std::vector<TrashEntry> Trash() const;
    // Back to its folder, or to a new one when that is taken; Outcome::folder is where.
    Outcome Restore(const std::string& entry);
    // The set-aside copies, the newest first. They are kept until the user removes them.
    std::vector<SetAsideEntry> SetAside() const;
    // Where a set-aside entry of the list is (a folder, or the file that stood for one); throws
    // std::invalid_argument for a name that is not one.
    std::filesystem::path SetAsidePath(const std::string& entry) const;
    // Removes what was deleted kTrashKeep before `now`.
    void EmptyTrash(std::chrono::system_clock::time_point now);
    // Removes the hidden folders a killed writer left half-built. Only the holder of the data
    // folder's lock may call it: every writer holds that lock, so none of them is alive.
    void RemoveBuildingLeftovers();

    // Runs `work` in a new hidden building folder under the motions, removed afterwards whatever
    // `work` returns; one left by a crash is cleared as any building folder.
    engine::IoResult WithScratchFolder(const std::function<engine::IoResult(const std::filesystem::path&)>& work) const;

    // The motion the app opens: the setting when it names a motion of the library, else
    // "my_motion".
    std::string LastOpened(const engine::Settings& settings) const;
    static void SetLastOpened(engine::Settings& settings, const std::string& folder);

private:
    bool IsMotion(const std::string& folder) const;
    // The names of the readable motions (as MotionName::Key gives them), but for the one in `except`.
    std::set<std::string> Names(const std::string& except = {}) const;
    std::string FreeFolder(const std::string& name) const;
    // A new hidden folder where a motion is built before it is seen.
    Outcome MakeBuildingFolder() const;
    // Builds a folder under a hidden name with `build`, then renames it to `folder`.
    Outcome Publish(
        const std::string& folder, const std::function<engine::IoResult(const std::filesystem::path&)>& build) const;

    std::filesystem::path _data;
};

} // namespace kelo
