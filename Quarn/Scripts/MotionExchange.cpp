/*
 * Moves motions between the library and paths the user gives. Export first refuses a destination
 * inside the library's motions, then builds the copy in a hidden folder beside the destination,
 * and either publishes that folder or packs it into an archive. Import goes the other way: an
 * archive is unpacked into a scratch folder and imported from there, while a folder or document is
 * located, read, checked and handed to the library. CopyNamed and CopyEntry do the copying for
 * exports, the first for motions and the second for set-aside entries of any content.
 */
#include "Quarn/Scripts/MotionExchange.h"

#include "DataModel/Motions/FolderPath.h"
#include "Engine/Core/StagedFolder.h"
#include "Quarn/Scripts/MotionName.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <vector>

namespace kelo {

namespace fs = std::filesystem;

namespace {

// What a path is that is neither a document nor a folder, as a user would want it named.
std::string KindOf(const fs::path& path)
{
    std::error_code error;
    // Two looks at the path: symlink_status tells whether it is a link, and status follows it to
    // what lies at the end. A link whose target is gone becomes "a link to nothing".
    const bool link = fs::is_symlink(fs::symlink_status(path, error));
    std::string kind;
    switch (fs::status(path, error).type()) {
    case fs::file_type::fifo:
        kind = "a FIFO";
        break;
    case fs::file_type::socket:
        kind = "a socket";
        break;
    case fs::file_type::block:
    case fs::file_type::character:
        kind = "a device";
        break;
    case fs::file_type::not_found:
        kind = "nothing";
        break;
    default:
        kind = "neither a file nor a folder";
    }
    return link ? "a link to " + kind : kind;
}

} // namespace

MotionExchange::Located MotionExchange::Locate(const fs::path& path)
{
    std::error_code error;
    // Follows links, so a link to a document gets through here and is refused by MotionCopy::Read,
    // which names it.
    if (fs::is_regular_file(path, error))
        return {true, path, QuarnMotionFolder::ImagesFolder(path.parent_path()), {}};
    // Looks at the path itself, so a link that leads nowhere is not called absent but described by
    // KindOf below.
    if (!fs::exists(fs::symlink_status(path, error)))
        return {false, {}, {}, path.string() + ": no such motion folder or document"};
    if (!fs::is_directory(path, error))
        return {false, {}, {}, path.string() + " is " + KindOf(path) + ", not a motion folder or document"};
    std::vector<fs::path> documents;
    // Entries named .quarn that are no regular files, such as a folder or a FIFO. They are named
    // in the message only when there is no document at all; beside a real document they are
    // ignored.
    std::vector<fs::path> notDocuments;
    for (const auto& entry : fs::directory_iterator(path, error))
        if (entry.path().extension() == ".quarn")
            (entry.is_regular_file(error) ? documents : notDocuments).push_back(entry.path());
    if (documents.empty() && !notDocuments.empty())
        return {
            false, {}, {}, notDocuments.front().string() + " is " + KindOf(notDocuments.front()) + ", not a document"};
    if (documents.size() != 1)
        return {false, {}, {},
            path.string() + ": holds " + std::to_string(documents.size()) + " .quarn documents, not exactly one"};
    return {true, documents.front(), QuarnMotionFolder::ImagesFolder(path), {}};
}

fs::path MotionExchange::TypedFolder(const std::string& text)
{
    const char* home = std::getenv("HOME");
    // Only "~" alone or "~/" is expanded; "~name" stays as typed, and so does everything when HOME
    // is not set.
    if (home != nullptr && (text == "~" || text.starts_with("~/")))
        return FolderPath::Normalized(fs::path(home) / text.substr(text.size() > 1 ? 2 : 1));
    return FolderPath::Normalized(text);
}

bool MotionExchange::IsArchiveName(const fs::path& destination)
{
    // Goes by the name alone and minds case: "wave.kelo" is an archive, "wave.KELO" a folder. A
    // bare ".kelo" has no extension and is a folder as well.
    return destination.extension() == MotionArchive::kExtension;
}

namespace {

MotionCopy::Copied Failed(std::string message)
{
    return {false, std::move(message), {}, {}};
}

// The user's folder: an export only adds to an empty one, so nothing there is replaced.
engine::IoResult CheckFree(const fs::path& destination)
{
    const auto name = destination.filename().string();
    // The last part of the path must be a real name, because ExportFolder names the document after
    // it. A path ending in a slash has an empty last part and is refused.
    if (destination.empty() || name.empty() || name == "." || name == "..")
        return engine::IoResult::Failure("name the folder to export into");
    std::error_code error;
    if (fs::exists(destination, error) && !fs::is_directory(destination, error))
        return engine::IoResult::Failure(destination.string() + " is a file, not a folder");
    if (fs::is_directory(destination, error) && !fs::is_empty(destination, error))
        return engine::IoResult::Failure(destination.string() + " is not empty");
    return engine::IoResult::Success();
}

// Folders and regular files, byte for byte; a link would bring in what lies outside.
engine::IoResult CopyEntry(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // Looked up afresh for each entry on the way down, so a link deep inside a folder is refused
    // just like one at the top.
    const auto status = fs::symlink_status(from, error);
    if (fs::is_symlink(status))
        return engine::IoResult::Failure(from.string() + " is a link, and links are refused");
    if (fs::is_regular_file(status)) {
        // Without options copy_file fails when the target exists, so nothing is overwritten.
        fs::copy_file(from, to, error);
        return error ? engine::IoResult::Failure("cannot copy " + from.string() + ": " + error.message())
                     : engine::IoResult::Success();
    }
    // Stops at FIFOs, sockets and devices, where a read might never end.
    if (!fs::is_directory(status))
        return engine::IoResult::Failure(from.string() + " is neither a file nor a folder");
    fs::create_directories(to, error);
    if (error)
        return engine::IoResult::Failure("cannot create " + to.string() + ": " + error.message());
    for (const auto& entry : fs::directory_iterator(from, error))
        if (auto copied = CopyEntry(entry.path(), to / entry.path().filename()); !copied)
            return copied;
    // The error is the one from opening the folder. The loop then has nothing to visit, and
    // without this check an unreadable folder would pass for an empty one.
    return error ? engine::IoResult::Failure("cannot read " + from.string() + ": " + error.message())
                 : engine::IoResult::Success();
}

// The motion of `folder` copied into `into` under the document name `name`.
MotionCopy::Copied CopyNamed(
    const MotionLibrary& library, const std::string& folder, const fs::path& into, const std::string& name)
{
    const auto source = library.FolderOf(folder);
    const auto document = QuarnMotionFolder::DocumentPath(source, folder);
    std::error_code error;
    // Checked ahead of the read so that a wrong folder name is told as "no motion in" rather than
    // as a file that cannot be read.
    if (!fs::exists(fs::symlink_status(document, error)))
        return Failed("no motion in " + source.string());
    const auto read = MotionCopy::Read(document, QuarnMotionFolder::ImagesFolder(source));
    if (!read.ok)
        return Failed(read.message);
    // `name` becomes the file's name only; the motion keeps the name stored in it. A motion called
    // Hello exported to a folder "wave" gives wave.quarn, which still says Hello.
    return MotionCopy::Write(read, into, name, read.motion->Name());
}

// Built in a hidden folder beside the destination and moved in whole: a killed or failed
// export leaves the destination as it was, and its next try is not told "not empty".
MotionCopy::Copied ExportFolder(const MotionLibrary& library, const std::string& folder, const fs::path& destination)
{
    if (auto free = CheckFree(destination); !free)
        return Failed(free.message);
    const auto staged = engine::StagedFolder::Beside(destination);
    if (!staged.folder)
        return Failed(staged.message);
    // The document is named after the destination, not after the staged folder, whose hidden name
    // is only temporary.
    auto copied = CopyNamed(library, folder, staged.folder->Path(), destination.filename().string());
    if (!copied)
        return copied;
    if (auto published = staged.folder->Publish(); !published)
        return Failed(published.message);
    return copied;
}

// The motion is exported as a folder first, in a hidden folder beside the archive (never in
// the data folder, which a kelo command may only read while the app is open), and the archive
// is made from that folder.
MotionCopy::Copied ExportArchive(
    const MotionLibrary& library, const std::string& folder, const fs::path& archive, MotionArchive::Existing existing)
{
    const auto scratch = engine::StagedFolder::Beside(archive);
    if (!scratch.folder)
        return Failed(scratch.message);
    // The inner folder takes the archive's name without its extension, so wave.kelo is packed from
    // a folder "wave" that holds wave.quarn.
    const auto staged = scratch.folder->Path() / archive.stem();
    auto exported = CopyNamed(library, folder, staged, archive.stem().string());
    if (!exported)
        return exported;
    // Pack alone decides about a file already at `archive`, going by `existing`; CheckFree is not
    // used for archives. The scratch folder is only a workplace and is never published.
    if (auto packed = MotionArchive::Pack(staged, archive, existing); !packed)
        return Failed(packed.message);
    return exported;
}

// Links and ".." resolved as far as the path exists; as written where it cannot be inspected.
fs::path Resolved(const fs::path& path)
{
    std::error_code error;
    // Resolves the part that exists and appends the rest, so a destination not yet made can still
    // be compared with a real folder.
    auto resolved = fs::weakly_canonical(path, error);
    return error ? fs::absolute(path, error).lexically_normal() : resolved;
}

// Within `ancestor` or `ancestor` itself.
bool IsWithin(const fs::path& path, const fs::path& ancestor)
{
    const auto inner = Resolved(path);
    const auto outer = Resolved(ancestor);
    // Compares whole path parts, not characters, so /data/motions2 is not within /data/motions.
    const auto [mismatch, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // Within when all of `outer` matched, or all but an empty last part, which a trailing slash
    // leaves: /data/motions/ ends in "" where /data/motions/x has "x". An empty `outer` is ruled
    // out because it would match every path.
    return !outer.empty() && (mismatch == outer.end() || (std::next(mismatch) == outer.end() && mismatch->empty()));
}

} // namespace

engine::IoResult MotionExchange::CheckDestination(const MotionLibrary& library, const fs::path& destination)
{
    // The library removes from its folders what no motion names: an export there would go.
    const auto motions = library.MotionsFolder().parent_path();
    // The folder tested is the parent of MotionsFolder, so a destination beside the stored motions
    // is refused as well as one among them.
    if (IsWithin(destination, motions))
        return engine::IoResult::Failure(destination.string() + " is inside the data folder's motions ("
            + motions.string() + "), where it would be deleted; export to a place outside them");
    return engine::IoResult::Success();
}

MotionCopy::Copied MotionExchange::CopyInto(
    const MotionLibrary& library, const std::string& folder, const fs::path& destination)
{
    // `destination` must not end in a slash, or the document would get an empty name; CheckFree,
    // which catches that, is not called here.
    return CopyNamed(library, folder, destination, destination.filename().string());
}

MotionCopy::Copied MotionExchange::Export(const MotionLibrary& library, const std::string& folder,
    const fs::path& destination, MotionArchive::Existing existing)
{
    // Comes before any staging, because the hidden folder is made beside the destination and would
    // otherwise land among the library's own folders.
    if (auto allowed = CheckDestination(library, destination); !allowed)
        return Failed(allowed.message);
    return IsArchiveName(destination) ? ExportArchive(library, folder, destination, existing)
                                      : ExportFolder(library, folder, destination);
}

engine::IoResult MotionExchange::ExportSetAside(
    const MotionLibrary& library, const std::string& entry, const fs::path& destination)
{
    if (auto allowed = CheckDestination(library, destination); !allowed)
        return allowed;
    if (auto free = CheckFree(destination); !free)
        return free;
    const auto source = library.SetAsidePath(entry);
    const auto staged = engine::StagedFolder::Beside(destination);
    if (!staged.folder)
        return engine::IoResult::Failure(staged.message);
    std::error_code error;
    // Asks about the entry itself, so a link to a folder does not count as one and CopyEntry
    // refuses it. A folder's contents go straight into the staged folder, while a single file is
    // put inside it under its own name.
    const bool folder = fs::is_directory(fs::symlink_status(source, error));
    auto copied = CopyEntry(source, folder ? staged.folder->Path() : staged.folder->Path() / entry);
    return copied ? staged.folder->Publish() : copied;
}

engine::IoResult MotionExchange::WithUnpacked(
    const MotionLibrary& library, const fs::path& archive, const std::function<engine::IoResult(const fs::path&)>& work)
{
    // Kept outside the callback because the scratch path is known only in there, yet the message
    // is rewritten after it. It stays empty when the callback never ran.
    std::string scratchName;
    auto result = library.WithScratchFolder([&](const fs::path& scratch) {
        scratchName = scratch.string();
        auto unpacked = MotionArchive::Unpack(archive, scratch);
        return unpacked ? work(scratch) : unpacked;
    });
    // Puts the archive's path wherever a message names the scratch folder, which the user never
    // sees: "SCRATCH/images is a link" becomes "wave.kelo/images is a link". An empty name is
    // skipped, since it would be found at every position.
    for (auto at = result.message.find(scratchName); !scratchName.empty() && at != std::string::npos;
         at = result.message.find(scratchName, at))
        result.message.replace(at, scratchName.size(), archive.string());
    return result;
}

MotionLibrary::Outcome MotionExchange::Import(MotionLibrary& library, const fs::path& source)
{
    // Judged by content, not by extension, so a renamed archive is still imported as one.
    if (MotionArchive::IsArchive(source)) {
        MotionLibrary::Outcome imported = MotionLibrary::Outcome::Failure("not imported");
        const auto unpacked = WithUnpacked(library, source, [&](const fs::path& folder) {
            // Runs this method once more on the unpacked folder. A folder is not an archive, so it
            // goes no deeper than that.
            imported = Import(library, folder);
            return imported ? engine::IoResult::Success() : engine::IoResult::Failure(imported.message);
        });
        // A failure is returned from `unpacked`, not from `imported`, because only its message has
        // had the scratch path replaced.
        return unpacked ? imported : MotionLibrary::Outcome::Failure(unpacked.message);
    }
    const auto located = Locate(source);
    if (!located.ok)
        return MotionLibrary::Outcome::Failure(located.message);
    const auto read = MotionCopy::Read(located.document, located.images);
    if (!read.ok)
        return MotionLibrary::Outcome::Failure(read.message);
    // Stored, it could only be set aside when opened.
    if (const auto problems = read.motion->EditorProblems(); !problems.empty())
        return MotionLibrary::Outcome::Failure(
            located.document.string() + ": the app cannot open it: " + problems.front());
    const auto checked = MotionName::Normalize(read.motion->Name());
    if (!checked)
        return MotionLibrary::Outcome::Failure(checked.message);
    // The name is made unique after it was normalized, so it is the form to be stored that is
    // compared with the library's names.
    return library.AddCopy(read, library.UniqueName(checked.name));
}

} // namespace kelo
