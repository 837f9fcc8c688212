#include "Quarn/Scripts/QuarnMotionFolder.h"

#include "DataModel/Motions/FolderPath.h"
#include "DataModel/Motions/PictureFileName.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Log.h"

#include <chrono>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace kelo {
namespace {

namespace fs = std::filesystem;

std::string Describe(const std::string& what, const fs::path& path, const std::error_code& error)
{
    return what + " " + path.string() + ": " + error.message();
}

std::vector<SceneInfo*> ScenesInOrder(const MotionInfo& motion)
{
    std::vector<SceneInfo*> scenes;
    for (const auto& [index, timeline] : motion.EventTimelines())
        for (int i = 0; i < timeline->SceneCount(); ++i)
            scenes.push_back(timeline->GetSceneInfo(i).get());
    return scenes;
}

// One file per name: the last scene in playing order that has a picture under it wins.
std::unordered_map<std::string, SceneInfo*> PictureOwners(const std::vector<SceneInfo*>& scenes)
{
    std::unordered_map<std::string, SceneInfo*> owners;
    for (SceneInfo* scene : scenes)
        if (scene->Texture() && PictureFileName::IsPlain(scene->ImageFilename))
            owners[scene->ImageFilename] = scene;
    return owners;
}

// The nearest ancestor that exists; everything below it up to the motion folder is new.
fs::path ExistingAncestor(fs::path path)
{
    std::error_code error;
    while (path.has_relative_path() && !fs::exists(path, error))
        path = path.parent_path();
    return path;
}

engine::IoResult PrepareFolders(const fs::path& folder, const fs::path& images, QuarnMotionFolder::Extras extras)
{
    std::error_code error;
    const auto existing = ExistingAncestor(folder);
    // Whatever stands in for the picture folder (a file, a link to a folder elsewhere) holds no
    // picture of this motion, and tidying through a link would delete files outside the folder.
    const auto status = fs::symlink_status(images, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        if (extras == QuarnMotionFolder::Extras::Keep)
            return engine::IoResult::Failure(images.string() + " is not a folder");
        fs::remove(images, error);
    }
    fs::create_directories(images, error);
    if (error)
        return engine::IoResult::Failure(Describe("cannot create", images, error));
    // New folders must survive a crash as entries of their parents.
    for (auto created = folder; created != existing; created = created.parent_path())
        if (auto synced = engine::AtomicFile::SyncDirectory(created); !synced)
            return synced;
    return folder == existing ? engine::IoResult::Success() : engine::AtomicFile::SyncDirectory(existing);
}

// A file rewritten now holds its owner's picture, no longer that of the other scenes of the name.
void ForgetOverwritten(const std::vector<SceneInfo*>& scenes, const std::unordered_map<std::string, SceneInfo*>& owners,
    const std::set<std::string>& rewritten)
{
    for (SceneInfo* scene : scenes)
        if (rewritten.contains(scene->ImageFilename) && owners.at(scene->ImageFilename) != scene)
            scene->MarkPictureUnwritten();
}

engine::IoResult WritePictures(const std::vector<SceneInfo*>& scenes,
    const std::unordered_map<std::string, SceneInfo*>& owners, const fs::path& images)
{
    std::set<std::string> rewritten;
    engine::IoResult result = engine::IoResult::Success();
    for (SceneInfo* scene : scenes) {
        const auto owner = owners.find(scene->ImageFilename);
        if (owner == owners.end() || owner->second != scene)
            continue;
        std::error_code error;
        if (scene->IsPictureWrittenTo(images) && fs::exists(images / scene->ImageFilename, error))
            continue;
        result = scene->SaveImage(images);
        if (!result)
            break;
        rewritten.insert(scene->ImageFilename);
    }
    ForgetOverwritten(scenes, owners, rewritten);
    return result;
}

void RemoveEntries(const fs::path& folder, const std::set<std::string>& keep)
{
    std::error_code error;
    std::vector<fs::path> doomed;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (!keep.contains(entry.path().filename().string()))
            doomed.push_back(entry.path());
    for (const auto& path : doomed) {
        fs::remove_all(path, error);
        if (error)
            engine::Log::Warning(Describe("cannot remove", path, error));
    }
}

void RemoveUnbacked(const fs::path& folder, const fs::path& document,
    const std::unordered_map<std::string, SceneInfo*>& owners, QuarnMotionFolder::Extras extras)
{
    if (extras == QuarnMotionFolder::Extras::Keep)
        return;
    std::set<std::string> pictures;
    for (const auto& [name, scene] : owners)
        pictures.insert(name);
    RemoveEntries(QuarnMotionFolder::ImagesFolder(folder), pictures);
    RemoveEntries(folder, {document.filename().string(), "images"});
}

fs::path AsideName(const fs::path& folder)
{
    const auto base
        = folder.filename().string() + ".unreadable-" + PictureFileName::Stamp(std::chrono::system_clock::now());
    fs::path target = folder.parent_path() / base;
    std::error_code error;
    for (int n = 1; fs::exists(target, error); ++n)
        target = folder.parent_path() / (base + "-" + std::to_string(n));
    return target;
}

} // namespace

engine::IoResult QuarnMotionFolder::Write(
    const fs::path& place, const std::string& name, const MotionInfo& motion, Extras extras)
{
    const std::string text = QuarnMotionDocument::Write(StoredMotionInfo(motion));
    const auto folder = FolderPath::Normalized(place);
    const auto images = ImagesFolder(folder);
    const auto scenes = ScenesInOrder(motion);
    const auto owners = PictureOwners(scenes);
    if (auto prepared = PrepareFolders(folder, images, extras); !prepared)
        return prepared;
    if (auto written = WritePictures(scenes, owners, images); !written)
        return written;
    const auto document = DocumentPath(folder, name);
    if (auto written = engine::AtomicFile::WriteAtomically(document, text); !written)
        return written;
    RemoveUnbacked(folder, document, owners, extras);
    return engine::IoResult::Success();
}

QuarnMotionFolder::ReadResult QuarnMotionFolder::Read(const fs::path& document, const fs::path& images)
{
    std::error_code error;
    if (!fs::exists(document, error))
        return error ? ReadResult {Status::Inaccessible, Describe("cannot inspect", document, error), {}, {}}
                     : ReadResult {};
    const auto file = engine::AtomicFile::ReadFile(document, QuarnMotionDocument::kMaxBytes);
    if (!file)
        return {file.failure == engine::ReadFailure::OverLimit ? Status::Unreadable : Status::Inaccessible,
            file.message, {}, {}};
    auto parsed = QuarnMotionDocument::Read(file.bytes);
    if (!parsed.motion)
        return {Status::Unreadable, document.string() + ": " + parsed.message, {}, {}};
    auto motion = parsed.motion->ConvertToMotionInfo(images);
    return {Status::Loaded, {}, std::move(parsed.motion), std::move(motion)};
}

QuarnMotionFolder::MoveResult QuarnMotionFolder::MoveAside(const fs::path& place)
{
    const auto folder = FolderPath::Normalized(place);
    const auto target = AsideName(folder);
    std::error_code error;
    fs::rename(folder, target, error);
    if (error)
        return {false, {}, Describe("cannot move aside", folder, error)};
    engine::AtomicFile::SyncDirectory(folder.parent_path());
    return {true, target, {}};
}

} // namespace kelo
