/*
 * Copies a stored motion, its document and the pictures its scenes name, from one folder to
 * another. Read loads the document into a Source, and Write then inspects the pictures, creates
 * the folders, copies the files and writes the document last. A Written object records what was
 * created and removes it again unless Write gets to the end. When a picture has to take a new
 * name, the scenes of the Source's shared motion are changed before the document text is made from
 * them.
 */
#include "Quarn/Scripts/MotionCopy.h"

#include "DataModel/Motions/PictureFileName.h"
#include "Engine/Core/AtomicFile.h"

#include <map>
#include <set>
#include <system_error>

namespace kelo {
namespace {

namespace fs = std::filesystem;

std::string LinkRefused(const fs::path& path)
{
    return path.string() + " is a link, and links are refused";
}

// Asks about the path itself, not what it points to. A path that cannot be inspected counts as no
// link.
bool IsLink(const fs::path& path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// A link whose target is gone still counts as existing, because the name is taken all the same.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

struct Picture {
    std::string name;
    int timeline = 0;
    int scene = 0;
};

// Each picture name once, at the first scene that gives it, in playing order.
std::vector<Picture> PicturesNamed(const StoredMotionInfo& motion)
{
    std::vector<Picture> pictures;
    std::set<std::string> seen;
    for (const auto& timeline : motion.EventTimelineList()) {
        int scene = 0;
        for (const auto& info : timeline->SceneList()) {
            ++scene;
            // insert reports true only the first time a name is seen. Scenes naming a.png, b.png
            // and a.png give a.png at scene 1 and b.png at scene 2.
            if (!info->ImageFilename.empty() && seen.insert(info->ImageFilename).second)
                pictures.push_back({info->ImageFilename, timeline->EventInfoIndex(), scene});
        }
    }
    return pictures;
}

std::string SceneText(const Picture& picture)
{
    return "timeline " + std::to_string(picture.timeline) + ", scene " + std::to_string(picture.scene);
}

// Changes every scene that gives the name, so scenes that share a picture still share it
// afterwards.
void Rename(StoredMotionInfo& motion, const std::string& from, const std::string& to)
{
    for (const auto& timeline : motion.EventTimelineList())
        for (const auto& scene : timeline->SceneList())
            if (scene->ImageFilename == from)
                scene->ImageFilename = to;
}

// What a copy wrote, taken away again when it fails: the files, then the folders it made.
class Written {
public:
    Written() = default;
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;
    ~Written()
    {
        if (_kept)
            return;
        std::error_code error;
        // Files go before folders, and folders deepest first, because remove deletes a folder only
        // when it is empty. Errors are ignored, so a folder that also holds something else simply
        // stays.
        for (const auto& file : _files)
            fs::remove(file, error);
        for (const auto& folder : _folders)
            fs::remove(folder, error);
    }
    // Creates `images` and the folders above it that are missing, each made durable in its parent.
    engine::IoResult CreateFolders(const fs::path& images)
    {
        std::error_code error;
        // The status is that of the path itself, so a link named "images" is refused here even
        // when it leads to a folder.
        const auto status = fs::symlink_status(images, error);
        if (fs::exists(status) && !fs::is_directory(status))
            return engine::IoResult::Failure(images.string() + " is not a folder");
        // Has to run before the folders are created, since afterwards none would be missing. With
        // only /a present, /a/b/images records /a/b/images and then /a/b. As they are recorded
        // first, a creation that fails halfway is cleaned up too.
        for (auto missing = images; missing.has_relative_path() && !Exists(missing); missing = missing.parent_path())
            _folders.push_back(missing);
        fs::create_directories(images, error);
        if (error)
            return engine::IoResult::Failure("cannot create " + images.string() + ": " + error.message());
        for (const auto& folder : _folders)
            if (auto synced = engine::AtomicFile::SyncDirectory(folder.parent_path()); !synced)
                return synced;
        return engine::IoResult::Success();
    }
    void Add(fs::path file) { _files.push_back(std::move(file)); }
    void Keep() { _kept = true; }

private:
    std::vector<fs::path> _files;
    std::vector<fs::path> _folders; // deepest first
    bool _kept = false;
};

} // namespace

MotionCopy::Source MotionCopy::Read(const fs::path& document, const fs::path& images)
{
    // Only links are refused here. A picture folder that does not exist passes, and Write then
    // reports its pictures as missing.
    for (const auto& path : {document, images})
        if (IsLink(path))
            return {false, {}, {}, LinkRefused(path)};
    const auto file = engine::AtomicFile::ReadFile(document, QuarnMotionDocument::kMaxBytes);
    if (!file)
        return {false, {}, {}, file.message};
    auto parsed = QuarnMotionDocument::Read(file.bytes);
    if (!parsed.motion)
        return {false, {}, {}, document.string() + ": " + parsed.message};
    return {true, std::move(parsed.motion), images, {}};
}

// Needs a Source that is ok, because its motion is dereferenced at once. A Source serves for one
// Write: renaming changes the motion it shares, and a later failure does not change the names
// back.
MotionCopy::Copied MotionCopy::Write(
    const Source& source, const fs::path& folder, const std::string& stem, const std::string& name)
{
    const auto pictures = PicturesNamed(*source.motion);
    const auto images = folder / "images";
    Copied copied {true, {}, name, {}};
    const auto fail = [&](std::string message) { return Copied {false, std::move(message), {}, {}}; };
    // The first pass only inspects, so a picture that is refused stops the copy before anything is
    // created in `folder`.
    std::vector<Picture> present;
    for (const auto& picture : pictures) {
        const auto from = source.images / picture.name;
        std::error_code error;
        // A name that is not plain is never looked up on disk, as it could lead out of the picture
        // folder. It is treated as not found and reported as missing.
        const auto status = PictureFileName::IsPlain(picture.name) ? fs::symlink_status(from, error)
                                                                   : fs::file_status(fs::file_type::not_found);
        if (!fs::exists(status)) {
            // Only a file that is really absent may be skipped. Any other error stops the copy, or
            // a picture that exists could be left out as "missing".
            if (error && error != std::errc::no_such_file_or_directory)
                return fail("cannot inspect " + from.string() + ": " + error.message());
            copied.missing.push_back({picture.name, picture.timeline, picture.scene});
            continue;
        }
        if (fs::is_symlink(status))
            return fail(LinkRefused(from));
        if (!fs::is_regular_file(status))
            return fail(from.string() + " is not a regular file");
        if (picture.name.size() > engine::AtomicFile::kMaxFileNameBytes)
            return fail(SceneText(picture) + ": a picture name of " + std::to_string(picture.name.size())
                + " bytes cannot be stored (at most " + std::to_string(engine::AtomicFile::kMaxFileNameBytes) + ")");
        present.push_back(picture);
    }

    // From here on, each return before Keep removes what was written so far.
    Written written;
    if (auto created = written.CreateFolders(images); !created)
        return fail(created.message);
    // Holds the missing pictures' names as well, so that no new name equals one a scene already
    // gives. If a.png were renamed to b.png while another scene names b.png, both scenes would
    // show one picture, and a later rename of b.png would change both.
    std::set<std::string> named;
    for (const auto& picture : pictures)
        named.insert(picture.name);
    for (const auto& picture : present) {
        auto target = picture.name;
        if (Exists(images / target)) {
            target = PictureFileName::Unused(
                [&](const std::string& n) { return named.contains(n) || Exists(images / n); });
            named.insert(target);
            Rename(*source.motion, picture.name, target);
        }
        // Reads under the old name and writes under the new one; `picture` keeps the source's name
        // throughout.
        if (auto file = engine::AtomicFile::CopyAtomically(source.images / picture.name, images / target); !file)
            return fail(file.message);
        // Recorded only once the copy has succeeded, so cleaning up never removes a file that this
        // copy did not write.
        written.Add(images / target);
    }
    // Written last, so the document never stands there before the pictures it names. Nothing after
    // it can fail, so it need not be recorded in `written`.
    if (auto document
        = engine::AtomicFile::WriteAtomically(folder / (stem + ".quarn"), DocumentText(*source.motion, name));
        !document)
        return fail(document.message);
    written.Keep();
    return copied;
}

std::string MotionCopy::DocumentText(const StoredMotionInfo& motion, const std::string& name)
{
    // Builds a second motion around the same timelines, so the one passed in keeps its own name.
    return QuarnMotionDocument::Write(StoredMotionInfo(name, motion.RobotType(), motion.EventTimelineList()));
}

std::string MotionCopy::MissingText(const std::vector<MissingPicture>& missing)
{
    // An empty list would read "0 pictures are missing: ", so callers should have at least one to
    // report.
    std::string text
        = missing.size() == 1 ? "1 picture is missing: " : std::to_string(missing.size()) + " pictures are missing: ";
    for (std::size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? "" : ", ") + missing[i].name;
    return text;
}

} // namespace kelo
