// Import, export and duplicate copy a motion's files as they are, and refuse links.
#include "Quarn/Scripts/MotionCopy.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/RegularFile.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::MotionCopy;
using kelo::MotionExchange;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

std::string Bytes(const fs::path& path)
{
    return engine::AtomicFile::ReadFile(path, std::size_t {1} << 26).bytes;
}

// Every path below a folder, with the content of its files.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    // Keys are relative to the root, so trees at two places compare equal when they hold the same
    // things. With the error code a root that cannot be opened gives an empty map instead of an
    // exception.
    std::map<std::string, std::string> tree;
    std::error_code error;
    // The link check comes first because is_regular_file follows links: a link to a file would
    // otherwise be recorded with its target's bytes. Folders are recorded too, so even an empty
    // one left behind shows up as a difference.
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
        tree[fs::relative(entry.path(), root).string()] = fs::is_symlink(entry.symlink_status()) ? "->"
            : entry.is_regular_file()                                                            ? Bytes(entry.path())
                                                                                                 : "/";
    return tree;
}

// Names come back in scene order from the first timeline, so index 0 is the first scene. The
// images path is left empty since just the names in the document matter here. A read that fails
// marks the test failed and gives an empty list; EXPECT is used because ASSERT cannot return from
// a function with a result.
std::vector<std::string> PictureNames(const fs::path& document)
{
    std::vector<std::string> names;
    const auto read = MotionCopy::Read(document, {});
    EXPECT_TRUE(read.ok) << read.message;
    if (read.ok)
        for (const auto& scene : read.motion->EventTimelineList().front()->SceneList())
            names.push_back(scene->ImageFilename);
    return names;
}

// Each test starts from a damaged motion folder outside the library and a library that already
// holds one motion, "Mine". Tests act on these and then compare bytes with the source, or the
// library's tree with the snapshot in before.
class MotionCopyTest : public ::testing::Test {
protected:
    // A motion folder of five scenes whose pictures the app could not all show: the first
    // decodes, the second is not a PNG, the third is wider than a picture may be, the fourth is
    // missing and the fifth names a file outside the folder.
    void SetUp() override
    {
        // Write has to run on the sound motion first; the pictures are spoiled on disk afterwards,
        // so the document goes on naming them as if nothing had happened.
        auto motion = MotionSamples::Motion(5);
        motion->SetName("Shared");
        motion->FindTimeline(0)->GetSceneInfo(4)->ImageFilename = "../outside.png";
        ASSERT_TRUE(QuarnMotionFolder::Write(source, "shared", *motion));
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(Picture(1), "a text file saved as a picture"));
        // This one is a proper PNG, 4097 wide and a single row high, so it is its width and not
        // its encoding that sets it apart from the second picture.
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(Picture(2), MotionSamples::Picture(2, 4097, 1)->EncodeToPNG()));
        fs::remove(Picture(3));
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(dir / "outside.png", "not part of the motion"));
        ASSERT_TRUE(library.Add(*MotionSamples::Motion(1, 9), "Mine"));
        // Taken last, so that "Mine" is part of the snapshot and a test also notices when a failed
        // copy harms a motion that was there before.
        before = Tree(library.MotionsFolder());
    }

    // Scenes count from 0 here, while the copy's reports count from 1: Picture(3) is the file
    // reported missing at scene 4.
    fs::path Picture(int scene) const { return source / "images" / MotionSamples::Name(scene); }

    // The library as SetUp left it: nothing added, nothing half-made.
    void ExpectLibraryUnchanged() const { EXPECT_EQ(Tree(library.MotionsFolder()), before); }

    void ExpectPicturesCopiedFrom(const fs::path& images) const
    {
        for (int scene = 0; scene < 3; ++scene)
            EXPECT_EQ(Bytes(images / MotionSamples::Name(scene)), Bytes(Picture(scene))) << "scene " << scene;
        EXPECT_EQ(std::distance(fs::directory_iterator(images), fs::directory_iterator()), 3);
    }

    // dir must stay declared first: members are initialised in this order, and source and library
    // are built from its path.
    testing_support::TempDir dir;
    fs::path source = dir / "shared";
    MotionLibrary library {dir / "data"};
    std::map<std::string, std::string> before;
};

// The duplicate and the export are both made from the imported motion, yet are compared with the
// first source, so a change made by the import would show in them as well.
TEST_F(MotionCopyTest, ImportExportAndDuplicateCopyEveryPictureFileByteForByte)
{
    const auto imported = MotionExchange::Import(library, source);
    // Missing pictures do not fail an import: it succeeds and lists them in missing.
    ASSERT_TRUE(imported) << imported.message;
    const auto folder = library.FolderOf(imported.folder);
    ExpectPicturesCopiedFrom(folder / "images");
    // The names of the two missing pictures are kept in the copied document too, so the lists of
    // five names match in full.
    EXPECT_EQ(PictureNames(folder / (imported.folder + ".quarn")), PictureNames(source / "shared.quarn"));
    // Only what the source lacks is reported, by name, at the first scene that names it.
    ASSERT_EQ(imported.missing.size(), 2u);
    EXPECT_EQ(imported.missing[0].name, MotionSamples::Name(3));
    EXPECT_EQ(imported.missing[0].timeline, 0);
    EXPECT_EQ(imported.missing[0].scene, 4);
    EXPECT_EQ(imported.missing[1].name, "../outside.png");
    EXPECT_EQ(imported.missing[1].scene, 5);
    EXPECT_EQ(MotionCopy::MissingText(imported.missing),
        "2 pictures are missing: " + MotionSamples::Name(3) + ", ../outside.png");
    // Taken from the imported motion's own folder, "../outside.png" would lead to this path, so a
    // copy that followed the name would leave a file here.
    EXPECT_FALSE(fs::exists(library.MotionsFolder() / "outside.png"));

    const auto duplicate = library.Duplicate(imported.folder);
    ASSERT_TRUE(duplicate) << duplicate.message;
    ExpectPicturesCopiedFrom(library.FolderOf(duplicate.folder) / "images");
    EXPECT_EQ(duplicate.missing.size(), 2u);

    const auto exported = MotionExchange::Export(library, imported.folder, dir / "out");
    ASSERT_TRUE(exported) << exported.message;
    ExpectPicturesCopiedFrom(dir / "out/images");
    EXPECT_EQ(PictureNames(dir / "out/out.quarn"), PictureNames(source / "shared.quarn"));
    EXPECT_EQ(exported.missing.size(), 2u);
}

TEST_F(MotionCopyTest, LinksInAFolderGivenToUsAreRefusedByName)
{
    // The targets in this folder belong to a complete motion, so a refusal cannot be put down to a
    // link that leads to something unreadable.
    const auto elsewhere = dir / "elsewhere";
    ASSERT_TRUE(QuarnMotionFolder::Write(elsewhere, "elsewhere", *MotionSamples::Motion(2)));
    const struct {
        std::string what;
        fs::path link;
        fs::path target;
    } cases[] = {
        {"a picture linked to a file elsewhere", Picture(0), elsewhere / "images" / MotionSamples::Name(1)},
        {"a picture linked to a system file", Picture(0), "/etc/passwd"},
        {"a missing picture's name linked", Picture(3), elsewhere / "images" / MotionSamples::Name(0)},
        {"the pictures folder linked to one elsewhere", source / "images", elsewhere / "images"},
        {"the document linked to one elsewhere", source / "shared.quarn", elsewhere / "elsewhere.quarn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto aside = dir / "aside";
        std::error_code error;
        // The error code is needed for the missing picture, which has no file to move; the
        // throwing form would end the test there.
        fs::rename(c.link, aside, error);
        fs::create_symlink(c.target, c.link);
        const auto imported = MotionExchange::Import(library, source);
        EXPECT_FALSE(imported);
        // The message has to give the path of the link itself, not that of its target.
        EXPECT_NE(imported.message.find(c.link.string() + " is a link, and links are refused"), std::string::npos)
            << imported.message;
        ExpectLibraryUnchanged();
        // remove takes away the link and leaves its target alone. Whatever was moved aside then
        // goes back, which also frees the name aside for the next case.
        fs::remove(c.link);
        if (fs::exists(aside))
            fs::rename(aside, c.link);
    }
    // Shows that each case was undone, and that the links alone were the reason for the refusals.
    ASSERT_TRUE(MotionExchange::Import(library, source)) << "the folder as it was imports";
}

TEST_F(MotionCopyTest, APictureThatCannotBeCopiedFailsTheWholeCopyAndLeavesNothing)
{
    const auto broken = Picture(2);
    {
        // Opening the third picture fails with EIO, and 0 lets other paths through. The fault ends
        // with this block, so the import after it can succeed from the same source.
        const engine::RegularFile::ScopedOpenFault unreadable(
            [&](const fs::path& path) { return path == broken ? EIO : 0; });
        const auto imported = MotionExchange::Import(library, source);
        EXPECT_FALSE(imported);
        EXPECT_NE(imported.message.find(broken.string()), std::string::npos) << imported.message;
        ExpectLibraryUnchanged();
    }
    const auto folder = MotionExchange::Import(library, source).folder;
    ASSERT_FALSE(folder.empty());
    // The library now holds the imported motion as well, so the snapshot is taken again; the check
    // at the end would otherwise compare with the state before that import.
    before = Tree(library.MotionsFolder());
    // Matched by file name alone, since the two exports and the duplicate write this picture into
    // different folders. The fault lasts to the end of the test and covers all three.
    const engine::AtomicFile::ScopedWriteFault full(
        [](const fs::path& path) { return path.filename() == MotionSamples::Name(2) ? ENOSPC : 0; });
    // The folder it made goes; an empty folder of the user's stays empty.
    EXPECT_FALSE(MotionExchange::Export(library, folder, dir / "new/out"));
    EXPECT_FALSE(fs::exists(dir / "new/out"));
    fs::create_directories(dir / "empty");
    const auto exported = MotionExchange::Export(library, folder, dir / "empty");
    EXPECT_FALSE(exported);
    EXPECT_NE(exported.message.find("No space left on device"), std::string::npos) << exported.message;
    EXPECT_TRUE(fs::is_empty(dir / "empty"));
    EXPECT_FALSE(library.Duplicate(folder));
    ExpectLibraryUnchanged();
}

TEST_F(MotionCopyTest, AnExportIntoTheDataFolderMotionsIsRefusedBeforeAnythingIsWritten)
{
    const auto motions = library.MotionsFolder();
    // The last two destinations below reach the motions indirectly: one through this link, the
    // other by going up with ".." from a folder that does not exist. The refusal therefore cannot
    // rest on comparing the path as typed.
    fs::create_symlink(motions / "Mine", dir / "into-mine");
    const fs::path refused[] = {
        motions / "Mine/backup",
        motions / "Mine/images/sub",
        motions / "Fresh",
        motions.parent_path() / "trash/x",
        motions.parent_path(),
        motions / "Mine/mine.kelo",
        dir / "into-mine/backup",
        dir / "elsewhere/../data/save/quarn/y",
    };
    // The whole data folder is recorded, not just the motions, because some of the refused
    // destinations lie beside them, such as the trash.
    const auto data = Tree(dir / "data");
    for (const auto& destination : refused) {
        const auto exported = MotionExchange::Export(library, "Mine", destination);
        EXPECT_FALSE(exported) << destination;
        EXPECT_NE(exported.message.find("is inside the data folder's motions"), std::string::npos) << exported.message;
    }
    EXPECT_EQ(Tree(dir / "data"), data);
    // The rest of the data folder is the user's like any other place.
    EXPECT_TRUE(MotionExchange::Export(library, "Mine", dir / "data/exports/mine"));
    EXPECT_TRUE(MotionExchange::Export(library, "Mine", dir / "savings"));
}

TEST_F(MotionCopyTest, ACopyIntoAFolderOfTheUsersReplacesNoneOfItsFiles)
{
    const auto folder = MotionExchange::Import(library, source).folder;
    ASSERT_FALSE(folder.empty());
    const auto mine = dir / "mine";
    fs::create_directories(mine / "images");
    // The user's file takes the name of the motion's first picture, which forces a clash for that
    // one scene.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(mine / "images" / MotionSamples::Name(0), "my own picture"));
    const auto copied = MotionExchange::CopyInto(library, folder, mine);
    ASSERT_TRUE(copied) << copied.message;
    EXPECT_EQ(Bytes(mine / "images" / MotionSamples::Name(0)), "my own picture");
    const auto names = PictureNames(mine / "mine.quarn");
    // Five names must be there before they are indexed. The first picture gets a new name, and the
    // document has to follow it to the right bytes; the second has no clash and keeps its name.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_NE(names[0], MotionSamples::Name(0));
    EXPECT_EQ(Bytes(mine / "images" / names[0]), Bytes(Picture(0)));
    EXPECT_EQ(names[1], MotionSamples::Name(1));
}

TEST_F(MotionCopyTest, AReplacedMotionSwapsWholeWithItsCopy)
{
    const auto read = MotionCopy::Read(source / "shared.quarn", source / "images");
    ASSERT_TRUE(read.ok) << read.message;
    // A name with a control character is refused. The same read is used again in the next call,
    // which still finds "Mine" to replace.
    EXPECT_FALSE(library.ReplaceWithCopy("Mine", read, "Mine\x1b"));
    const auto replaced = library.ReplaceWithCopy("Mine", read, "Shared");
    ASSERT_TRUE(replaced) << replaced.message;
    // The folder keeps its name while the motion in it is now called "Shared", so the two need not
    // agree after a replacement.
    EXPECT_EQ(replaced.folder, "Mine");
    ExpectPicturesCopiedFrom(library.FolderOf("Mine") / "images");
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(library.MotionsFolder()))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string> {"Mine"})) << "the old folder went with the building folder";
    EXPECT_EQ(library.List().front().name, "Shared");
    // "Mine" was added with one scene, so five scenes show that the content was replaced and not
    // just the name.
    EXPECT_EQ(library.List().front().scenes, 5);
}

} // namespace
