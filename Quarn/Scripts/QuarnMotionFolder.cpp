#include "Quarn/Scripts/QuarnMotionFolder.h"

#include "DataModel/Motions/FolderPath.h"
#include "DataModel/Motions/PictureFileName.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/JsonReader.h"
#include "Engine/Core/Log.h"

#include <cerrno>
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

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// False when the folder already holds this very picture under the scene's name.
bool NeedsWriting(const SceneInfo& scene, const fs::path& images)
{
    return !scene.IsPictureWrittenTo(images) || !Exists(images / scene.ImageFilename);
}

// A file of the picture folder may be one that the document on disk names, so it is never
// written over before the new document is in place: a crash in between would show the old
// motion with a new picture. A picture that would replace a file is given a new name from the
// naming rule instead, the new document names that, and the old file goes afterwards with the
// other files no scene names. (Chosen over staging the pictures and swapping them in after the
// document: a new name needs no second rename and leaves nothing to recover after a crash.)
// Walks the scenes from the last, which owns a shared name's file, so that an earlier scene
// that then owns the name is checked in turn. Returns whether a scene was renamed.
bool RenamePicturesThatWouldReplaceAFile(const std::vector<SceneInfo*>& scenes, const fs::path& images)
{
    std::set<std::string> named;
    for (const SceneInfo* scene : scenes)
        named.insert(scene->ImageFilename);
    const auto taken = [&](const std::string& name) { return named.contains(name) || Exists(images / name); };
    std::set<std::string> owned;
    bool renamed = false;
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        SceneInfo* scene = *it;
        if (!scene->Texture() || !PictureFileName::IsPlain(scene->ImageFilename)
            || owned.contains(scene->ImageFilename))
            continue;
        if (NeedsWriting(*scene, images) && Exists(images / scene->ImageFilename)) {
            scene->ImageFilename = PictureFileName::Unused(taken);
            named.insert(scene->ImageFilename);
            renamed = true;
        }
        owned.insert(scene->ImageFilename);
    }
    return renamed;
}

// The nearest ancestor that exists; everything below it up to the motion folder is new.
fs::path ExistingAncestor(fs::path path)
{
    std::error_code error;
    while (path.has_relative_path() && !fs::exists(path, error))
        path = path.parent_path();
    return path;
}

engine::IoResult PrepareFolders(const fs::path& folder, const fs::path& images)
{
    std::error_code error;
    const auto existing = ExistingAncestor(folder);
    // Whatever stands in for the picture folder (a file, a link to a folder elsewhere) holds no
    // picture of this motion, and tidying through a link would delete files outside the folder.
    const auto status = fs::symlink_status(images, error);
    if (fs::exists(status) && !fs::is_directory(status))
        fs::remove(images, error);
    fs::create_directories(images, error);
    if (error)
        return engine::IoResult::Failure(Describe("cannot create", images, error), error.value());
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
        if (!NeedsWriting(*scene, images))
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

// Files are removed only when no scene names them: a scene whose picture could not be loaded
// (over a limit, or unreadable for a moment) keeps its file for a later run.
void RemoveUnnamed(const fs::path& folder, const fs::path& document, const std::vector<SceneInfo*>& scenes)
{
    std::set<std::string> pictures;
    for (const SceneInfo* scene : scenes)
        if (PictureFileName::IsPlain(scene->ImageFilename))
            pictures.insert(scene->ImageFilename);
    RemoveEntries(QuarnMotionFolder::ImagesFolder(folder), pictures);
    RemoveEntries(folder, {document.filename().string(), "images"});
}

fs::path AsideName(const fs::path& folder)
{
    const auto base = folder.filename().string() + QuarnMotionFolder::kAsideMark
        + PictureFileName::Stamp(std::chrono::system_clock::now());
    fs::path target = folder.parent_path() / base;
    std::error_code error;
    for (int n = 1; fs::exists(target, error); ++n)
        target = folder.parent_path() / (base + "-" + std::to_string(n));
    return target;
}

} // namespace

// A scene without a picture keeps only its name in the document; one with a picture needs a
// file of that name.
engine::IoResult QuarnMotionFolder::CheckPictureNames(const MotionInfo& motion)
{
    constexpr auto limit = engine::AtomicFile::kMaxFileNameBytes;
    for (const auto& [index, timeline] : motion.EventTimelines())
        for (int i = 0; i < timeline->SceneCount(); ++i) {
            const auto& scene = *timeline->GetSceneInfo(i);
            if (scene.Texture() && scene.ImageFilename.size() > limit)
                return engine::IoResult::Failure("timeline " + std::to_string(index) + ", scene "
                    + std::to_string(i + 1) + ": a picture name of " + std::to_string(scene.ImageFilename.size())
                    + " bytes cannot be stored (at most " + std::to_string(limit) + ")");
        }
    return engine::IoResult::Success();
}

engine::IoResult QuarnMotionFolder::Write(const fs::path& place, const std::string& name, const MotionInfo& motion)
{
    std::string text = QuarnMotionDocument::Write(StoredMotionInfo(motion));
    if (auto storable = CheckPictureNames(motion); !storable)
        return storable;
    const auto folder = FolderPath::Normalized(place);
    const auto images = ImagesFolder(folder);
    const auto scenes = ScenesInOrder(motion);
    if (auto prepared = PrepareFolders(folder, images); !prepared)
        return prepared;
    if (RenamePicturesThatWouldReplaceAFile(scenes, images))
        text = QuarnMotionDocument::Write(StoredMotionInfo(motion));
    const auto owners = PictureOwners(scenes);
    if (auto written = WritePictures(scenes, owners, images); !written)
        return written;
    const auto document = DocumentPath(folder, name);
    if (auto written = engine::AtomicFile::WriteAtomically(document, text); !written)
        return written;
    RemoveUnnamed(folder, document, scenes);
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

std::string QuarnMotionFolder::NameIn(const fs::path& document)
{
    const auto file = engine::AtomicFile::ReadFile(document, QuarnMotionDocument::kMaxBytes);
    if (!file)
        return {};
    const auto parsed = engine::JsonReader::Parse<nlohmann::json>(file.bytes);
    if (!parsed || !parsed.value.is_object())
        return {};
    const auto name = parsed.value.find("_name");
    return name != parsed.value.end() && name->is_string() ? name->get<std::string>() : std::string();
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
