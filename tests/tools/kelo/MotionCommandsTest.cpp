// kelo motion end to end: the built binary against motion folders on disk.
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataFolderLock.h"
#include "Engine/Core/InstanceChannel.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

// Holds one finished run of the tool. The two texts are read back from files after the process has
// ended, so a test sees complete output and never a stream in progress.
struct ToolRun {
    std::string out;
    std::string err;
    // Stays -1 when the shell did not end by a normal exit, so it cannot be mistaken for one of
    // the exit codes 0 to 3 that the tests expect.
    int exitCode = -1;
};

// Every path and content below a folder, to show that a command changed nothing.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    // A sorted map makes two trees comparable with one equality check, since directory iteration
    // comes in no fixed order.
    std::map<std::string, std::string> tree;
    // Directories are entered with "/" in place of contents, so a folder that was created or
    // removed shows up even when it is empty. Files are read up to 64 MiB (1 << 26).
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()]
            = entry.is_regular_file() ? engine::AtomicFile::ReadFile(entry.path(), 1 << 26).bytes : "/";
    // Keys are relative to the root, so the result depends on what lies below the folder and not
    // on where the temporary folder was made.
    return tree;
}

// Shared by all the tests: Store prepares a motion folder, Kelo runs the built tool through the
// shell, and Read loads what the tool left behind with the same folder code the test links. Checks
// on results therefore do not depend on the tool's own printed report.
class KeloMotion : public ::testing::Test {
protected:
    // Runs in the working folder `in`, under the shell's `limits` (as "ulimit -v N;").
    ToolRun Kelo(
        const std::string& arguments, const fs::path& in = fs::current_path(), const std::string& limits = "") const
    {
        // Both files are truncated by the shell's redirection on every run, so each run must be
        // read before the next one starts. Kelo does that by returning the texts and not the
        // paths.
        const auto out = scratch / "out.txt";
        const auto err = scratch / "err.txt";
        // The arguments go to the shell as written, which is why tests quote names themselves, as
        // in --name 'Walk/Run' or an empty ''. Paths in arguments are not quoted here, so a path
        // with a space would split into two. The limits stand after the cd and before the tool, so
        // they bind this one shell and the tool it starts, not the test process.
        const std::string command = "cd '" + in.string() + "' && " + limits + std::string(KELO_TOOL) + " motion "
            + arguments + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not an exit code: exit code 2, for example, has to
        // be taken out with WEXITSTATUS before it can be compared. The texts are read only now,
        // when the tool has finished writing.
        return {Text(out), Text(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    static std::string Text(const fs::path& path) { return engine::AtomicFile::ReadFile(path, 1 << 26).bytes; }

    // A motion folder named NAME under the work folder.
    fs::path Store(const std::string& name, const kelo::MotionInfo& motion) const
    {
        // The name is used twice, for the folder and for the document in it: "m" gives m/m.quarn.
        // Tests that edit the document by hand rely on that.
        const auto folder = work / name;
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one. A failed write is reported, but the test
        // goes on with the path.
        EXPECT_TRUE(QuarnMotionFolder::Write(folder, name, motion));
        return folder;
    }
    kelo::QuarnMotionFolder::ReadResult Read(const fs::path& folder, const std::string& name) const
    {
        // Takes the document's name apart from the folder because the two can differ for folders
        // that were not made by Store. Callers look at the status before they use the motion.
        return QuarnMotionFolder::Read(
            QuarnMotionFolder::DocumentPath(folder, name), QuarnMotionFolder::ImagesFolder(folder));
    }

    // Everything a command may read or change lives here, so Tree(work.Path()) taken before and
    // after a run shows each effect of it.
    testing_support::TempDir work;
    // Kept apart from work on purpose: the captured output lands here, and inside work it would
    // make every comparison that expects nothing to change fail.
    testing_support::TempDir scratch;
};

// Damages one scene's picture in each possible way, then checks the same motion in both output
// forms. The picture states are compared by position, so the order of the damage below must match
// the order of the states array.
TEST_F(KeloMotion, InfoDescribesEveryTimelineAndScenePictureAndOnlyReads)
{
    const auto folder = Store("m", *MotionSamples::Motion(4));
    // Scene 2 missing, scene 3 undecodable, scene 4 a name that would leave the folder.
    fs::remove(folder / "images" / MotionSamples::Name(1));
    // The file still exists but is no picture, which must be told apart from the removed one:
    // "unreadable" and not "missing".
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "images" / MotionSamples::Name(2), "junk"));
    // ordered_json keeps the keys in the order they were written, so editing and dumping changes
    // nothing but the values touched here.
    auto document = nlohmann::ordered_json::parse(Text(folder / "m.quarn"));
    // From the images folder this path leads to the motion's own document, which does exist. The
    // expected state "rejected" therefore shows that the name itself is judged, not whether a file
    // is found there.
    document["_eventTimelineList"][0]["_sceneList"][3]["ImageFilename"] = "../m.quarn";
    // A later timeline of the same index is the one the live form keeps.
    document["_eventTimelineList"].push_back(
        {{"_eventType", 0}, {"_sceneList", nlohmann::json::array()}, {"_repeat", true}});
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "m.quarn", document.dump()));
    // Taken after all the damage is done and compared at the end of the test, so it covers both
    // the JSON run and the text run.
    const auto before = Tree(work.Path());

    const auto run = Kelo("info --json " + folder.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(info["name"], "Oh! My motion!");
    EXPECT_EQ(info["robotType"], 1);
    ASSERT_EQ(info["timelines"].size(), 2u);
    // Refers to the original timeline, which the appended one with the same event type 0
    // supersedes. It must still be reported in full, with live set to false.
    const auto& first = info["timelines"][0];
    // Collecting the keys checks their order as well as their presence, which works because the
    // output was parsed as ordered_json. Adding, renaming or moving a field of the timeline needs
    // a change here too.
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string> {"eventType", "repeat", "live", "totalTime", "scenes"}));
    EXPECT_EQ(first["live"], false);
    EXPECT_EQ(info["timelines"][1]["live"], true);
    // The sample scenes play 0.25 s longer each, starting at 1 s, so four of them add up to 5.5 s.
    // The text form below is expected to show the same total.
    EXPECT_FLOAT_EQ(first["totalTime"].get<float>(), 1.0f + 1.25f + 1.5f + 1.75f);
    // One entry per scene in order: untouched, file removed, file overwritten with junk, name
    // pointing out of the images folder.
    const char* states[] = {"present", "missing", "unreadable", "rejected"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first["scenes"][i]["pictureState"], states[i]) << "scene " << i;
    EXPECT_EQ(first["scenes"][3]["picture"], "../m.quarn");
    EXPECT_EQ(first["scenes"][0]["pose"].size(), 6u);

    // Names the document instead of the folder, so both ways to point at a motion are covered.
    const auto text = Kelo("info " + (folder / "m.quarn").string());
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(
        text.out.find("timeline 0: repeat off, not live (a later timeline 0 replaces it), total time 5.5 s, 4 scenes"),
        std::string::npos)
        << text.out;
    // rfind with position 0 matches only at the very start, so this checks that the output begins
    // with these lines and that nothing is printed before them.
    EXPECT_EQ(text.out.rfind("name: Oh! My motion!\nrobot type: 1\n2 timelines\ntimeline 0: ", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("picture ../m.quarn (rejected)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("timeline 0: repeat on, live, total time 0.0 s, 0 scenes\n"), std::string::npos)
        << text.out;
    EXPECT_EQ(Tree(work.Path()), before);
}

TEST_F(KeloMotion, ValidateSaysWhyAMotionCannotBeReadAndChangesNothing)
{
    const auto good = Store("good", *MotionSamples::Motion(2));
    // Writes raw text to NAME/NAME.quarn without the motion writer, which makes documents possible
    // that the writer would not produce, such as broken JSON or an oversized file.
    const auto put = [&](const std::string& name, const std::string& text) {
        fs::create_directories(work / name);
        EXPECT_TRUE(engine::AtomicFile::WriteAtomically(work / name / (name + ".quarn"), text));
        return (work / name).string();
    };
    const auto twoDocuments = Store("two", *MotionSamples::Motion(1));
    // A second .quarn file beside two.quarn leaves the folder without one clear document, and
    // validate is expected to give the count instead of picking one.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(twoDocuments / "other.quarn", "{}"));
    // The texts pin the place of the error, not just its kind. The broken JSON is 13 characters
    // long, so the parser fails one past its end, at column 14. The wrong type is located by its
    // JSON path. The oversized document is a single byte over kMaxBytes, which tests the limit at
    // its edge.
    const struct {
        std::string path;
        int exitCode;
        std::string says;
    } cases[] = {
        {good.string(), 0, "valid motion \"Oh! My motion!\", 1 timeline, 2 scenes"},
        {put("syntax", R"({"_name":"x",)"), 1, "not JSON at line 1, column 14: syntax error"},
        {put("typed", R"({"_name":"x","_robotType":"1","_eventTimelineList":[]})"), 1,
            "/_robotType: expected an integer"},
        {put("big", std::string(kelo::QuarnMotionDocument::kMaxBytes + 1, ' ')), 1, "over the limit"},
        {twoDocuments.string(), 1, "holds 2 .quarn documents"},
        {(work / "absent").string(), 1, "no such motion folder or document"},
    };
    // Has to come after the table, because building the table's entries is what writes the faulty
    // folders.
    const auto before = Tree(work.Path());
    for (const auto& c : cases) {
        const auto run = Kelo("validate " + c.path);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.path << "\n" << run.err;
        // Both streams are searched together, since the valid case and the failing ones share this
        // line. Which stream carries the text is left open here.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.path << "\n" << run.out << run.err;
    }
    EXPECT_EQ(Tree(work.Path()), before);
}

// What the app opens but uses clamped, or shows without its picture, is a warning each; what it
// cannot open is refused, by import too.
TEST_F(KeloMotion, ValidateWarnsOfWhatTheAppUsesClampedOrCannotShowAndRefusesWhatItCannotOpen)
{
    const auto folder = Store("odd", *MotionSamples::Motion(3));
    auto document = nlohmann::ordered_json::parse(Text(folder / "odd.quarn"));
    // A reference into the document, so the edits below reach the text that is dumped. A copy
    // would leave the file unchanged and the test without its warnings.
    auto& first = document["_eventTimelineList"][0]["_sceneList"][0];
    first["PlayTime"] = -3;
    // Index 2 in the file is reported as axis 3, as scenes are also counted from 1 in messages
    // while the file and the sample names count from 0.
    first["ControlInfo"]["Pose"][2] = 900;
    first["ControlInfo"]["Speed"] = 9;
    first["ControlInfo"]["Sound"] = 7;
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "odd.quarn", document.dump()));
    fs::remove(folder / "images" / MotionSamples::Name(1));
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "images" / MotionSamples::Name(2), "a text file"));

    const auto run = Kelo("validate " + folder.string());
    // Warnings alone leave the exit code at 0; only a motion the app cannot open gives 1.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string at = folder.string() + ": warning: timeline 0, scene ";
    // The whole output is compared, so the order counts: scene by scene, and within scene 1 play
    // time, axis, speed, then sound. Four warnings for scene 1 and one each for the pictures of
    // scenes 2 and 3 make the 6 in the last line. With warnings the motion is called "usable" and
    // not "valid".
    const std::string expected = at
        + "1: play time -3 s is outside 1 s to 10 s; used as 1 s until the scene is edited\n" + at
        + "1: axis 3 angle 900\u02DA is outside 0\u02DA to 170\u02DA; used as 170\u02DA until the scene is edited\n"
        + at + "1: speed level 9 is outside 1 to 5; used as 5 until the scene is edited\n" + at
        + "1: sound 7 is outside 0 to 3; used as 3 until the scene is edited\n" + at + "2: picture \""
        + MotionSamples::Name(1) + "\" is missing\n" + at + "3: picture \"" + MotionSamples::Name(2)
        + "\" cannot be read as a PNG picture\n" + folder.string()
        + ": usable motion \"Oh! My motion!\", 1 timeline, 3 scenes, 6 warnings\n";
    EXPECT_EQ(run.out, expected);

    kelo::MotionInfo other("Other", 1);
    // Only timeline 1 is created. The document is well formed and can be written, but it has no
    // timeline 0, which is what the refusal is about.
    other.CreateTimeline(1)->AddSceneInfo(MotionSamples::Scene(1));
    const auto noTimelineZero = Store("other", other);
    const auto refused = Kelo("validate " + noTimelineZero.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("other.quarn: the app cannot open it: it has no timeline 0"), std::string::npos)
        << refused.err;
    const auto data = work / "data";
    // The same defect must stop an import before the app's folder is touched; the last check makes
    // sure that no my_motion folder was begun.
    const auto imported = Kelo("import " + noTimelineZero.string() + " --data-dir " + data.string());
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find("not imported: " + (noTimelineZero / "other.quarn").string()
                  + ": the app cannot open it: it has no timeline 0"),
        std::string::npos)
        << imported.err;
    EXPECT_FALSE(fs::exists(data / "save/quarn/my_motion"));
}

TEST_F(KeloMotion, ValidateAndImportAgreeOnPictureNamesTooLongToStore)
{
    const auto limit = engine::AtomicFile::kMaxFileNameBytes;
    // The longest name that can be stored, the first one that cannot, and the longest the file
    // system itself accepts. The last two can exist on disk as files, so the refusal has to come
    // from the tool's own check of the length.
    const std::size_t lengths[] = {limit, limit + 1, NAME_MAX};
    const auto png = MotionSamples::Picture(1)->EncodeToPNG();
    for (const auto length : lengths) {
        // The four characters of ".png" count toward the length, so the finished name has exactly
        // the number of bytes under test.
        const std::string name = std::string(length - 4, 'p') + ".png";
        // Written by hand: the motion files' own writer refuses such a name.
        const auto source = work / ("len" + std::to_string(length));
        fs::create_directories(source / "images");
        // The stream is a temporary and closes at the end of the statement, so the picture is
        // fully on disk before the tool runs. The same holds for the document written further
        // down.
        std::ofstream(source / "images" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const nlohmann::json scene = {{"PlayTime", 1.0},
            {"ControlInfo", {{"Pose", {90, 90, 90, 90, 90, 90}}, {"Speed", 3}, {"Sound", 0}}}, {"ImageFilename", name}};
        // The extra pair of braces matters: the JSON library reads a list of key and value pairs
        // as an object, and the outer braces turn that object into the single element of the
        // timeline array.
        const nlohmann::json document = {{"_name", "long"}, {"_robotType", 1},
            {"_eventTimelineList", {{{"_eventType", 0}, {"_sceneList", {scene}}, {"_repeat", false}}}}};
        std::ofstream(source / "m.quarn") << document.dump();
        // Each length gets a data folder of its own. In a shared one, the motion stored by the
        // first import would make the later ones fail for a different reason.
        const auto data = work / ("data" + std::to_string(length));

        const auto validated = Kelo("validate " + source.string());
        const auto imported = Kelo("import " + source.string() + " --data-dir " + data.string());
        const bool storable = length <= limit;
        EXPECT_EQ(validated.exitCode, storable ? 0 : 1) << length << ": " << validated.err;
        // Import is compared with validate and not with a constant, which states the rule
        // directly: what validate accepts can be imported, and what it refuses cannot.
        EXPECT_EQ(imported.exitCode, validated.exitCode) << length << ": " << imported.err;
        if (storable) {
            const auto app = Read(data / "save/quarn/my_motion", "my_motion");
            ASSERT_EQ(app.status, QuarnMotionFolder::Status::Loaded) << app.message;
            // A loaded motion could still have lost its picture, so the texture is checked too:
            // the longest storable name must survive the copy.
            ASSERT_TRUE(app.motion->FindTimeline(0)->GetSceneInfo(0)->Texture()) << length;
            continue;
        }
        // Both commands must give the same reason with the actual length and the limit, so the
        // user learns by how much the name has to shrink.
        const std::string reason = "timeline 0, scene 1: a picture name of " + std::to_string(length)
            + " bytes cannot be stored (at most " + std::to_string(limit) + ")";
        EXPECT_NE(validated.err.find(reason), std::string::npos) << validated.err;
        EXPECT_NE(imported.err.find(reason), std::string::npos) << imported.err;
        EXPECT_FALSE(fs::exists(data / "save/quarn/my_motion")) << length << ": refused before anything is written";
    }
}

TEST_F(KeloMotion, ImportThenExportGivesBackTheMotionWithItsPictures)
{
    // Three scenes with the repeat flag set, so the flag is part of what has to survive the way in
    // and out.
    const auto motion = MotionSamples::Motion(3, 0, true);
    const auto source = Store("source", *motion);
    const auto data = work / "data";
    const auto imported = Kelo("import " + source.string() + " --data-dir " + data.string());
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Without --name an import goes to my_motion.
    const auto app = Read(data / "save/quarn/my_motion", "my_motion");
    ASSERT_EQ(app.status, QuarnMotionFolder::Status::Loaded) << app.message;
    MotionSamples::ExpectSameMotion(*app.motion, *motion);

    // The app's one motion is replaced only when asked to.
    const auto other = Store("other", *MotionSamples::Motion(1, 7));
    const auto refused = Kelo("import " + other.string() + " --data-dir " + data.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("the app already has a motion; add --force to replace it"), std::string::npos)
        << refused.err;
    // Read again after the refusal, to show that the stored motion was not partly overwritten
    // before the command gave up.
    MotionSamples::ExpectSameMotion(*Read(data / "save/quarn/my_motion", "my_motion").motion, *motion);
    const auto replaced = Kelo("import --force " + other.string() + " --data-dir " + data.string());
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    // One scene instead of three shows that the motion was replaced as a whole and not merged with
    // the old one.
    EXPECT_EQ(Read(data / "save/quarn/my_motion", "my_motion").motion->FindTimeline(0)->SceneCount(), 1);
    // Puts the three-scene motion back, because the export below is compared with it.
    ASSERT_EQ(Kelo("import --force " + source.string() + " --data-dir " + data.string()).exitCode, 0);

    const auto exported = Kelo("export " + (work / "copy").string() + " --data-dir " + data.string());
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The exported document takes its name from the destination folder: copy/copy.quarn, not
    // my_motion.quarn.
    const auto copy = Read(work / "copy", "copy");
    ASSERT_EQ(copy.status, QuarnMotionFolder::Status::Loaded) << copy.message;
    MotionSamples::ExpectSameMotion(*copy.motion, *motion);
}

TEST_F(KeloMotion, AOneFileMotionExportsAndImportsAsTheFolderWould)
{
    const auto motion = MotionSamples::Motion(3, 0, true);
    const auto data = work / "data";
    // Written straight into the data folder, so this test of the single-file form does not depend
    // on the folder import working.
    ASSERT_TRUE(QuarnMotionFolder::Write(data / "save/quarn/my_motion", "my_motion", *motion));
    const auto file = work / "pick.kelo";
    const auto exported = Kelo("export --file " + file.string() + " --data-dir " + data.string());
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported \"Oh! My motion!\" to " + file.string() + "\n");

    // Written once: a second export asks for --force, and a name the desktop would not know is a usage error.
    const auto again = Kelo("export --file " + file.string() + " --data-dir " + data.string());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(file.string() + " exists"), std::string::npos) << again.err;
    // Exit code 1 stands for a request that was understood but refused or failed, 2 for one that
    // was wrongly put. The existing file gives 1 and can be forced; the .zip ending and the
    // missing destination below give 2.
    EXPECT_EQ(Kelo("export --file " + file.string() + " --force --data-dir " + data.string()).exitCode, 0);
    EXPECT_EQ(Kelo("export --file " + (work / "pick.zip").string() + " --data-dir " + data.string()).exitCode, 2);
    EXPECT_EQ(Kelo("export --data-dir " + data.string()).exitCode, 2);

    const auto imported = Kelo("import " + file.string() + " --name Picked --data-dir " + data.string());
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto copy = Read(data / "save/quarn/Picked", "Picked");
    ASSERT_EQ(copy.status, QuarnMotionFolder::Status::Loaded) << copy.message;
    // The name given on the command line replaces the one inside the file, which was "Oh! My
    // motion!".
    EXPECT_EQ(copy.motion->Name(), "Picked");
    EXPECT_EQ(copy.motion->FindTimeline(0)->SceneCount(), 3);
    // The folder it was unpacked into went with the import.
    std::set<std::string> folders;
    // Lists the motions folder itself, so a leftover working folder would appear as a third entry,
    // hidden ones included.
    for (const auto& entry : fs::directory_iterator(data / "save/quarn"))
        folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, (std::set<std::string> {"Picked", "my_motion"}));

    // Begins as a ZIP archive does and then breaks off, so the failure comes from unpacking and
    // not from the first bytes. The text is joined from two literals because "b" is a hex digit
    // and would be taken into the \x04 escape.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(work / "broken.kelo", std::string("PK\x03\x04", 4) + "broken"));
    const auto broken = Kelo("import " + (work / "broken.kelo").string() + " --name B --data-dir " + data.string());
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("broken.kelo: not a motion file"), std::string::npos) << broken.err;
}

TEST_F(KeloMotion, MirrorReverseAndRetimeChangeAStoredMotionOrStoreTheResultAsANewOne)
{
    const auto data = work / "data";
    // The motion in memory stays the reference for the whole test. The commands change only the
    // stored copy, and reset writes this one over it again.
    auto motion = MotionSamples::Motion(3);
    const auto timeline = motion->FindTimeline(0);
    // Chosen so that each command meets a limit or clearly does not: 5 mirrors to beyond 170, and
    // 8 s doubled is beyond 10 s, while the other values stay within range.
    const std::vector<float> turntable {30, 5, 120};
    const std::vector<float> times {1, 3, 8};
    for (int i = 0; i < 3; ++i) {
        kelo::QuarnControlInfo::From(timeline->GetSceneInfo(i)->ControlInfo)->Pose[0]
            = turntable[static_cast<std::size_t>(i)];
        timeline->GetSceneInfo(i)->PlayTime = times[static_cast<std::size_t>(i)];
    }
    // The assertion leaves only this lambda when it fails, not the test. The comparisons after it
    // would then report the stale motion.
    const auto reset
        = [&] { ASSERT_TRUE(QuarnMotionFolder::Write(data / "save/quarn/my_motion", "my_motion", *motion)); };
    const auto scenes = [&](const std::string& folder) {
        std::vector<std::pair<float, float>> result; // turntable angle, play time
        const auto read = Read(data / "save/quarn" / folder, folder);
        EXPECT_EQ(read.status, QuarnMotionFolder::Status::Loaded) << read.message;
        // On a failed read the list stays empty, which fails the caller's comparison instead of
        // dereferencing a motion that was not loaded.
        if (read.status == QuarnMotionFolder::Status::Loaded)
            for (int i = 0; i < read.motion->FindTimeline(0)->SceneCount(); ++i) {
                const auto scene = read.motion->FindTimeline(0)->GetSceneInfo(i);
                result.emplace_back(kelo::QuarnControlInfo::From(scene->ControlInfo)->Pose[0], scene->PlayTime);
            }
        return result;
    };
    using Scenes = std::vector<std::pair<float, float>>;
    // Mirroring takes the angle from 180: 30 becomes 150, 120 becomes 60, and 5 would become 175
    // and is kept at 170. A factor of 2 turns 8 s into 16 s, kept at 10 s. Exit code 3 means that
    // the result was stored but a value had to be limited. Reverse and retime carry the angle 5
    // through unchanged, though it lies outside 10 to 170.
    const struct {
        std::string arguments;
        int exitCode;
        std::string out;
        std::string err;
        Scenes result;
    } cases[] = {
        {"mirror", 3, "mirrored \"Oh! My motion!\", 3 scenes\n",
            "kelo: scene 2: the mirrored turntable angle was kept within 10 to 170\n", {{150, 1}, {170, 3}, {60, 8}}},
        {"reverse", 0, "reversed \"Oh! My motion!\", 3 scenes\n", "", {{120, 8}, {5, 3}, {30, 1}}},
        {"retime --factor 2", 3, "retimed \"Oh! My motion!\", 3 scenes\n",
            "kelo: scene 3: the play time was kept within 1 to 10 s\n", {{30, 2}, {5, 6}, {120, 10}}},
    };
    for (const auto& c : cases) {
        // The commands work in place, so without this each case would start from the result of the
        // one before.
        reset();
        const auto run = Kelo(c.arguments + " --data-dir " + data.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << run.err;
        EXPECT_EQ(run.out, c.out);
        // An empty expected text is found in any output, so the reverse case is decided by its
        // exit code, its standard output and its scenes.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Exact comparison of floats is fine here because every angle and time is a small whole
        // number, which a float holds exactly.
        EXPECT_EQ(scenes("my_motion"), c.result) << c.arguments;
    }

    // --out keeps the motion as it was.
    reset();
    const auto copied = Kelo("reverse --out Backwards --data-dir " + data.string());
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(copied.out, "reversed \"Oh! My motion!\" into \"Backwards\", 3 scenes\n");
    EXPECT_EQ(scenes("my_motion"), (Scenes {{30, 1}, {5, 3}, {120, 8}}));
    EXPECT_EQ(scenes("Backwards"), (Scenes {{120, 8}, {5, 3}, {30, 1}}));
    // A factor of 5 and a missing factor are usage errors, while a motion name that does not exist
    // is a failure of the request. That is why the last of these three expects 1 and not 2.
    EXPECT_EQ(Kelo("retime --factor 5 --data-dir " + data.string()).exitCode, 2);
    EXPECT_EQ(Kelo("retime --data-dir " + data.string()).exitCode, 2);
    EXPECT_EQ(Kelo("mirror --name Missing --data-dir " + data.string()).exitCode, 1);
}

TEST_F(KeloMotion, ExportRefusesAFolderThatIsNotEmptyUnlessForced)
{
    const auto data = work / "data";
    ASSERT_TRUE(QuarnMotionFolder::Write(data / "save/quarn/my_motion", "my_motion", *MotionSamples::Motion(2)));
    // A stray document beside the app's own is not the app's motion.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(data / "save/quarn/my_motion/stray.quarn", "not a motion"));
    const auto dest = work / "dest";
    fs::create_directories(dest);
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(dest / "mine.txt", "keep me"));

    const auto refused = Kelo("export " + dest.string() + " --data-dir " + data.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("not empty"), std::string::npos) << refused.err;
    // The refusal has to come before the first write, so not even the document may be there.
    EXPECT_FALSE(fs::exists(dest / "dest.quarn"));

    // Force means adding to the folder and not emptying it first: the user's file is expected to
    // be intact afterwards.
    const auto forced = Kelo("export " + dest.string() + " --force --data-dir " + data.string());
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(Read(dest, "dest").status, QuarnMotionFolder::Status::Loaded);
    EXPECT_EQ(Text(dest / "mine.txt"), "keep me");

    // A data folder that does not exist has no motion to export. This counts as a failure (1) and
    // not as a usage error (2).
    const auto nothing = Kelo("export " + (work / "other").string() + " --data-dir " + (work / "empty").string());
    EXPECT_EQ(nothing.exitCode, 1);
}

TEST_F(KeloMotion, ExportNeedsAFolderOfItsOwnAndDeletesNothingItDidNotWrite)
{
    const auto data = work / "data";
    ASSERT_TRUE(QuarnMotionFolder::Write(data / "save/quarn/my_motion", "my_motion", *MotionSamples::Motion(2)));
    const auto here = work / "here";
    // The user's folder already has an images folder, the very name the export uses for its own
    // pictures, so a careless cleanup there would delete holiday.png.
    fs::create_directories(here / "images");
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(here / "images" / "holiday.png", "mine"));
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(here / "notes.txt", "mine too"));
    // The quotes make the shell pass a real empty argument; without them the destination would
    // simply be absent. The root has no last name part to call the document after. notes.txt is a
    // relative path and exists only because the runs below start in `here`.
    const struct {
        std::string dest;
        std::string says;
    } unusable[] = {
        {"''", "DEST is empty"},
        {"/", "not a folder a motion can be named after"},
        {"notes.txt", "exists and is not a folder"},
    };
    const auto before = Tree(work.Path());
    for (const auto& c : unusable) {
        const auto run = Kelo("export " + c.dest + " --force --data-dir " + data.string(), here);
        // --force is given in every case, so these destinations stay unusable whatever the user
        // insists on.
        EXPECT_EQ(run.exitCode, 2) << c.dest;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.dest << "\n" << run.err;
    }
    EXPECT_EQ(Tree(work.Path()), before);

    // Forced into the user's folder: the motion is added, nothing of theirs goes.
    const auto forced = Kelo("export . --force --data-dir " + data.string(), here);
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(Read(here, "here").status, QuarnMotionFolder::Status::Loaded);
    EXPECT_EQ(Text(here / "images" / "holiday.png"), "mine");
    EXPECT_EQ(Text(here / "notes.txt"), "mine too");
    // A file where the pictures would go is not replaced.
    const auto blocked = work / "blocked";
    fs::create_directories(blocked);
    // A plain file occupies the name the pictures folder needs. Force does not extend to replacing
    // it, and the file must keep its content.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(blocked / "images", "not a folder"));
    const auto refused = Kelo("export " + blocked.string() + " --force --data-dir " + data.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Text(blocked / "images"), "not a folder");
}

TEST_F(KeloMotion, AnEmptyDataFolderIsAUsageError)
{
    const auto source = Store("source", *MotionSamples::Motion(1));
    const auto before = Tree(work.Path());
    for (const std::string& command : {"import " + source.string(), "export " + (work / "copy").string()}) {
        // Runs inside the work folder, so that if an empty path were taken as the current folder,
        // whatever got written would show up in the tree comparison below.
        const auto run = Kelo(command + " --data-dir ''", work.Path());
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_NE(run.err.find("--data-dir: an empty path names no folder"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Tree(work.Path()), before);
}

// Memory that runs out ends the tool with a message, not an abort. A sanitizer's runtime needs
// more address space than any limit that shows this.
TEST_F(KeloMotion, AnExceptionNothingCatchesEndsWithAMessageAndExitOne)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit stops the sanitizer's runtime first";
#else
    const auto folder = Store("large", *MotionSamples::Motion(1));
    // A flat 4096 x 4096 picture: a small file that decodes to 48 MiB, while the tool itself
    // runs in far less than 40 MB.
    const int side = engine::Texture2D::kMaxLoadSide;
    const engine::Texture2D large(side, side, engine::TextureFormat::RGB24);
    // Overwrites the picture of the motion's only scene, so info has to decode this image to
    // describe the motion.
    ASSERT_TRUE(large.SaveImageFile(folder / "images" / MotionSamples::Name(0)));
    // The same command without a limit must succeed first. Otherwise the failure below could come
    // from the picture itself and not from the lack of memory.
    ASSERT_EQ(Kelo("info " + folder.string()).exitCode, 0);
    // ulimit counts in KiB, so 40000 is about 39 MiB of address space, less than the 48 MiB the
    // decoded picture needs.
    const auto run = Kelo("info " + folder.string(), fs::current_path(), "ulimit -v 40000; ");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("kelo: stopped by an unexpected error: "), std::string::npos) << run.err;
#endif
}

TEST_F(KeloMotion, PlayDryRunPrintsEachSnapshotAtItsFrameTime)
{
    const auto once = Store("once", *MotionSamples::Motion(3));
    const auto repeating = Store("repeating", *MotionSamples::Motion(2, 0, true));
    // A motion without any timeline: there is nothing to play, so the command is expected to print
    // nothing and return 1.
    const auto empty = Store("empty", kelo::MotionInfo("e", 1));
    // Play times of 1.0 s and 1.25 s at 4 frames a second: a scene ends the step after its
    // time is exceeded, and that step hands out the next one.
    const struct {
        std::string arguments;
        int exitCode;
        std::string out;
    } cases[] = {
        {"--fps 4 " + once.string(), 0, "0.000 scene 1\n1.500 scene 2\n3.250 scene 3\n5.250 finished\n"},
        {"--fps 4 --cycles 1 " + repeating.string(), 0, "0.000 scene 1\n1.500 scene 2\n3.250 scene 1\n"},
        {"--fps 4 " + repeating.string(), 0,
            "0.000 scene 1\n1.500 scene 2\n3.250 scene 1\n4.750 scene 2\n6.500 scene 1\n"},
        {empty.string(), 1, ""},
    };
    for (const auto& c : cases) {
        const auto run = Kelo("play --dry-run " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.arguments;
    }
    // Without --dry-run the command is refused as a usage error.
    EXPECT_EQ(Kelo("play " + once.string()).exitCode, 2);

    // A scene the single-precision clock never ends: stopped after a day of play time, with
    // work that follows the lines printed, not the frames (8.64e9 of them here).
    auto endless = MotionSamples::Motion(2);
    // Close to the largest float, so no amount of added frame time can exceed it.
    endless->FindTimeline(0)->GetSceneInfo(0)->PlayTime = 3.4e38f;
    const auto started = std::chrono::steady_clock::now();
    const auto run = Kelo("play --dry-run --fps 100000 " + Store("endless", *endless).string());
    // A generous bound on the wall clock: stepping through billions of frames one by one would
    // take far longer, so passing it means that the frames are skipped over.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "0.000 scene 1\n");
    EXPECT_NE(run.err.find("stopped after a day of play time"), std::string::npos) << run.err;
    EXPECT_EQ(Kelo("play --dry-run --fps 0 " + once.string()).exitCode, 2);
}

TEST_F(KeloMotion, ListAndNameReachEveryMotionOfADataFolder)
{
    const auto data = work / "data";
    // Starts with a space so that it can be appended to any command directly.
    const auto dir = " --data-dir " + data.string();
    // A folder without motions says so, except to a program.
    EXPECT_EQ(Kelo("list" + dir).out, "no motions\n");
    EXPECT_EQ(Kelo("list --json" + dir).out, "[]\n");
    const auto appMotion = MotionSamples::Motion(3);
    // A different number of scenes from the app's motion, so the scene count alone tells later
    // which of the two was read. Its single scene starts at sample 7, which gives 1 + 7 × 0.25 =
    // 2.75 s.
    const auto walk = MotionSamples::Motion(1, 7);
    ASSERT_EQ(Kelo("import " + Store("app", *appMotion).string() + dir).exitCode, 0);
    const auto added = Kelo("import " + Store("walk", *walk).string() + dir + " --name 'Walk/Run'");
    ASSERT_EQ(added.exitCode, 0) << added.err;

    const auto listed = Kelo("list --json" + dir);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const auto list = nlohmann::json::parse(listed.out);
    ASSERT_EQ(list.size(), 2u);
    // my_motion is expected first, although plain byte order would put the capital W of Walk_Run
    // before it.
    EXPECT_EQ(list[0]["folder"], "my_motion");
    EXPECT_EQ(list[0]["name"], "Oh! My motion!");
    EXPECT_EQ(list[0]["scenes"], 3);
    EXPECT_FLOAT_EQ(list[0]["totalTime"].get<float>(), 3.75f);
    // The slash cannot be part of a folder name and becomes an underscore, while the motion keeps
    // the name as typed.
    EXPECT_EQ(list[1]["folder"], "Walk_Run");
    EXPECT_EQ(list[1]["name"], "Walk/Run");
    EXPECT_EQ(list[1]["scenes"], 1);
    EXPECT_EQ(Kelo("list" + dir).out,
        "my_motion: \"Oh! My motion!\", 3 scenes, total time 3.75 s\nWalk_Run: \"Walk/Run\", 1 scene, total time 2.75 "
        "s\n");

    // By name, by folder, and by default the motion the app opens.
    const auto scenesOf = [&](const std::string& arguments) {
        const auto run = Kelo("info --json" + dir + arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
        return run.exitCode == 0 ? nlohmann::json::parse(run.out)["timelines"][0]["scenes"].size() : 0u;
    };
    EXPECT_EQ(scenesOf(" --name 'Walk/Run'"), 1u);
    EXPECT_EQ(scenesOf(" --name Walk_Run"), 1u);
    EXPECT_EQ(scenesOf(""), 3u);
    // Reading a data folder without settings says nothing about them.
    EXPECT_EQ(Kelo("info" + dir).err, "");
    // Names the folder and not the motion. From here on, commands without --name are expected to
    // pick Walk_Run instead of my_motion.
    ASSERT_TRUE(
        engine::AtomicFile::WriteAtomically(data / "config/settings.json", R"({"Last Opened Motion":"Walk_Run"})"));
    EXPECT_EQ(scenesOf(""), 1u);
    EXPECT_EQ(Kelo("validate" + dir + " --name my_motion").exitCode, 0);
    EXPECT_EQ(Kelo("play --dry-run --fps 4" + dir + " --name 'Walk/Run'").out, "0.000 scene 1\n3.250 finished\n");
    ASSERT_EQ(Kelo("export " + (work / "out").string() + dir + " --name 'Oh! My motion!'").exitCode, 0);
    MotionSamples::ExpectSameMotion(*Read(work / "out", "out").motion, *appMotion);

    // Neither the name Walk/Run nor the folder Walk_Run equals "walk", so a part of a name is not
    // enough to select a motion.
    const auto unknown = Kelo("info" + dir + " --name walk");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no motion is named \"walk\""), std::string::npos) << unknown.err;
    // A path and --name both say which motion is meant, so giving the two together is a usage
    // error.
    EXPECT_EQ(Kelo("info " + (work / "out").string() + " --name Walk_Run").exitCode, 2);

    // A name over another motion needs --force and replaces only that motion, keeping its name.
    const auto before = Tree(data / "save/quarn/my_motion");
    // Two scenes, so the change from 1 to 2 below proves the replacement.
    const auto other = Store("other", *MotionSamples::Motion(2, 20));
    const auto refused = Kelo("import " + other.string() + dir + " --name 'Walk/Run'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("add --force"), std::string::npos) << refused.err;
    EXPECT_EQ(scenesOf(" --name Walk_Run"), 1u);
    const auto replaced = Kelo("import --force " + other.string() + dir + " --name 'Walk/Run'");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    // The source motion carries another name; the one from the command line is kept for the stored
    // motion.
    EXPECT_EQ(replaced.out.rfind("imported \"Walk/Run\" into ", 0), 0u) << replaced.out;
    EXPECT_EQ(scenesOf(" --name 'Walk/Run'"), 2u);
    EXPECT_EQ(Tree(data / "save/quarn/my_motion"), before);

    // A typed name never leads a path out of the motions folder.
    ASSERT_EQ(Kelo("import " + other.string() + dir + " --name ../../../escape").exitCode, 0);
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(data))
        top.insert(entry.path().filename().string());
    // An exact set, so any file that had landed beside save or config would fail the test.
    EXPECT_EQ(top, (std::set<std::string> {".lock", "config", "save"}));
    EXPECT_TRUE(fs::exists(data / "save/quarn/_.._.._escape/_.._.._escape.quarn"));

    // A motion added by name is stored without reading the app's other motions: an unreadable
    // one stays where it is, untouched.
    const auto appDocument = data / "save/quarn/my_motion/my_motion.quarn";
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(appDocument, "{not json"));
    const auto beside = Kelo("import " + other.string() + dir + " --name Fresh");
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_TRUE(fs::exists(data / "save/quarn/Fresh/Fresh.quarn"));
    EXPECT_EQ(engine::AtomicFile::ReadFile(appDocument, 1 << 20).bytes, "{not json");
}

TEST_F(KeloMotion, NamesFromFilesFollowTheOneNameRuleAndPrintEscaped)
{
    const auto data = work / "data";
    const auto dir = " --data-dir " + data.string();
    // Puts the name into the document itself, which is where an import without --name takes it
    // from.
    const auto named = [&](const std::string& folder, const std::string& name) {
        auto motion = MotionSamples::Motion(1);
        motion->SetName(name);
        return Store(folder, *motion);
    };
    // The character positions count from 1: the newline in "one\ntwo" is character 4. The 65
    // letters are one over the limit. The last name is a zero-width space and a blank, so it is
    // not empty and yet shows nothing.
    const struct {
        std::string name;
        std::string reason;
    } refused[] = {
        {"\x1b[2Jgone", "control character (U+001B is character 1)"},
        {"one\ntwo", "control character (U+000A is character 4)"},
        {"", "a motion needs a name"},
        {std::string(65, 'x'), "at most 64 characters, not 65"},
        {"\xE2\x80\x8B ", "a character that shows"},
    };
    // The app has to own a motion first. The forced imports below could otherwise do no harm that
    // the tree comparison would notice.
    ASSERT_EQ(Kelo("import " + named("app", "App").string() + dir).exitCode, 0);
    const auto appMotion = Tree(data / "save/quarn");
    for (const auto& [name, reason] : refused) {
        // The document's own name is the one stored when the app's motion is replaced.
        const auto run = Kelo("import --force " + named("bad", name).string() + dir);
        EXPECT_EQ(run.exitCode, 1) << reason;
        EXPECT_NE(run.err.find("not imported: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
    EXPECT_EQ(Tree(data / "save/quarn"), appMotion);

    // Another Unicode form or case of a name is the same name.
    ASSERT_EQ(Kelo("import " + named("cafe", "Caf\xC3\xA9").string() + dir + " --name 'Caf\xC3\xA9'").exitCode, 0);
    const auto same = Kelo("import " + named("cafe2", "x").string() + dir + " --name 'CAFE\xCC\x81'");
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_NE(same.err.find("a motion of that name; add --force"), std::string::npos) << same.err;
    // Goes in with the letter and the accent as two code points and is expected to be reported
    // with the composed one, so names are stored in one form.
    const auto stored = Kelo("import --force " + named("decomposed", "Run\x65\xCC\x81").string() + dir);
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out.rfind("imported \"Run\xC3\xA9\" into ", 0), 0u) << stored.out;

    // A document edited by hand inside the data folder is listed, its name shown escaped.
    const auto hostile = data / "save/quarn/hostile";
    ASSERT_TRUE(QuarnMotionFolder::Write(hostile, "hostile", *MotionSamples::Motion(1)));
    auto document = nlohmann::ordered_json::parse(Text(hostile / "hostile.quarn"));
    // Contains an escape and a bell character, which a terminal would act on. Import refuses such
    // names, so it is put into the stored document by hand.
    document["_name"] = "\x1b]0;owned\x07";
    document["_eventTimelineList"][0]["_sceneList"][0]["ImageFilename"] = "a\nb.png";
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(hostile / "hostile.quarn", document.dump()));
    const auto listed = Kelo("list" + dir);
    EXPECT_NE(listed.out.find("hostile: \"\\x1B]0;owned\\x07\", 1 scene"), std::string::npos) << listed.out;
    const auto info = Kelo("info" + dir + " --name hostile");
    EXPECT_NE(info.out.find("name: \\x1B]0;owned\\x07\n"), std::string::npos) << info.out;
    // A picture name with a newline is not a file name, as one with a separator is not.
    EXPECT_NE(info.out.find("picture a\\x0Ab.png (rejected)"), std::string::npos) << info.out;
    // Whatever the exact wording, no raw control byte of the name may reach the output of either
    // command.
    for (const auto& run : {listed, info})
        EXPECT_EQ(run.out.find_first_of("\x1b\x07"), std::string::npos) << run.out;
}

TEST_F(KeloMotion, CopiesTakePictureFilesAsTheyAreWarnOfMissingOnesAndRefuseLinks)
{
    const auto data = work / "data";
    const auto dir = " --data-dir " + data.string();
    const auto source = Store("src", *MotionSamples::Motion(3));
    const auto picture
        = [&](const fs::path& folder, int scene) { return folder / "images" / MotionSamples::Name(scene); };
    // Not a picture at all, yet it must arrive unchanged: the copy takes the bytes and does not
    // decode and encode them again.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(picture(source, 1), "a text file saved as a picture"));
    fs::remove(picture(source, 2));
    // Shared by import and export. The stored copy still refers to the picture it never got, so
    // exporting it has to give the same warning again.
    const std::string warning = "kelo: warning: picture " + MotionSamples::Name(2)
        + " of timeline 0, scene 3 is missing; the scene is stored without a picture\n";

    const auto imported = Kelo("import " + source.string() + " --name Copy" + dir);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.err.find(warning), std::string::npos) << imported.err;
    const auto copy = data / "save/quarn/Copy";
    // Compares a real picture and the text file byte for byte; scene index 2 is left out because
    // its file is missing.
    for (int scene : {0, 1})
        EXPECT_EQ(Text(picture(copy, scene)), Text(picture(source, scene))) << scene;

    const auto exported = Kelo("export " + (work / "out").string() + dir + " --name Copy");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.err.find(warning), std::string::npos) << exported.err;
    EXPECT_EQ(Text(picture(work / "out", 1)), "a text file saved as a picture");

    // Inside the motions, a save or the trash would delete the export.
    for (const auto& inside : {copy / "backup", copy / "images/sub"}) {
        const auto refused = Kelo("export " + inside.string() + dir + " --name Copy");
        EXPECT_EQ(refused.exitCode, 1) << inside;
        EXPECT_NE(refused.err.find("is inside the data folder's motions"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(inside));
    }

    fs::remove(picture(source, 0));
    // The link takes the place of a picture that was removed just before. Its target is a readable
    // file, so following it would succeed and copy content from outside the motion.
    fs::create_symlink("/etc/passwd", picture(source, 0));
    const auto linked = Kelo("import " + source.string() + " --name Linked" + dir);
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_NE(linked.err.find(picture(source, 0).string() + " is a link, and links are refused"), std::string::npos)
        << linked.err;
    // The refusal must leave no half-imported motion behind.
    EXPECT_FALSE(fs::exists(data / "save/quarn/Linked"));
}

// Three situations in a fixed order with one lock: the app is open, then another writer holds the
// lock too long, then it lets go in time. The lock taken at the start has to stay held through the
// first two.
TEST_F(KeloMotion, CommandsThatWriteTakeTheDataFolderFromNoOtherWriter)
{
    using namespace std::chrono_literals;
    const auto data = work / "data";
    const auto dir = " --data-dir " + data.string();
    const auto source = Store("walk", *MotionSamples::Motion(1, 7)).string();
    // Stands for the remains of a writer that was killed. It must survive the refused commands and
    // be cleared by the first one that gets the lock.
    fs::create_directories(data / "save/quarn/.building-x3Yz9q/images");
    auto held = engine::DataFolderLock::Take(data, 0ms);
    ASSERT_TRUE(held.lock) << held.message;

    // The app open on the folder: every command that writes there is refused at once.
    {
        // The lock is held at the same time, and still the answer must come at once. This shows
        // that an open app is noticed before any waiting for the lock begins. The channel closes
        // at the end of this block.
        auto app = engine::InstanceChannel::Listen(data);
        ASSERT_TRUE(app.channel) << app.message;
        const auto before = Tree(data);
        // There is no motion in the data folder yet, so mirror and retime would have failed
        // anyway. Getting the message about the open app shows that this check comes before the
        // motion is looked up.
        const std::pair<std::string, std::string> writers[] = {
            {"import " + source + " --name Walk", "not imported"},
            {"mirror", "not stored"},
            {"retime --factor 2 --out Slow", "not stored"},
        };
        for (const auto& [command, notDone] : writers) {
            const auto started = std::chrono::steady_clock::now();
            const auto refused = Kelo(command + dir);
            // Well below the 5 s that a command waits for a busy lock, so the two kinds of refusal
            // cannot be confused.
            EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << command;
            EXPECT_EQ(refused.exitCode, 1) << command;
            EXPECT_EQ(refused.err,
                "kelo: " + notDone + ": KELO Companion is already open on this data folder (" + data.string()
                    + "): close it first, or use its Motions panel\n");
        }
        EXPECT_EQ(Tree(data), before);
    }

    // Another command writing: waited for, for a while.
    const auto started = std::chrono::steady_clock::now();
    const auto busy = Kelo("import " + source + dir + " --name Walk");
    // The lower bound shows that the command really waited before it gave up, as its message says.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_EQ(busy.err,
        "kelo: not imported: another kelo command is writing the data folder " + data.string() + " (waited 5 s)\n");
    // Lets go of the lock while the next command is already waiting for it. The thread uses `held`
    // by reference, so it has to be joined before the test can end. No assertion that could return
    // early may stand between its start and the join.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        held.lock.reset();
    });
    const auto waited = Kelo("import " + source + dir + " --name Walk");
    release.join();
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    // The lock is free again, and what a killed writer left half-built is gone.
    EXPECT_TRUE(engine::DataFolderLock::Take(data, 0ms).lock);
    EXPECT_FALSE(fs::exists(data / "save/quarn/.building-x3Yz9q"));
    EXPECT_TRUE(fs::exists(data / "save/quarn/Walk/Walk.quarn"));
}

} // namespace
