// kelo motion list|info|validate|import|export|play: motion files from a terminal.
#include "tools/kelo/CommandRegistry.h"

#include "DataModel/Motions/FolderPath.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Settings.h"
#include "Motions/MotionPlayer.h"
#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/MotionCheck.h"
#include "Quarn/Scripts/MotionCopy.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/MotionName.h"
#include "Quarn/Scripts/MotionTools.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tools/kelo/DataFolderWriter.h"
#include "tools/kelo/MotionPlayLines.h"
#include "tools/kelo/RobotMotionPlay.h"
#include "tools/kelo/TerminalText.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

namespace kelo::cli {
namespace {

namespace fs = std::filesystem;

// Single precision, as the motion's own numbers: 0.1 prints as 0.1.
using Json
    = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// A motion that cannot be used: its reason goes to stderr and the tool exits 1.
struct MotionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shared by the PATH of info, validate and play and by import's SRC, which adds the one-file form
// to it.
constexpr const char* kPathHelp = "A motion folder (with one .quarn document) or a .quarn document";

using Located = MotionExchange::Located;

// PATH is a motion folder with exactly one document, or a document with "images" beside it.
Located Locate(const fs::path& path)
{
    // A failure leaves as an exception, so callers can use the returned paths without testing ok.
    auto located = MotionExchange::Locate(path);
    if (!located.ok)
        throw MotionError(located.message);
    return located;
}

// Turns every status but Loaded into a MotionError: a missing document gets a message made here
// from its path, the others pass on the reader's own. Callers may therefore use the motion without
// looking at the status.
QuarnMotionFolder::ReadResult ReadLocated(const Located& located)
{
    auto read = QuarnMotionFolder::Read(located.document, located.images);
    if (read.status == QuarnMotionFolder::Status::NoDocument)
        throw MotionError(located.document.string() + ": no such document");
    if (read.status != QuarnMotionFolder::Status::Loaded)
        throw MotionError(read.message);
    return read;
}

// Validate and import refuse the same motions: what import could not store, or the app could
// not open, is not valid (a motion read from a document always converts back).
QuarnMotionFolder::ReadResult ReadStorableMotion(const Located& located)
{
    // The document has to load before the other two checks can look at its motion. The first check
    // that fails decides the message.
    auto read = ReadLocated(located);
    if (const auto storable = QuarnMotionFolder::CheckPictureNames(*read.motion); !storable)
        throw MotionError(located.document.string() + ": " + storable.message);
    // Only the first problem is named; a document with several shows the next one on the next run.
    if (const auto problems = read.motion->EditorProblems(); !problems.empty())
        throw MotionError(located.document.string() + ": the app cannot open it: " + problems.front());
    return read;
}

// Adds up one pass through the scenes; Repeat plays no part in it. Scenes of 1.5, 2 and 1 s give
// 4.5, and a timeline without scenes gives 0.
float TotalTime(const EventTimeline& timeline)
{
    float total = 0.0f;
    for (int i = 0; i < timeline.SceneCount(); ++i)
        total += timeline.GetSceneInfo(i)->PlayTime;
    return total;
}

// Json keeps its keys in the order they are added, so the order of the assignments here is the
// order a reader of --json sees.
Json SceneJson(const SceneInfo& scene)
{
    // A cast to a reference throws std::bad_cast when the scene holds another kind of control
    // info, so the lines below can rely on the type.
    const auto& snapshot = dynamic_cast<const QuarnControlInfo&>(*scene.ControlInfo);
    Json json = Json::object();
    json["playTime"] = scene.PlayTime;
    json["pose"] = snapshot.Pose;
    json["speed"] = snapshot.Speed;
    json["sound"] = snapshot.Sound;
    json["picture"] = scene.ImageFilename;
    json["pictureState"] = std::string(PictureStateName(scene.CheckedPictureState()));
    return json;
}

// The stored list, each timeline with whether the live form keeps it under its index.
Json MotionJson(const MotionInfo& motion)
{
    Json timelines = Json::array();
    for (const auto& stored : motion.EventTimelineList()) {
        // This cast is not checked at run time: it relies on the list holding nothing but
        // EventTimeline objects.
        const auto timeline = std::static_pointer_cast<EventTimeline>(stored);
        Json scenes = Json::array();
        for (int i = 0; i < timeline->SceneCount(); ++i)
            scenes.push_back(SceneJson(*timeline->GetSceneInfo(i)));
        Json json = Json::object();
        json["eventType"] = timeline->EventInfoIndex();
        json["repeat"] = timeline->Repeat();
        // Compares pointers, not contents. With two stored timelines of index 2, FindTimeline
        // returns one of them, so just that one is marked live even if both hold the same scenes.
        json["live"] = motion.FindTimeline(timeline->EventInfoIndex()) == timeline;
        json["totalTime"] = TotalTime(*timeline);
        json["scenes"] = std::move(scenes);
        timelines.push_back(std::move(json));
    }
    Json json = Json::object();
    json["name"] = motion.Name();
    json["robotType"] = motion.RobotType();
    json["timelines"] = std::move(timelines);
    return json;
}

// A string of the motion, ready for a terminal.
std::string Shown(const Json& text)
{
    // Takes a Json string; a plain std::string converts to one by itself, which is how AddTool can
    // pass its names. A value of another type makes get throw.
    return TerminalText::Escape(text.get<std::string>());
}

std::string Number(const Json& value)
{
    // Uses the same text as the --json output, so both forms show a number alike; a float of 2
    // prints as 2.0.
    return value.dump();
}

void PrintScene(std::ostream& out, int position, const Json& scene)
{
    // The separator goes before every angle but the first, so 90.5 and 45.5 become "90.5 45.5"
    // with no space at either end.
    std::string pose;
    for (const auto& angle : scene["pose"])
        pose += (pose.empty() ? "" : " ") + Number(angle);
    out << "  scene " << position << ": play time " << Number(scene["playTime"]) << " s, pose [" << pose << "], speed "
        << scene["speed"] << ", sound " << scene["sound"] << ", picture " << Shown(scene["picture"]) << " ("
        << scene["pictureState"].get<std::string>() << ")\n";
}

// Timelines by the number play takes and the document stores; scenes from 1, as play prints them.
void PrintMotion(std::ostream& out, const Json& motion)
{
    // Prints from the object MotionJson built, not from the motion, so the text and --json cannot
    // disagree. A key renamed there has to be renamed here too, because reading a key that is
    // absent from a const object is undefined.
    out << "name: " << Shown(motion["name"]) << "\nrobot type: " << motion["robotType"] << '\n'
        << TerminalText::Count(motion["timelines"].size(), "timeline") << '\n';
    for (const auto& timeline : motion["timelines"]) {
        const std::string number = Number(timeline["eventType"]);
        out << "timeline " << number << ": repeat " << (timeline["repeat"].get<bool>() ? "on" : "off") << ", "
            << (timeline["live"].get<bool>() ? "live" : "not live (a later timeline " + number + " replaces it)")
            << ", total time " << Number(timeline["totalTime"]) << " s, "
            << TerminalText::Count(timeline["scenes"].size(), "scene") << '\n';
        // Starts again for each timeline and is raised before it is printed, so the first scene is
        // number 1.
        int scene = 0;
        for (const auto& entry : timeline["scenes"])
            PrintScene(out, ++scene, entry);
    }
}

using DataDir = std::shared_ptr<std::optional<std::string>>;

// The inner optional stays empty unless the option is given, which lets LocateMotion tell "not
// given" from any value. The shared pointer keeps the target alive until the callback reads it,
// after parsing.
DataDir AddDataDir(CLI::App& command)
{
    auto dataDir = std::make_shared<std::optional<std::string>>();
    command.add_option("--data-dir", *dataDir, "The app's data folder (default: the XDG data folder)")
        ->check(CLI::Validator(
            [](const std::string& folder) {
                // CLI11 takes a non-empty return as the reason for refusing the value, so an empty
                // --data-dir stops at parsing and never reaches DataPaths.
                return folder.empty() ? std::string("an empty path names no folder") : "";
            },
            "FOLDER"));
    return dataDir;
}

// Call this from a callback, not while the options are being added: before parsing, the optional
// is still empty and the default folder would be chosen.
engine::DataPaths PathsOf(const DataDir& dataDir)
{
    return engine::DataPaths(dataDir->has_value() ? std::optional<fs::path>(**dataDir) : std::nullopt);
}

// A command that writes into the data folder holds the folder's lock until it is done; a
// refusal names what was not done.
DataFolderWriter::Held WriteDataFolder(const engine::DataPaths& paths, const std::string& notDone)
{
    // On return the lock is not null. The caller has to keep the result in a variable for as long
    // as it writes: a result that is thrown away releases the folder at once. A refusal reads, for
    // example, "not imported: another kelo command is writing the data folder ...".
    auto writer = DataFolderWriter::Hold(paths.DataFolder());
    if (!writer.lock)
        throw MotionError(notDone + ": " + writer.message);
    return writer;
}

using Name = std::shared_ptr<std::optional<std::string>>;

// The help text is a parameter because NAME selects an existing motion for most commands but names
// the stored one for import.
Name AddName(CLI::App& command, const std::string& help)
{
    auto name = std::make_shared<std::optional<std::string>>();
    command.add_option("--name", *name, help);
    return name;
}

constexpr const char* kNameHelp
    = "The motion of the data folder with this name (or folder name); default: the one the app last opened";

// The folder of the motion NAME names, or of the one the app opens when there is no NAME.
std::string LibraryFolder(const engine::DataPaths& paths, const MotionLibrary& library, const Name& name)
{
    // Returns a folder name inside the library, not a path; callers turn it into one with
    // FolderOf. A NAME that is not found throws here, which is why ImportMotion, where a new name
    // is allowed, calls Find itself.
    if (!name->has_value())
        return library.LastOpened(engine::Settings(engine::Settings::AppStoreFile(paths)));
    const auto found = library.Find(**name);
    if (!found)
        throw MotionError(found.message);
    return found.folder;
}

// A motion given as PATH, or as --data-dir and --name (the data folder's motions are read by
// the document's name, whatever else their folders hold).
Located LocateMotion(const std::string& path, const DataDir& dataDir, const Name& name)
{
    // An empty PATH counts as not given. With a PATH, the mere presence of --data-dir or --name is
    // a UsageError, which is not a MotionError and so passes through Guarded.
    if (!path.empty()) {
        if (dataDir->has_value() || name->has_value())
            throw UsageError("give either PATH or --data-dir/--name, not both");
        return Locate(path);
    }
    const engine::DataPaths paths = PathsOf(dataDir);
    const MotionLibrary library(paths.DataFolder());
    const auto folder = LibraryFolder(paths, library, name);
    // The paths are built by hand and marked ok without looking at the disk; a document that is
    // not there is reported by ReadLocated.
    return {true, QuarnMotionFolder::DocumentPath(library.FolderOf(folder), folder),
        QuarnMotionFolder::ImagesFolder(library.FolderOf(folder)), {}};
}

// What info, validate and play take: a PATH, or a motion of a data folder.
struct MotionArguments {
    // Copies of this struct share the string, so the copy held by a callback sees what the parser
    // stores later.
    std::shared_ptr<std::string> path = std::make_shared<std::string>();
    DataDir dataDir;
    Name name;
};

MotionArguments AddMotionArguments(CLI::App& command)
{
    // CLI11 keeps a reference to the string, not to this struct, so returning the struct by value
    // leaves the option bound to a live target.
    MotionArguments arguments;
    command.add_option("PATH", *arguments.path, kPathHelp);
    arguments.dataDir = AddDataDir(command);
    arguments.name = AddName(command, kNameHelp);
    return arguments;
}

Located LocateMotion(const MotionArguments& arguments)
{
    return LocateMotion(*arguments.path, arguments.dataDir, arguments.name);
}

// Runs the command body; a motion that cannot be used ends it with exit code 1.
void Guarded(CommandContext& context, const std::function<void()>& body)
{
    // Only MotionError is caught. A UsageError thrown in the body goes on to whoever runs the
    // command, and output already written stays written. The text is escaped here, so the places
    // that throw can pass raw names and paths.
    try {
        body();
    } catch (const MotionError& error) {
        context.err << "kelo: " << TerminalText::Escape(error.what()) << '\n';
        context.exitCode = kResultFailed;
    }
}

void AddInfo(CLI::App& motion, CommandContext& context)
{
    auto json = std::make_shared<bool>(false);
    CLI::App* command = motion.add_subcommand("info", "Show a motion's timelines and scenes (reads only)");
    command->add_flag("--json", *json, "Print one JSON object");
    const auto arguments = AddMotionArguments(*command);
    command->callback([&context, arguments, json] {
        Guarded(context, [&] {
            // Uses ReadLocated, not ReadStorableMotion, so info can also show a motion that
            // validate refuses. The motion is a temporary that lasts for this statement; described
            // holds copies of everything printed.
            const auto described = MotionJson(*ReadLocated(LocateMotion(arguments)).motion);
            if (*json)
                context.out << described.dump() << '\n';
            else
                PrintMotion(context.out, described);
        });
    });
}

void AddValidate(CLI::App& motion, CommandContext& context)
{
    CLI::App* command = motion.add_subcommand("validate",
        "Check that the app can open a motion and use it as stored. Exit 1 with why when it cannot be opened; "
        "else exit 0, with a warning line for each value outside what the editor and the robot accept (the app "
        "uses it clamped until the scene is edited) and each picture a card cannot show");
    const auto arguments = AddMotionArguments(*command);
    command->callback([&context, arguments] {
        Guarded(context, [&] {
            const auto located = LocateMotion(arguments);
            const auto read = ReadStorableMotion(located);
            // Labels each line with PATH as the user typed it, or with the motion's folder when it
            // came from the data folder.
            const auto path = TerminalText::Escape(
                arguments.path->empty() ? located.document.parent_path().string() : *arguments.path);
            // These are warnings only: they change the wording and add a count to the last line,
            // but leave the exit code alone. What makes validate fail was already thrown by
            // ReadStorableMotion.
            const auto problems = MotionCheck::Problems(*read.motion);
            for (const auto& problem : problems)
                context.out << path << ": warning: " << TerminalText::Escape(problem.text) << '\n';
            // Added up over all timelines of the stored form, so timelines of 3 and 4 scenes are
            // reported as 7.
            std::size_t scenes = 0;
            for (const auto& timeline : read.stored->EventTimelineList())
                scenes += timeline->SceneList().size();
            context.out << path << (problems.empty() ? ": valid motion \"" : ": usable motion \"")
                        << TerminalText::Escape(read.stored->Name()) << "\", "
                        << TerminalText::Count(read.stored->EventTimelineList().size(), "timeline") << ", "
                        << TerminalText::Count(scenes, "scene")
                        << (problems.empty() ? "" : ", " + TerminalText::Count(problems.size(), "warning")) << '\n';
        });
    });
}

// One warning line for each picture a copy could not bring along; the copy itself succeeded.
void WarnMissing(CommandContext& context, const std::vector<MotionCopy::MissingPicture>& missing)
{
    // Goes to stderr and leaves the exit code as it is; with nothing missing it prints nothing.
    for (const auto& picture : missing)
        context.err << "kelo: warning: picture " << TerminalText::Escape(picture.name) << " of timeline "
                    << picture.timeline << ", scene " << picture.scene
                    << " is missing; the scene is stored without a picture\n";
}

MotionCopy::Source ReadToCopy(const Located& located)
{
    // Every message thrown here starts with "not imported", to make plain that the library was
    // left as it was.
    auto read = MotionCopy::Read(located.document, located.images);
    if (!read.ok)
        throw MotionError("not imported: " + read.message);
    // Stored, it could only be set aside when the app opens it.
    if (const auto problems = read.motion->EditorProblems(); !problems.empty())
        throw MotionError(
            "not imported: " + located.document.string() + ": the app cannot open it: " + problems.front());
    return read;
}

// Stores the motion of a folder or document: as a new motion of NAME, or as the one the app
// opens (or the one of NAME) when --force allows replacing it.
void ImportMotion(CommandContext& context, const engine::DataPaths& paths, MotionLibrary& library,
    const fs::path& source, const Name& name, bool force)
{
    // Reading the source, checking the name and asking for --force all come before AddCopy or
    // ReplaceWithCopy, so a refusal on the way there has stored nothing.
    const auto read = ReadToCopy(Locate(source));
    // The name the motion is stored under: NAME, else the document's own.
    const auto checked = MotionName::Normalize(name->has_value() ? **name : read.motion->Name());
    // From here on the normalized name is used, for the search as well as for storing, so that
    // both work on the same spelling.
    if (!checked)
        throw MotionError("not imported: " + checked.message);
    // Three cases follow. A NAME the library knows gives that motion's folder, a NAME it does not
    // know gives an empty folder, meaning a new motion, and no NAME gives the folder of the motion
    // the app opens.
    const auto existing = name->has_value() ? library.Find(checked.name) : MotionLibrary::Outcome {};
    // Replacing a motion is the user's call, as overwriting is for export.
    const auto folder = existing ? existing.folder
        : name->has_value()      ? std::string()
                                 : LibraryFolder(paths, library, name);
    std::error_code error;
    // Looks for the document, not just the folder: a folder without one holds no motion to lose
    // and can be filled without --force. With the error_code form, exists returns false instead of
    // throwing when the path cannot be examined.
    if (!folder.empty() && !force
        && fs::exists(QuarnMotionFolder::DocumentPath(library.FolderOf(folder), folder), error))
        throw MotionError(library.FolderOf(folder).string() + ": the app already has "
            + (existing ? "a motion of that name" : "a motion") + "; add --force to replace it");
    // The motion replaced by name keeps that name; one stored as the app's motion keeps its own,
    // made unique among the others.
    const auto stored = folder.empty() || existing ? checked.name : library.UniqueName(checked.name, folder);
    // An empty folder means add, any other means replace. When adding, the library picks the
    // folder, so the path printed below comes from imported.folder and not from folder.
    const auto imported
        = folder.empty() ? library.AddCopy(read, stored) : library.ReplaceWithCopy(folder, read, stored);
    if (!imported)
        throw MotionError("not imported: " + imported.message);
    // Reached only once the motion is stored, so the warnings never stand beside a failed import.
    WarnMissing(context, imported.missing);
    context.out << "imported \"" << TerminalText::Escape(stored) << "\" into "
                << TerminalText::Escape(library.FolderOf(imported.folder).string()) << '\n';
}

// Import is the one command here that can take its motion from a one-file archive, which it
// unpacks before going the same way as for a folder.
void AddImport(CLI::App& motion, CommandContext& context)
{
    auto source = std::make_shared<std::string>();
    CLI::App* command = motion.add_subcommand(
        "import", "Store a motion in the app's data folder: as the motion it opens, or as a new one named NAME");
    command->add_option("SRC", *source, std::string(kPathHelp) + ", or a one-file motion (.kelo)")->required();
    const auto dataDir = AddDataDir(*command);
    const auto name = AddName(*command, "Add the motion under this name (replace the one of this name with --force)");
    auto force = std::make_shared<bool>(false);
    command->add_flag("--force", *force, "Replace the motion of that name when there is one");
    command->callback([&context, source, dataDir, name, force] {
        Guarded(context, [&] {
            const engine::DataPaths paths = PathsOf(dataDir);
            // Not used by name again, but it holds the lock until the callback ends. It is taken
            // before the library is searched, so no other kelo command can change the motions
            // between the search and the write.
            const auto writer = WriteDataFolder(paths, "not imported");
            MotionLibrary library(paths.DataFolder());
            if (!MotionArchive::IsArchive(*source))
                return ImportMotion(context, paths, library, *source, name, *force);
            // ImportMotion reports a refusal by throwing, so Success is returned only after the
            // motion is stored. A failure to unpack comes back in imported instead and is thrown
            // below.
            const auto imported = MotionExchange::WithUnpacked(library, *source, [&](const fs::path& folder) {
                ImportMotion(context, paths, library, folder, name, *force);
                return engine::IoResult::Success();
            });
            if (!imported)
                throw MotionError(imported.message);
        });
    });
}

// DEST names a folder of its own: not empty, not the root, not a file.
fs::path ExportFolder(const std::string& destination)
{
    // A destination that cannot work is a mistake in the arguments, hence UsageError here and not
    // MotionError.
    if (destination.empty())
        throw UsageError("DEST is empty: name the folder to write the motion into");
    const auto dest = FolderPath::Normalized(destination);
    std::error_code error;
    // The document takes its name from the folder, so the path needs a real last part: "/" has
    // none, and ".." only points at a parent.
    if (!dest.has_filename() || dest.filename() == "." || dest.filename() == "..")
        throw UsageError(destination + ": not a folder a motion can be named after");
    // A folder that does not exist yet is accepted; only something there that is not a folder is
    // refused.
    if (fs::exists(dest, error) && !fs::is_directory(dest, error))
        throw UsageError(destination + ": exists and is not a folder");
    return dest;
}

// A path that is missing or is no folder gives false. A folder that cannot be listed counts as
// non-empty, since is_empty returns false on an error, so export then asks for --force.
bool IsNonEmptyFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error) && !fs::is_empty(path, error);
}

// --file names a one-file motion, which the desktop knows by its extension.
fs::path ExportFile(const std::string& file)
{
    // Only the name is checked here; whether the file already exists is left to
    // MotionExchange::Export, which is told if it may replace it.
    const auto target = FolderPath::Normalized(file);
    if (!MotionExchange::IsArchiveName(target))
        throw UsageError(file + ": a one-file motion's name ends in " + MotionArchive::kExtension);
    return target;
}

void AddExport(CLI::App& motion, CommandContext& context)
{
    auto destination = std::make_shared<std::string>();
    auto file = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    CLI::App* command = motion.add_subcommand(
        "export", "Write a motion of the app into a motion folder of its own, or into one file (--file)");
    auto* folderOption = command->add_option("DEST", *destination, "The folder to write; its name names the document");
    // This makes CLI11 refuse DEST together with --file. It does not demand one of them, so the
    // callback checks for neither.
    command->add_option("--file", *file, "Write one file, NAME.kelo, holding the motion folder NAME (a zip archive)")
        ->excludes(folderOption);
    const auto dataDir = AddDataDir(*command);
    const auto name = AddName(*command, kNameHelp);
    command->add_flag("--force", *force,
        "Write into a folder that is not empty (nothing in it is deleted), or replace the file of --file");
    command->callback([&context, destination, file, dataDir, name, force, folderOption] {
        if (folderOption->count() == 0 && file->empty())
            throw UsageError("name the folder (DEST) or the file (--file) to write the motion into");
        // Runs outside Guarded and before the library is looked at, so a bad destination is
        // reported first.
        const auto dest = file->empty() ? ExportFolder(*destination) : ExportFile(*file);
        Guarded(context, [&] {
            const engine::DataPaths paths = PathsOf(dataDir);
            // The library is const and the writing goes to the destination, so export does not
            // take the data folder's lock as import and the tools do.
            const MotionLibrary library(paths.DataFolder());
            const auto folder = LibraryFolder(paths, library, name);
            // Filled by the two branches that write; the other two throw. The test after the chain
            // therefore always looks at the result of a real attempt.
            MotionCopy::Copied written;
            if (!file->empty())
                written = MotionExchange::Export(
                    library, folder, dest, *force ? MotionArchive::Existing::Replace : MotionArchive::Existing::Refuse);
            else if (IsNonEmptyFolder(dest) && !*force)
                throw MotionError(dest.string() + ": not empty; add --force to write into it");
            else if (auto allowed = MotionExchange::CheckDestination(library, dest); !allowed)
                throw MotionError("not exported: " + allowed.message);
            else
                // DEST is the user's folder: the copy adds the motion's files and removes none.
                written = MotionExchange::CopyInto(library, folder, dest);
            if (!written)
                throw MotionError("not exported: " + written.message);
            WarnMissing(context, written.missing);
            context.out << "exported \"" << TerminalText::Escape(written.name) << "\" to "
                        << TerminalText::Escape(dest.string()) << '\n';
        });
    });
}

// Plays timeline 0 as the recording screen does: the first scene at once, then one step a frame.
void DryRun(CommandContext& context, const MotionInfo& motion, int fps, int cycles)
{
    // Timelines other than 0 are never played, so a motion that has scenes only in those is
    // refused here.
    const auto timeline = motion.FindTimeline(0);
    if (!timeline || timeline->SceneCount() == 0)
        throw MotionError("timeline 0 has no scenes to play");
    MotionPlayer player(timeline);
    // The clock of the dry run: the time printed is frame / fps, so frame 90 at 60 fps is 1.5 s.
    // The lambda below captures it by reference and reads the current count with each line.
    long frame = 0;
    MotionPlayLines lines(
        player, context.out, [&] { return static_cast<double>(frame) / fps; }, cycles);
    // Comes before the loop, while frame is still 0, so what it prints carries time 0.
    lines.Start();
    // A play time too long for a single-precision clock would never end; a day is the bound.
    // Frames that hand nothing out are skipped in bulk, so the work follows the lines printed.
    const long limit = 86400L * fps;
    const float frameTime = 1.0f / static_cast<float>(fps);
    while (!lines.Done() && frame < limit) {
        // The second argument keeps the skip within the frames left before the limit, which is
        // 5,184,000 frames at 60 fps. The frame after the quiet ones is then played by
        // UpdateMotion.
        frame += player.SkipQuietSteps(frameTime, limit - frame);
        // Tested again because the skip may have used up the last frames. frame is raised before
        // the update so that a line printed by it carries the time of the new frame.
        if (frame < limit) {
            ++frame;
            player.UpdateMotion(frameTime);
        }
    }
    // The loop ends either way, so this tells a finished motion from one stopped by the limit. The
    // lines printed so far stay on stdout.
    if (!lines.Done())
        throw MotionError("stopped after a day of play time without reaching the end");
}

void AddPlay(CLI::App& motion, CommandContext& context)
{
    auto dryRun = std::make_shared<bool>(false);
    // Matters for --dry-run only: PlayOnRobot is not given it. --cycles, in contrast, reaches both
    // ways of playing.
    auto fps = std::make_shared<int>(60);
    auto robot = std::make_shared<RobotPlayOptions>();
    CLI::App* command = motion.add_subcommand("play", "Play timeline 0 and print each snapshot applied");
    command->add_flag("--dry-run", *dryRun, "Print the snapshots instead of sending them");
    command->add_option("--robot", robot->address, "Play on the robot at this address, in real time")
        ->check(CheckAddress);
    AddBackendOptions(*command, robot->ble);
    command->add_option("--fps", *fps, "Frames per second of the fixed frame time")->check(CLI::Range(1, 100000));
    command->add_option("--cycles", robot->cycles, "Wraps of a repeating motion before stopping")
        ->check(CLI::Range(1, 1000000));
    const auto arguments = AddMotionArguments(*command);
    command->callback([&context, arguments, dryRun, fps, robot] {
        // True when both or neither are given: with --dry-run and an address both sides are true,
        // with neither both are false. Exactly one of them passes.
        if (*dryRun == !robot->address.empty())
            throw UsageError("motion play needs either --dry-run or --robot ADDRESS");
        Guarded(context, [&] {
            const auto motion = ReadLocated(LocateMotion(arguments)).motion;
            if (*dryRun)
                return DryRun(context, *motion, *fps, robot->cycles);
            // The log and the Bluetooth options belong to playing on a robot; a dry run has
            // returned before this.
            WithLog(robot->ble, context, [&] { PlayOnRobot(context, *motion, *robot); });
        });
    });
}

// "message" is there only for an entry that is not readable, so a reader of the JSON should test
// "readable" before using the other values.
Json ListJson(const std::vector<MotionLibrary::Entry>& entries)
{
    Json list = Json::array();
    for (const auto& entry : entries) {
        Json json = Json::object();
        json["name"] = entry.name;
        json["folder"] = entry.folder;
        json["scenes"] = entry.scenes;
        json["totalTime"] = entry.totalTime;
        json["readable"] = entry.readable;
        if (!entry.readable)
            json["message"] = entry.message;
        list.push_back(std::move(json));
    }
    return list;
}

void AddList(CLI::App& motion, CommandContext& context)
{
    auto json = std::make_shared<bool>(false);
    CLI::App* command = motion.add_subcommand("list", "List the motions of the app's data folder (reads only)");
    command->add_flag("--json", *json, "Print one JSON array");
    const auto dataDir = AddDataDir(*command);
    // Needs no Guarded: a motion that cannot be read is an entry of the list with its reason, not
    // an error, and the exit code is left alone.
    command->callback([&context, dataDir, json] {
        const auto listed = ListJson(MotionLibrary(PathsOf(dataDir).DataFolder()).List());
        if (*json) {
            context.out << listed.dump() << '\n';
            return;
        }
        // Text output only. With --json an empty library has already been printed as an empty
        // array, so scripts never meet this sentence.
        if (listed.empty())
            context.out << "no motions\n";
        for (const auto& entry : listed) {
            context.out << Shown(entry["folder"]) << ": ";
            if (entry["readable"].get<bool>())
                context.out << '"' << Shown(entry["name"]) << "\", "
                            << TerminalText::Count(entry["scenes"].get<std::size_t>(), "scene") << ", total time "
                            << Number(entry["totalTime"]) << " s\n";
            else
                context.out << "unreadable: " << Shown(entry["message"]) << '\n';
        }
    });
}

// One of the strip's tools on a whole stored motion: what it clamped is said scene by scene
// (exit 3, as for any result a limit changed), and the result is written as the app writes a
// motion (the old document or the new, never half of one), or stored as a new motion --out.
struct MotionTool {
    // More than a label: AddTool's callback compares it to choose the operation, and any name
    // other than mirror and reverse ends up at Retime. A new tool needs a branch of its own there.
    const char* name;
    const char* done; // "mirrored"
    const char* help;
    // Not printed for reverse, which reports no clamped scenes.
    const char* clampedWhat; // what a clamped scene's line says
    bool takesFactor;
};

void AddTool(CLI::App& motion, CommandContext& context, const MotionTool& tool)
{
    // Only a tool with takesFactor gets the option that changes this, and there it is required, so
    // the 1 never reaches Retime.
    auto factor = std::make_shared<float>(1.0f);
    auto out = std::make_shared<std::string>();
    CLI::App* command = motion.add_subcommand(tool.name, tool.help);
    const auto dataDir = AddDataDir(*command);
    const auto name = AddName(*command, kNameHelp);
    if (tool.takesFactor)
        command->add_option("--factor", *factor, "What every play time is multiplied by")
            ->required()
            ->check(CLI::Range(MotionTools::kMinFactor, MotionTools::kMaxFactor));
    command->add_option("--out", *out, "Store the result as a new motion of this name; the motion itself stays");
    // tool is captured by value because the caller passes a temporary. Its pointers stay good, as
    // they point at string literals.
    command->callback([&context, tool, dataDir, name, factor, out] {
        Guarded(context, [&] {
            const engine::DataPaths paths = PathsOf(dataDir);
            // Held from before the motion is read until the result is written. Locking only for
            // the write would let another command's change in between be overwritten.
            const auto writer = WriteDataFolder(paths, "not stored");
            MotionLibrary library(paths.DataFolder());
            const auto folder = LibraryFolder(paths, library, name);
            const auto read = ReadLocated({true, QuarnMotionFolder::DocumentPath(library.FolderOf(folder), folder),
                QuarnMotionFolder::ImagesFolder(library.FolderOf(folder)), {}});
            // Belongs to read.motion, so the tools below change the very motion that is stored
            // afterwards. Other timelines are stored as they were read.
            const auto timeline = read.motion->FindTimeline(0);
            if (!timeline)
                throw MotionError(Shown(read.motion->Name()) + " has no timeline 0 to change");
            // The scene indexes whose values were limited, counted from 0. Reverse leaves it
            // empty.
            MotionTools::Clamped clamped;
            // string_view compares the characters; == on two const char pointers would compare
            // addresses.
            if (std::string_view(tool.name) == "mirror")
                clamped = MotionTools::Mirror(*timeline, {});
            else if (std::string_view(tool.name) == "reverse")
                MotionTools::Reverse(*timeline, {});
            else
                clamped = MotionTools::Retime(*timeline, {}, *factor);
            // Without --out the motion's own document is replaced. With it, the changed motion is
            // added under the new name and the stored original is not written. A failure of either
            // throws before anything is reported.
            if (out->empty()) {
                if (const auto written = QuarnMotionFolder::Write(library.FolderOf(folder), folder, *read.motion);
                    !written)
                    throw MotionError("not stored: " + written.message);
            } else if (const auto added = library.Add(*read.motion, *out); !added) {
                throw MotionError("not stored: " + added.message);
            }
            // Indexes count from 0 but scenes are shown from 1, so index 0 is reported as scene 1,
            // matching info.
            for (const int scene : clamped)
                context.err << "kelo: scene " << scene + 1 << ": " << tool.clampedWhat << '\n';
            context.out << tool.done << " \"" << Shown(read.motion->Name()) << "\""
                        << (out->empty() ? std::string() : " into \"" + Shown(*out) + "\"") << ", "
                        << TerminalText::Count(static_cast<std::size_t>(timeline->SceneCount()), "scene") << '\n';
            // The result is already stored at this point; exit code 3 says that it differs from
            // what was asked, not that it failed.
            if (!clamped.empty())
                context.exitCode = kClamped;
        });
    });
}

void AddMotionCommands(CLI::App& app, CommandContext& context)
{
    CLI::App* motion = app.add_subcommand("motion", "Inspect, check, import, export and play motion files");
    // Exactly one subcommand has to follow, so "kelo motion" alone is a usage error.
    motion->require_subcommand(1);
    AddList(*motion, context);
    AddInfo(*motion, context);
    AddValidate(*motion, context);
    AddImport(*motion, context);
    AddExport(*motion, context);
    AddPlay(*motion, context);
    // An angle of 30 becomes 150 unchanged, while 5 would become 175 and is kept at 170, which
    // gives a line on stderr and exit code 3.
    AddTool(*motion, context,
        {"mirror", "mirrored",
            "Mirror a stored motion to the robot's other side: each turntable angle becomes 180 - angle",
            "the mirrored turntable angle was kept within 10 to 170", false});
    AddTool(*motion, context,
        {"reverse", "reversed", "Reverse the order of a stored motion's scenes; play times go with their scenes", "",
            false});
    // With --factor 2 a play time of 3 s becomes 6 s, while one of 6 s would become 12 s and is
    // kept at 10 s.
    AddTool(*motion, context,
        {"retime", "retimed", "Multiply the play times of a stored motion by --factor",
            "the play time was kept within 1 to 10 s", true});
}

// Only the top-level function is handed over; it adds the subcommands of motion itself.
const Registrar registrar(&AddMotionCommands);

} // namespace
} // namespace kelo::cli
