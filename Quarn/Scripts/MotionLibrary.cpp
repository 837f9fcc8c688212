/*
 * Keeps motions as folders on disk and turns each request into a few file operations, with results
 * reported as values. The object holds nothing but the data folder's path, so each answer comes
 * from reading the disk again. Adding a motion goes one way: the name is normalised, compared with
 * the names in use, given a free folder name, written into a hidden building folder and moved into
 * place. Deleting and restoring move a whole folder between the motions and the trash. Folder
 * names are checked before they become part of a path under the motions.
 */
#include "Quarn/Scripts/MotionLibrary.h"

#include "DataModel/Motions/PictureFileName.h"
#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/FolderMove.h"
#include "Engine/Core/Log.h"
#include "Quarn/Scripts/MotionCopy.h"
#include "Quarn/Scripts/MotionFolderName.h"
#include "Quarn/Scripts/MotionName.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace kelo {
namespace {

namespace fs = std::filesystem;

// Hidden from the list by its leading dot; removed by RemoveBuildingLeftovers when a writer was killed.
constexpr const char* kBuildingPrefix = ".building-";

// A null `motion` means the document could not be used, and `message` then says why. Test
// `motion`, not `message`: after a successful read the message still holds the path.
struct Document {
    std::shared_ptr<StoredMotionInfo> motion;
    std::string message;
};

// A file that cannot be read, the size limit included, fails with the reader's own message; a
// parser's message gets the path put in front, as the parser sees only bytes.
Document ReadDocument(const fs::path& path)
{
    const auto file = engine::AtomicFile::ReadFile(path, QuarnMotionDocument::kMaxBytes);
    if (!file)
        return {nullptr, file.message};
    auto parsed = QuarnMotionDocument::Read(file.bytes);
    return {std::move(parsed.motion), path.string() + ": " + parsed.message};
}

// Looks at the entry itself, not at what a link points to, so a symbolic link to a folder is not a
// folder here. A missing path or a failed lookup gives false instead of an exception.
bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// A dangling link counts as existing, since its name is occupied all the same. That matters where
// this decides whether a folder name is free.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The names are collected before anything is done with them, so callers can move or remove entries
// while they loop. A folder that cannot be opened, such as a trash not made yet, gives an empty
// list. The order is whatever the file system yields, so callers sort.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

// The timeline the app plays: the last one of index 0.
std::shared_ptr<EventTimelineT<QuarnControlInfo>> PlayedTimeline(const StoredMotionInfo& motion)
{
    std::shared_ptr<EventTimelineT<QuarnControlInfo>> played;
    for (const auto& timeline : motion.EventTimelineList())
        if (timeline->EventInfoIndex() == 0)
            played = timeline;
    // Null when no timeline has index 0; List then leaves the motion readable but not editable,
    // with no scenes.
    return played;
}

// Makes the folder with its missing parents and syncs the directories that hold them, so that the
// new entries outlast a power cut. A folder that is there already returns at once, without a sync.
engine::IoResult CreateFolders(const fs::path& folder)
{
    std::error_code error;
    if (IsFolder(folder))
        return engine::IoResult::Success();
    fs::create_directories(folder, error);
    if (error)
        return engine::IoResult::Failure("cannot create " + folder.string() + ": " + error.message());
    // create_directories does not tell which levels it made, so each parent up to the root is
    // synced: for "/d/save/quarn" that is "/d/save", then "/d", then "/". The root has no relative
    // part, which ends the loop.
    for (auto created = folder; created.has_relative_path() && created != created.parent_path();
         created = created.parent_path())
        if (auto synced = engine::AtomicFile::SyncDirectory(created.parent_path()); !synced)
            return synced;
    return engine::IoResult::Success();
}

// The single document of a trash entry, which names the folder it came from.
std::optional<fs::path> TrashDocument(const fs::path& entry)
{
    std::optional<fs::path> found;
    for (const auto& name : FolderEntries(entry)) {
        const fs::path path = entry / name;
        if (path.extension() != ".quarn" || !IsRegularFile(path))
            continue;
        // With two documents nothing tells which one names the folder, so the entry counts as
        // having none: Trash skips it and Restore refuses it.
        if (found)
            return std::nullopt;
        found = path;
    }
    return found;
}

// Trash entries are "MILLISECONDS-FOLDER", the time of deletion since the epoch.
std::optional<std::chrono::system_clock::time_point> DeletedAt(const std::string& entry)
{
    // For "1700-wave-2" the digits give 1700 and `rest` stops at the first dash, so dashes in the
    // folder name do no harm. A number too large for the type is an error, and a name of digits
    // alone is refused before `rest` is read at the end.
    long long millis = 0;
    const auto end = entry.data() + entry.size();
    const auto [rest, error] = std::from_chars(entry.data(), end, millis);
    if (error != std::errc() || rest == end || *rest != '-' || rest == entry.data())
        return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
}

// "FOLDER.unreadable-STAMP", or "...-N" when two were moved within a millisecond.
std::optional<MotionLibrary::SetAsideEntry> SetAsideEntryOf(const std::string& entry)
{
    constexpr std::size_t kStampSize = std::char_traits<char>::length("yyyyMMdd_HHmmssfff");
    // The last mark is taken, so a folder whose own name contains the mark keeps it in `folder`.
    const auto mark = entry.rfind(QuarnMotionFolder::kAsideMark);
    if (mark == std::string::npos)
        return std::nullopt;
    // The stamp is the 18 characters after the mark, and a "-N" behind them is left out. When
    // fewer remain, substr gives a shorter text, which the size test below refuses.
    MotionLibrary::SetAsideEntry found {entry, entry.substr(0, mark), {},
        entry.substr(mark + std::char_traits<char>::length(QuarnMotionFolder::kAsideMark), kStampSize)};
    const bool stamped = found.stamp.size() == kStampSize
        && std::all_of(found.stamp.begin(), found.stamp.end(), [](char c) { return c == '_' || std::isdigit(c); });
    // The folder part must be a valid motion folder, but the whole entry need only be plain: the
    // mark and the stamp can take it past the length limit.
    if (!stamped || !MotionFolderName::IsValid(found.folder) || !MotionFolderName::IsPlain(entry))
        return std::nullopt;
    return found;
}

} // namespace

MotionLibrary::MotionLibrary(fs::path dataFolder)
    : _data(std::move(dataFolder))
{
}

// The one place where a motion's folder name is joined for use as a path, so a name with
// separators or leading dots throws before it can lead out of the motions folder. Callers that
// want a failure value instead check the name first.
fs::path MotionLibrary::FolderOf(const std::string& folder) const
{
    if (!MotionFolderName::IsValid(folder))
        throw std::invalid_argument("not a motion folder name: " + folder);
    return MotionsFolder() / folder;
}

// The order of the tests matters: FolderOf throws for an invalid name, and the hidden building
// folders would be such names. The document must be named after the folder, so a motion set aside
// as "wave.unreadable-STAMP", which holds "wave.quarn", is not taken for one.
bool MotionLibrary::IsMotion(const std::string& folder) const
{
    return MotionFolderName::IsValid(folder) && IsFolder(FolderOf(folder))
        && IsRegularFile(QuarnMotionFolder::DocumentPath(FolderOf(folder), folder));
}

// Reads and parses the document of each motion, so a call costs as much as the library is large. A
// motion whose document cannot be read stays in the list with its message, so that it can still be
// shown and deleted.
std::vector<MotionLibrary::Entry> MotionLibrary::List() const
{
    std::vector<Entry> entries;
    for (const auto& folder : FolderEntries(MotionsFolder())) {
        if (!IsMotion(folder))
            continue;
        Entry entry;
        entry.folder = folder;
        const auto document = ReadDocument(QuarnMotionFolder::DocumentPath(FolderOf(folder), folder));
        if (!document.motion) {
            entry.readable = false;
            entry.message = document.message;
        } else
            entry.name = document.motion->Name();
        if (const auto timeline = document.motion ? PlayedTimeline(*document.motion) : nullptr) {
            entry.editable = true;
            entry.scenes = static_cast<int>(timeline->SceneList().size());
            for (const auto& scene : timeline->SceneList())
                entry.totalTime += SceneLimits::PlayTime(scene->PlayTime);
            // The picture name comes from the document, so it is passed on only when it is a plain
            // file name; otherwise `firstPicture` stays empty.
            if (entry.scenes > 0 && PictureFileName::IsPlain(timeline->SceneList().front()->ImageFilename))
                entry.firstPicture = timeline->SceneList().front()->ImageFilename;
        }
        entries.push_back(std::move(entry));
    }
    // Folder names compare byte by byte, so "wave-10" comes before "wave-2".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool aFirst = a.folder == MotionFolderName::kAppMotion;
        const bool bFirst = b.folder == MotionFolderName::kAppMotion;
        return aFirst != bFirst ? aFirst : a.folder < b.folder;
    });
    return entries;
}

// A name wins over a folder: if one motion is named "a" and another is kept in folder "a", the
// text "a" finds the first. Unreadable motions have no name to match and are found by folder
// alone.
MotionLibrary::Outcome MotionLibrary::Find(const std::string& text) const
{
    const auto entries = List();
    const auto key = MotionName::Key(text);
    const auto isNamed = [&](const Entry& e) { return e.readable && MotionName::Key(e.name) == key; };
    // Counted before choosing, because two files copied in by hand may carry the same name;
    // picking either would be a guess, so the caller must give the folder.
    const auto named = std::count_if(entries.begin(), entries.end(), isNamed);
    if (named > 1)
        return Outcome::Failure(
            std::to_string(named) + " motions are named \"" + text + "\": give the folder name instead");
    for (const auto& entry : entries)
        if (isNamed(entry) || (named == 0 && entry.folder == text))
            return Outcome::Success(entry.folder);
    return Outcome::Failure("no motion is named \"" + text + "\" or kept in a folder of that name");
}

// Holds keys, not names as shown, so look up with MotionName::Key. An unreadable motion reserves
// no name. The default empty `except` leaves nothing out, as no folder has an empty name.
std::set<std::string> MotionLibrary::Names(const std::string& except) const
{
    std::set<std::string> names;
    for (const auto& entry : List())
        if (entry.readable && entry.folder != except)
            names.insert(MotionName::Key(entry.name));
    return names;
}

// Any entry of that name blocks it, even a plain file or a folder without a document, because the
// finished folder is moved in without replacing what is there.
std::string MotionLibrary::FreeFolder(const std::string& name) const
{
    return MotionFolderName::Derive(
        name, [this](const std::string& folder) { return Exists(MotionsFolder() / folder); });
}

// The `folder` of this outcome is a full path, unlike the bare folder names other operations
// return.
MotionLibrary::Outcome MotionLibrary::MakeBuildingFolder() const
{
    if (auto created = CreateFolders(MotionsFolder()); !created)
        return Outcome::Failure(created.message);
    // mkdtemp writes the characters it chose over the X's, so `pattern` is the new folder's path
    // afterwards. It lies among the motions to let the final rename stay within one file system.
    // mkdtemp gives access to the owner alone, so the mode is widened: this folder becomes the
    // motion's own.
    std::string pattern = (MotionsFolder() / (std::string(kBuildingPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return Outcome::Failure("cannot create a folder in " + MotionsFolder().string());
    ::chmod(pattern.c_str(), 0755);
    return Outcome::Success(pattern);
}

engine::IoResult MotionLibrary::WithScratchFolder(const std::function<engine::IoResult(const fs::path&)>& work) const
{
    const auto building = MakeBuildingFolder();
    if (!building)
        return engine::IoResult::Failure(building.message);
    engine::IoResult result = engine::IoResult::Failure("not done");
    try {
        // An exception from `work` becomes a failure here, so that the removal below still runs
        // and the caller gets a result.
        result = work(building.folder);
    } catch (const std::exception& error) {
        result = engine::IoResult::Failure(error.what());
    }
    std::error_code ignored;
    // What remains depends on `work`: a half-built folder after a failure, the old motion after a
    // swap, nothing after a move. A failed removal does not change the result, since the motion
    // itself is already in place or refused.
    fs::remove_all(building.folder, ignored);
    return result;
}

MotionLibrary::Outcome MotionLibrary::Publish(
    const std::string& folder, const std::function<engine::IoResult(const fs::path&)>& build) const
{
    // Once renamed into place the building folder is gone, and nothing is left to remove.
    const auto published = WithScratchFolder([&](const fs::path& staging) {
        // A failed build is handed back without a move, so the motions stay as they were.
        auto built = build(staging);
        return built ? engine::FolderMove::WithoutReplacing(staging, FolderOf(folder)) : built;
    });
    return published ? Outcome::Success(folder) : Outcome::Failure(published.message);
}

// The names are read once, then each candidate is compared by key, so a name that differs only in
// case also counts as taken.
std::string MotionLibrary::UniqueName(const std::string& name, const std::string& except) const
{
    const auto names = Names(except);
    return MotionName::Unique(name, [&](const std::string& n) { return names.contains(MotionName::Key(n)); });
}

// Normalising comes before the search for a free name, so that the number is added to the text
// that will be stored. Add checks the result again, and fails if the name was taken in the
// meantime.
MotionLibrary::Outcome MotionLibrary::Create(const std::string& text)
{
    const auto checked = MotionName::Normalize(text);
    if (!checked)
        return Outcome::Failure(checked.message);
    const auto unique = UniqueName(checked.name);
    MotionInfo motion(unique, 1);
    motion.CreateTimeline(0);
    return Add(motion, unique);
}

MotionLibrary::Outcome MotionLibrary::Add(const MotionInfo& motion, const std::string& text)
{
    const auto checked = MotionName::Normalize(text);
    if (!checked)
        return Outcome::Failure(checked.message);
    const auto& name = checked.name;
    if (Names().contains(MotionName::Key(name)))
        return Outcome::Failure("a motion named \"" + name + "\" exists already");
    // A new MotionInfo carries the new name, so the caller's motion keeps its own. Its timelines
    // are handed over as shared pointers.
    MotionInfo named(name, motion.RobotType());
    for (const auto& timeline : motion.EventTimelineList())
        named.AddTimeline(std::static_pointer_cast<EventTimeline>(timeline));
    const auto folder = FreeFolder(name);
    // `folder` is passed along with the staging path because the document is named after the final
    // folder, not after the hidden one it is written in.
    return Publish(folder, [&](const fs::path& staging) { return QuarnMotionFolder::Write(staging, folder, named); });
}

engine::IoResult MotionLibrary::Rename(const std::string& folder, const std::string& text)
{
    const auto checked = MotionName::Normalize(text);
    if (!checked)
        return engine::IoResult::Failure(checked.message);
    const auto& newName = checked.name;
    if (!IsMotion(folder))
        return engine::IoResult::Failure("no motion in a folder \"" + folder + "\"");
    // The motion itself is left out of the comparison, so changing only the case, "wave" to
    // "Wave", is allowed though both have the same key.
    if (Names(folder).contains(MotionName::Key(newName)))
        return engine::IoResult::Failure("a motion named \"" + newName + "\" exists already");
    const auto path = QuarnMotionFolder::DocumentPath(FolderOf(folder), folder);
    const auto document = ReadDocument(path);
    if (!document.motion)
        return engine::IoResult::Failure(document.message);
    return engine::AtomicFile::WriteAtomically(path, MotionCopy::DocumentText(*document.motion, newName));
}

MotionLibrary::Outcome MotionLibrary::Duplicate(const std::string& folder)
{
    if (!IsMotion(folder))
        return Outcome::Failure("no motion in a folder \"" + folder + "\"");
    // IsMotion has accepted the name by now, so FolderOf cannot throw here.
    const auto source = FolderOf(folder);
    const auto read
        = MotionCopy::Read(QuarnMotionFolder::DocumentPath(source, folder), QuarnMotionFolder::ImagesFolder(source));
    if (!read.ok)
        return Outcome::Failure(read.message);
    return AddCopy(read, UniqueName(read.motion->Name()));
}

MotionLibrary::Outcome MotionLibrary::AddCopy(const MotionCopy::Source& source, const std::string& text)
{
    const auto checked = MotionName::Normalize(text);
    if (!checked)
        return Outcome::Failure(checked.message);
    if (Names().contains(MotionName::Key(checked.name)))
        return Outcome::Failure("a motion named \"" + checked.name + "\" exists already");
    const auto folder = FreeFolder(checked.name);
    // Declared outside the lambda so that the list of missing pictures outlives the build. Missing
    // pictures alone do not make the copy fail; they are reported in the outcome.
    MotionCopy::Copied copied;
    auto outcome = Publish(folder, [&](const fs::path& staging) {
        copied = MotionCopy::Write(source, staging, folder, checked.name);
        return copied ? engine::IoResult::Success() : engine::IoResult::Failure(copied.message);
    });
    outcome.missing = std::move(copied.missing);
    return outcome;
}

MotionLibrary::Outcome MotionLibrary::ReplaceWithCopy(
    const std::string& folder, const MotionCopy::Source& source, const std::string& text)
{
    const auto checked = MotionName::Normalize(text);
    if (!checked)
        return Outcome::Failure(checked.message);
    if (Names(folder).contains(MotionName::Key(checked.name)))
        return Outcome::Failure("a motion named \"" + checked.name + "\" exists already");
    // Throws for an invalid folder name, before anything is built. The name test above leaves out
    // this folder's own motion, so the copy may keep the name of what it replaces.
    const auto target = FolderOf(folder);
    MotionCopy::Copied copied;
    const auto replaced = WithScratchFolder([&](const fs::path& staging) {
        copied = MotionCopy::Write(source, staging, folder, checked.name);
        if (!copied)
            return engine::IoResult::Failure(copied.message);
        // The two folders swap in one rename; the old motion then goes with the building folder.
        return Exists(target) ? engine::FolderMove::Exchange(staging, target)
                              : engine::FolderMove::WithoutReplacing(staging, target);
    });
    if (!replaced)
        return Outcome::Failure(replaced.message);
    auto outcome = Outcome::Success(folder);
    outcome.missing = std::move(copied.missing);
    return outcome;
}

// Asks less than IsMotion does: a folder without a readable document, or with none at all, can be
// deleted too.
MotionLibrary::Outcome MotionLibrary::Delete(const std::string& folder, engine::Settings* settings)
{
    if (!MotionFolderName::IsValid(folder) || !IsFolder(FolderOf(folder)))
        return Outcome::Failure("no motion in a folder \"" + folder + "\"");
    if (auto created = CreateFolders(TrashFolder()); !created)
        return Outcome::Failure(created.message);
    using namespace std::chrono;
    // The time is moved on by a millisecond until the entry is free: if "500-wave" exists, the
    // next is "501-wave". The recorded time may thus be slightly late, but entries stay distinct.
    auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::string entry;
    do
        entry = std::to_string(millis++) + "-" + folder;
    while (Exists(TrashFolder() / entry));
    if (auto moved = engine::FolderMove::WithoutReplacing(FolderOf(folder), TrashFolder() / entry); !moved)
        return Outcome::Failure(moved.message);
    // Done after the move, so a failed deletion leaves the setting alone. `settings` may be null.
    if (settings && settings->GetString(kLastOpenedKey) == folder)
        settings->DeleteKey(kLastOpenedKey);
    return Outcome::Success(entry);
}

std::vector<MotionLibrary::TrashEntry> MotionLibrary::Trash() const
{
    std::vector<TrashEntry> entries;
    for (const auto& name : FolderEntries(TrashFolder())) {
        const auto deletedAt = DeletedAt(name);
        const auto path = TrashFolder() / name;
        if (!deletedAt || !MotionFolderName::IsPlain(name) || !IsFolder(path))
            continue;
        const auto document = TrashDocument(path);
        if (!document)
            continue;
        const auto read = ReadDocument(*document);
        // The original folder is read from the document's file name, not from the entry. The
        // motion's name is empty when the document cannot be read, and the entry is still listed.
        entries.push_back({name, document->stem().string(), read.motion ? read.motion->Name() : "", *deletedAt});
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.deletedAt > b.deletedAt; });
    return entries;
}

// Brings a motion back in steps that leave it in the trash until the last one, the move. A failure
// before that can be tried again.
MotionLibrary::Outcome MotionLibrary::Restore(const std::string& entry)
{
    const auto path = TrashFolder() / entry;
    if (!MotionFolderName::IsPlain(entry) || !DeletedAt(entry) || !IsFolder(path))
        return Outcome::Failure("nothing in the trash is called \"" + entry + "\"");
    const auto document = TrashDocument(path);
    if (!document)
        return Outcome::Failure(path.string() + ": not one motion document");
    // A motion of its name may have been made since it was deleted: it comes back under a free
    // one, written inside the trash, so that until the folder moves the trash holds it whole.
    if (const auto read = ReadDocument(*document);
        read.motion && Names().contains(MotionName::Key(read.motion->Name()))) {
        const auto renamed = engine::AtomicFile::WriteAtomically(
            *document, MotionCopy::DocumentText(*read.motion, UniqueName(read.motion->Name())));
        if (!renamed)
            return Outcome::Failure(renamed.message);
    }
    const auto was = document->stem().string();
    // If "wave" is taken, the motion may come back as "wave-2". Its document must then become
    // "wave-2.quarn", or IsMotion would not recognise the folder. If a later step fails, the next
    // attempt starts from "wave-2".
    const auto folder = MotionFolderName::IsValid(was) && !Exists(MotionsFolder() / was) ? was : FreeFolder(was);
    // The document is renamed inside the trash first, for the same reason.
    if (folder != was) {
        std::error_code error;
        fs::rename(*document, QuarnMotionFolder::DocumentPath(path, folder), error);
        if (error)
            return Outcome::Failure("cannot rename " + document->string() + ": " + error.message());
        if (auto synced = engine::AtomicFile::SyncDirectory(path); !synced)
            return Outcome::Failure(synced.message);
    }
    if (auto created = CreateFolders(MotionsFolder()); !created)
        return Outcome::Failure(created.message);
    if (auto moved = engine::FolderMove::WithoutReplacing(path, FolderOf(folder)); !moved)
        return Outcome::Failure(moved.message);
    return Outcome::Success(folder);
}

std::vector<MotionLibrary::SetAsideEntry> MotionLibrary::SetAside() const
{
    std::vector<SetAsideEntry> entries;
    for (const auto& name : FolderEntries(MotionsFolder())) {
        auto entry = SetAsideEntryOf(name);
        if (!entry)
            continue;
        const auto path = MotionsFolder() / name;
        // A set-aside entry can also be a plain file, which has no document inside, so its name
        // stays empty.
        if (IsFolder(path))
            entry->name = QuarnMotionFolder::NameIn(QuarnMotionFolder::DocumentPath(path, entry->folder));
        entries.push_back(std::move(*entry));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.entry > b.entry; });
    return entries;
}

// Checks the form of the name, not whether the entry is there.
fs::path MotionLibrary::SetAsidePath(const std::string& entry) const
{
    if (!SetAsideEntryOf(entry))
        throw std::invalid_argument("not a set-aside motion: " + entry);
    return MotionsFolder() / entry;
}

void MotionLibrary::EmptyTrash(std::chrono::system_clock::time_point now)
{
    std::error_code error;
    // Entries that do not start with a time are left alone. One deleted exactly 720 hours before
    // `now` goes.
    for (const auto& name : FolderEntries(TrashFolder()))
        if (const auto deletedAt = DeletedAt(name); deletedAt && *deletedAt + kTrashKeep <= now) {
            fs::remove_all(TrashFolder() / name, error);
            // A failure is logged and the loop goes on, so one stubborn entry does not keep the
            // others.
            if (error)
                engine::Log::Warning("cannot empty " + (TrashFolder() / name).string() + ": " + error.message());
        }
}

void MotionLibrary::RemoveBuildingLeftovers()
{
    for (const auto& name : FolderEntries(MotionsFolder())) {
        const auto path = MotionsFolder() / name;
        // The prefix also covers what WithScratchFolder left behind, as it makes its folders the
        // same way.
        if (!name.starts_with(kBuildingPrefix) || !IsFolder(path))
            continue;
        std::error_code error;
        fs::remove_all(path, error);
        if (error)
            engine::Log::Warning("cannot remove the leftover " + path.string() + ": " + error.message());
        else
            engine::Log::Info("removed " + path.string() + ", left half-built by a writer that was stopped");
    }
}

std::string MotionLibrary::LastOpened(const engine::Settings& settings) const
{
    const auto folder = settings.GetString(kLastOpenedKey, MotionFolderName::kAppMotion);
    // The stored folder may have been deleted or spoiled since, so it is checked on each read. The
    // fallback is returned without a check that it exists.
    return IsMotion(folder) ? folder : MotionFolderName::kAppMotion;
}

// Refuses an invalid name, but does not ask whether the motion exists; LastOpened does that when
// it reads the setting.
void MotionLibrary::SetLastOpened(engine::Settings& settings, const std::string& folder)
{
    if (!MotionFolderName::IsValid(folder))
        throw std::invalid_argument("not a motion folder name: " + folder);
    settings.SetString(kLastOpenedKey, folder);
}

} // namespace kelo
