/*
 * Runs the motion library on a temporary folder, so the checks see what it leaves on disk as well
 * as what its methods return. The fixture writes one motion before a test starts; the tests then
 * create, rename, delete or restore motions beside it and compare the listing. A motion has two
 * identities here: its folder, which a rename leaves alone, and the name stored in its document.
 * Steps inside a test build on each other, while nothing carries over to the next test.
 */
#include "Quarn/Scripts/MotionLibrary.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Settings.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

// Every path and content below a folder.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    // A folder is stored as "/" so that an empty one counts too: comparing two trees shows folders
    // that came or went, not just files.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()]
            = entry.is_regular_file() ? engine::AtomicFile::ReadFile(entry.path(), 1 << 26).bytes : "/";
    return tree;
}

// Starts a test with one motion whose folder, my_motion, differs from its name, Oh! My motion!, so
// that a mix-up of the two shows.
class MotionLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *appMotion));
    }

    QuarnMotionFolder::ReadResult Read(const std::string& folder) const
    {
        const auto path = library.FolderOf(folder);
        return QuarnMotionFolder::Read(
            QuarnMotionFolder::DocumentPath(path, folder), QuarnMotionFolder::ImagesFolder(path));
    }

    // Same scenes, picture names and pixels as the app's motion.
    void ExpectScenesOfAppMotion(const std::string& folder) const
    {
        const auto read = Read(folder);
        ASSERT_EQ(read.status, QuarnMotionFolder::Status::Loaded) << folder << ": " << read.message;
        const auto a = read.motion->FindTimeline(0);
        const auto e = appMotion->FindTimeline(0);
        ASSERT_EQ(a->SceneCount(), e->SceneCount());
        for (int i = 0; i < a->SceneCount(); ++i) {
            EXPECT_EQ(a->GetSceneInfo(i)->ImageFilename, e->GetSceneInfo(i)->ImageFilename);
            ASSERT_TRUE(a->GetSceneInfo(i)->Texture()) << folder << " scene " << i;
            EXPECT_TRUE(*a->GetSceneInfo(i)->Texture() == *e->GetSceneInfo(i)->Texture());
        }
    }

    // Keeps the order List gives, so comparing with an expected vector checks the sorting as well
    // as the contents.
    std::vector<std::pair<std::string, std::string>> FoldersAndNames() const
    {
        std::vector<std::pair<std::string, std::string>> listed;
        for (const auto& entry : library.List())
            listed.emplace_back(entry.folder, entry.name);
        return listed;
    }

    // Declared before the library, which takes its path on construction. Members are destroyed in
    // reverse order, so the folder outlives the library.
    testing_support::TempDir data;
    MotionLibrary library {data.Path()};
    std::shared_ptr<kelo::MotionInfo> appMotion = MotionSamples::Motion(3);
};

TEST_F(MotionLibraryTest, OperationsKeepNamesAndFoldersApartAndSafe)
{
    enum class Op { Create, Rename, Duplicate, Delete, Restore };
    struct Step {
        Op op;
        std::string folder; // the motion (Rename, Duplicate, Delete); "" for the last trash entry
        std::string name; // Create, Rename
        bool ok;
        std::string made; // the folder made (Create, Duplicate, Restore)
    };
    // A row depends on the state left by those above it. Names and folders are numbered
    // separately: a taken name gets a space and a number, a taken folder a dash and a number. The
    // name a/b gives folder a_b; creating a_b next keeps that name, which is free, but lands in
    // a_b-2. In ../../escape the slashes become underscores and the leading dots go, giving
    // _.._escape. Create numbers a taken name, whereas Rename refuses it unless the motion itself
    // holds it.
    const Step steps[] = {
        // The app's motion already has the new motion's name: the new one is numbered.
        {Op::Create, "", "Oh! My motion!", true, "Oh! My motion! 2"},
        {Op::Create, "", "../../escape", true, "_.._escape"},
        {Op::Create, "", "a/b", true, "a_b"},
        {Op::Create, "", "a_b", true, "a_b-2"},
        {Op::Create, "", "", false, ""},
        {Op::Create, "", std::string(65, 'x'), false, ""},
        {Op::Rename, "a_b", "Walk", true, ""},
        {Op::Rename, "a_b-2", "Walk", false, ""},
        {Op::Rename, "a_b", "Walk", true, ""}, // its own name
        {Op::Rename, "a_b-2", "x/../../y", true, ""},
        {Op::Rename, "../my_motion", "Z", false, ""},
        {Op::Rename, "missing", "Z", false, ""},
        {Op::Duplicate, "my_motion", "", true, "Oh! My motion! 3"},
        {Op::Duplicate, "missing", "", false, ""},
        {Op::Delete, "a_b", "", true, ""},
        {Op::Restore, "", "", true, "a_b"},
        {Op::Delete, "a_b", "", true, ""},
        {Op::Create, "", "a_b", true, "a_b"},
        // Its folder is taken now: the motion comes back beside it, still "Walk".
        {Op::Restore, "", "", true, "a_b-3"},
        // Its name is taken now: it comes back under a free one, "Walk 2".
        {Op::Delete, "a_b-3", "", true, ""},
        {Op::Create, "", "Walk", true, "Walk"},
        {Op::Restore, "", "", true, "a_b-3"},
        {Op::Delete, "../../x", "", false, ""},
        {Op::Restore, "../quarn/my_motion", "", false, ""},
    };
    // Delete answers with the entry in the trash, not the motion's old folder, and Restore needs
    // that entry. Rows with an empty folder restore the one kept here.
    std::string lastTrashEntry;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.folder + " / " + step.name);
        MotionLibrary::Outcome outcome;
        switch (step.op) {
        case Op::Create:
            outcome = library.Create(step.name);
            break;
        case Op::Rename: {
            const auto renamed = library.Rename(step.folder, step.name);
            outcome = {renamed.ok, {}, renamed.message, {}};
            break;
        }
        case Op::Duplicate:
            outcome = library.Duplicate(step.folder);
            break;
        case Op::Delete:
            outcome = library.Delete(step.folder);
            if (outcome)
                lastTrashEntry = outcome.folder;
            break;
        case Op::Restore:
            outcome = library.Restore(step.folder.empty() ? lastTrashEntry : step.folder);
            break;
        }
        EXPECT_EQ(outcome.ok, step.ok) << outcome.message;
        if (step.ok && step.op != Op::Rename && step.op != Op::Delete) {
            EXPECT_EQ(outcome.folder, step.made);
        }
        EXPECT_TRUE(outcome.ok || !outcome.message.empty()) << "a failure says why";
    }
    // my_motion comes first although it would sort after a_b; the rest follow in byte order of
    // their folders, capitals before the underscore and that before small letters. A renamed
    // motion keeps its folder, so a_b-2 holds x/../../y. The one in a_b-3 ended as Walk 2 because
    // a new motion took Walk while it lay in the trash.
    const std::vector<std::pair<std::string, std::string>> expected {
        {"my_motion", "Oh! My motion!"},
        {"Oh! My motion! 2", "Oh! My motion! 2"},
        {"Oh! My motion! 3", "Oh! My motion! 3"},
        {"Walk", "Walk"},
        {"_.._escape", "../../escape"},
        {"a_b", "a_b"},
        {"a_b-2", "x/../../y"},
        {"a_b-3", "Walk 2"},
    };
    EXPECT_EQ(FoldersAndNames(), expected);
    // Nothing was made outside the motions folder, nor left behind there.
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(data.Path() / "save"))
        top.insert(entry.path().filename().string());
    // The trash folder stays after its last entry has been restored, so it is expected beside
    // quarn.
    EXPECT_EQ(top, (std::set<std::string> {"quarn", "trash"}));
    // Counts raw directory entries, including hidden ones that List leaves out, so a half-built
    // folder would show. Eight is the number of motions expected above.
    EXPECT_EQ(std::distance(fs::directory_iterator(library.MotionsFolder()), fs::directory_iterator()), 8);
    EXPECT_TRUE(library.Trash().empty());
    // The restored motion's document follows its new folder.
    EXPECT_TRUE(fs::exists(library.FolderOf("a_b-3") / "a_b-3.quarn"));
    ExpectScenesOfAppMotion("Oh! My motion! 3");
    ExpectScenesOfAppMotion("my_motion");
}

// Readable and editable are separate: a document may load and still lack the timeline needed for
// editing. A motion that fails either test stays in the list, so that it does not vanish without a
// word.
TEST_F(MotionLibraryTest, ListingGivesScenesTotalTimeAndFirstPictureAndSaysWhichCannotBeRead)
{
    ASSERT_TRUE(library.Create("Empty"));
    fs::create_directories(library.FolderOf("broken"));
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(library.FolderOf("broken") / "broken.quarn", "{not json"));
    // Neither a folder without its document nor a hidden one is a motion.
    fs::create_directories(library.FolderOf("other"));
    // Valid JSON whose one timeline has event type 1, so it loads without a timeline 0.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(library.FolderOf("other") / "other.quarn",
        R"({"_name":"Other","_robotType":1,"_eventTimelineList":[{"_eventType":1,"_sceneList":[],"_repeat":false}]})"));
    fs::create_directories(library.FolderOf("half") / "images");
    fs::create_directories(library.MotionsFolder() / ".building-x");
    const auto listed = library.List();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].folder, "my_motion");
    EXPECT_TRUE(listed[0].editable);
    EXPECT_EQ(listed[0].scenes, 3);
    EXPECT_FLOAT_EQ(listed[0].totalTime, 1.0f + 1.25f + 1.5f);
    EXPECT_EQ(listed[0].firstPicture, MotionSamples::Name(0));
    EXPECT_EQ(listed[1].folder, "Empty");
    EXPECT_EQ(listed[1].scenes, 0);
    EXPECT_TRUE(listed[1].readable);
    EXPECT_TRUE(listed[1].editable);
    EXPECT_EQ(listed[2].folder, "broken");
    EXPECT_FALSE(listed[2].readable);
    EXPECT_FALSE(listed[2].editable);
    EXPECT_NE(listed[2].message.find("broken.quarn"), std::string::npos);
    EXPECT_EQ(listed[3].folder, "other");
    EXPECT_TRUE(listed[3].readable);
    EXPECT_FALSE(listed[3].editable) << "no timeline 0";
}

TEST_F(MotionLibraryTest, FindMatchesANameThenAFolder)
{
    ASSERT_TRUE(library.Create("Walk"));
    // The name is free, since the motion in that folder is called Oh! My motion!, but the folder
    // is not, so this one goes to my_motion-2. Looking for my_motion below therefore finds the
    // name, not the older folder.
    ASSERT_TRUE(library.Create("my_motion")); // a name that is another motion's folder
    EXPECT_EQ(library.Find("Walk").folder, "Walk");
    EXPECT_EQ(library.Find("Oh! My motion!").folder, "my_motion");
    EXPECT_EQ(library.Find("my_motion").folder, "my_motion-2");
    EXPECT_EQ(library.Find("wALK").folder, "Walk");
    EXPECT_FALSE(library.Find("Walk 2"));
    EXPECT_FALSE(library.Find("../quarn/my_motion"));
    // Two documents of one name (edited by hand): the name no longer says which.
    ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("copy"), "copy", *MotionSamples::Motion(1)));
    // The one-scene sample has the same name as the fixture's motion, so my_motion and copy now
    // share it. Find reports the clash instead of picking one; the folder still tells them apart.
    const auto ambiguous = library.Find("Oh! My motion!");
    EXPECT_FALSE(ambiguous);
    EXPECT_NE(ambiguous.message.find("2 motions"), std::string::npos);
    EXPECT_EQ(library.Find("copy").folder, "copy");
}

// Names are stored in composed form, while the test for a taken name also ignores case. On a clash
// Create steps aside by numbering, keeping the capitals as typed, whereas Add and Rename refuse.
TEST_F(MotionLibraryTest, EveryNameIsCheckedNormalisedAndUniqueIgnoringCaseAndForm)
{
    const std::string composed = "Caf\xC3\xA9";
    const std::string decomposed = "Cafe\xCC\x81";
    const std::string upper = "CAF\xC3\x89";
    ASSERT_EQ(library.Create(decomposed).folder, composed);
    EXPECT_EQ(library.Create(upper).folder, upper + " 2");
    EXPECT_FALSE(library.Add(*appMotion, composed));
    EXPECT_FALSE(library.Add(*appMotion, "caf\xC3\xA9"));
    EXPECT_FALSE(library.Rename("my_motion", upper + " 2"));
    // An escape sequence, a line break, DEL, blanks, a zero-width space and 65 characters: Create,
    // Add and Rename share these rules.
    for (const std::string& refused : {std::string("\x1b[2J"), std::string("a\nb"), std::string("\x7f"),
             std::string("  "), std::string("\xE2\x80\x8B"), std::string(65, 'x')}) {
        EXPECT_FALSE(library.Create(refused)) << refused;
        EXPECT_FALSE(library.Add(*appMotion, refused)) << refused;
        EXPECT_FALSE(library.Rename("my_motion", refused)) << refused;
    }
    ASSERT_TRUE(library.Rename("my_motion", "Run" + std::string("e\xCC\x81")));
    const std::vector<std::pair<std::string, std::string>> expected {
        {"my_motion", "Run\xC3\xA9"}, {upper + " 2", upper + " 2"}, {composed, composed}};
    // A motion left behind by a refused call would appear here. The capital spelling sorts first
    // because A has a lower byte than a.
    EXPECT_EQ(FoldersAndNames(), expected);
    EXPECT_EQ(library.Find("caf\xC3\xA9").folder, composed);
}

// Looking up, listing, finding and emptying the trash must write nothing to a data folder that
// holds one motion. The settings file would lie in the same folder, so creating it would show in
// the tree as well.
TEST_F(MotionLibraryTest, TodaysDataFolderOpensUnchangedAsTheLastOpenedMotion)
{
    const auto before = Tree(data.Path());
    engine::Settings settings(data / "settings.json");
    EXPECT_EQ(library.LastOpened(settings), "my_motion");
    EXPECT_EQ(FoldersAndNames(), (std::vector<std::pair<std::string, std::string>> {{"my_motion", "Oh! My motion!"}}));
    EXPECT_TRUE(library.Find("my_motion"));
    library.EmptyTrash(std::chrono::system_clock::now());
    EXPECT_EQ(Tree(data.Path()), before);
    // Other motions come beside it without touching it.
    ASSERT_TRUE(library.Duplicate("my_motion"));
    ASSERT_TRUE(library.Create("Run"));
    // Looks up just the paths of the earlier tree, so new folders are allowed; a path that has
    // gone makes at() throw, which fails the test.
    for (const auto& [path, content] : before)
        EXPECT_EQ(Tree(data.Path()).at(path), content) << path;
}

// The stored value may hold anything, so whatever is not the plain folder of an existing motion
// falls back to my_motion. Walk exists, yet ../quarn/Walk is turned down because it is a path.
TEST_F(MotionLibraryTest, LastOpenedMotionIsTakenOnlyWhenItNamesAMotion)
{
    ASSERT_TRUE(library.Create("Walk"));
    engine::Settings settings(data / "settings.json");
    const std::pair<std::string, std::string> cases[] = {
        {"Walk", "Walk"},
        {"my_motion", "my_motion"},
        {"../quarn/Walk", "my_motion"},
        {"/etc", "my_motion"},
        {"missing", "my_motion"},
        {"", "my_motion"},
    };
    for (const auto& [stored, opened] : cases) {
        // Stored directly, because SetLastOpened checks its argument and throws on a path.
        settings.SetString(MotionLibrary::kLastOpenedKey, stored);
        EXPECT_EQ(library.LastOpened(settings), opened) << stored;
    }
    MotionLibrary::SetLastOpened(settings, "Walk");
    EXPECT_EQ(library.LastOpened(settings), "Walk");
    EXPECT_THROW(MotionLibrary::SetLastOpened(settings, "../x"), std::invalid_argument);
    // Deleting the motion last opened makes the app's motion the one opened again.
    ASSERT_TRUE(library.Delete("Walk", &settings));
    // Given the settings, Delete drops the key that named the deleted motion, so no folder that is
    // gone stays recorded.
    EXPECT_FALSE(settings.HasKey(MotionLibrary::kLastOpenedKey));
    EXPECT_EQ(library.LastOpened(settings), "my_motion");
}

// Reads the deletion time back from the trash entry and passes EmptyTrash times around it, so the
// limit is tested to the second without waiting.
TEST_F(MotionLibraryTest, TrashKeepsADeletedMotionWholeFor30Days)
{
    const auto deleted = library.Delete("my_motion");
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(library.List().empty());
    const auto trash = library.Trash();
    ASSERT_EQ(trash.size(), 1u);
    EXPECT_EQ(trash[0].entry, deleted.folder);
    EXPECT_EQ(trash[0].folder, "my_motion");
    EXPECT_EQ(trash[0].name, "Oh! My motion!");
    const auto deletedAt = trash[0].deletedAt;
    EXPECT_LE(std::chrono::abs(std::chrono::system_clock::now() - deletedAt), std::chrono::minutes(1));
    library.EmptyTrash(std::chrono::system_clock::now());
    ASSERT_EQ(library.Trash().size(), 1u);
    // One second short of the limit the motion stays; at exactly kTrashKeep, further down, it
    // goes, so the limit itself counts as expired.
    library.EmptyTrash(deletedAt + MotionLibrary::kTrashKeep - std::chrono::seconds(1));
    ASSERT_EQ(library.Trash().size(), 1u);
    ASSERT_TRUE(library.Restore(deleted.folder));
    ExpectScenesOfAppMotion("my_motion");

    const auto again = library.Delete("my_motion");
    ASSERT_TRUE(again);
    const auto when = library.Trash().at(0).deletedAt;
    library.EmptyTrash(when + MotionLibrary::kTrashKeep);
    EXPECT_TRUE(library.Trash().empty());
    EXPECT_TRUE(fs::is_empty(library.TrashFolder()));
    EXPECT_FALSE(library.Restore(again.folder));
}

// Removal needs both the .building- prefix and a folder. The two entries that must stay meet one
// of these conditions each.
TEST_F(MotionLibraryTest, LeftoversOfKilledWritersGoAndNothingElse)
{
    const auto leftover = library.MotionsFolder() / ".building-Ab12Cd";
    fs::create_directories(leftover / "images");
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(leftover / "images" / "p.png", "half a picture"));
    // Named like one but a file, and a hidden folder of another kind: not ours to remove.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(library.MotionsFolder() / ".building-file", "x"));
    fs::create_directories(library.MotionsFolder() / ".other");

    library.RemoveBuildingLeftovers();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(library.MotionsFolder() / ".building-file"));
    EXPECT_TRUE(fs::exists(library.MotionsFolder() / ".other"));
    ExpectScenesOfAppMotion("my_motion");
}

} // namespace

namespace {

// The name on disk gives the old folder, then .unreadable-, the stamp and sometimes a dash and a
// number. The document inside supplies just the motion's name, which stays empty when it cannot be
// had.
TEST_F(MotionLibraryTest, SetAsideCopiesAreListedNewestFirstWithTheNameTheirDocumentStillGives)
{
    const auto motions = library.MotionsFolder();
    const auto put = [&](const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(path, text));
    };
    // Still valid JSON, so the name Mine can be had although the robot type is text instead of a
    // number.
    put(motions / "my_motion.unreadable-20270104_094036124/my_motion.quarn", R"({"_name":"Mine","_robotType":"x"})");
    put(motions / "my_motion.unreadable-20270104_094036124-1/my_motion.quarn", "{not json");
    put(motions / "waving.unreadable-20270105_080000000", "a file where a folder was");
    // Not set aside by the app: no stamp, a hidden or unusable folder name, a motion of its own.
    put(motions / "x.unreadable-yesterday/x.quarn", "{}");
    put(motions / ".unreadable-20270104_094036124/a.quarn", "{}");
    put(motions / "notes.unreadable/notes.unreadable.quarn", "{}");

    std::vector<std::vector<std::string>> listed;
    for (const auto& entry : library.SetAside())
        listed.push_back({entry.entry, entry.folder, entry.name, entry.stamp});
    // The newest stamp leads. Of the two copies with the same stamp, the one numbered -1 counts as
    // the newer.
    EXPECT_EQ(listed,
        (std::vector<std::vector<std::string>> {
            {"waving.unreadable-20270105_080000000", "waving", "", "20270105_080000000"},
            {"my_motion.unreadable-20270104_094036124-1", "my_motion", "", "20270104_094036124"},
            {"my_motion.unreadable-20270104_094036124", "my_motion", "Mine", "20270104_094036124"},
        }));
    // The two are my_motion and notes.unreadable, whose document bears its folder's name. In a
    // set-aside copy the document keeps the old folder's name, so the copy does not pass for a
    // motion.
    EXPECT_EQ(FoldersAndNames().size(), 2u) << "none is listed as a motion but the one of its own";
    EXPECT_EQ(library.SetAsidePath(listed.back()[0]), motions / listed.back()[0]);
    // my_motion exists but is no set-aside copy; the next argument ends in a valid entry and is
    // refused for being a path.
    EXPECT_THROW(library.SetAsidePath("my_motion"), std::invalid_argument);
    EXPECT_THROW(library.SetAsidePath("../my_motion.unreadable-20270104_094036124"), std::invalid_argument);
}

} // namespace
