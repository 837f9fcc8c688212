/*
 * Checks that a folder is built under a hidden name next to its target and moved into place in one
 * go. Beside makes the staging folder, the test fills it, and Publish moves it only where the
 * target is missing or an empty folder. Dropping the StagedFolder afterwards must leave nothing
 * behind, published or not. Leftovers of killed builders are cleared by the next Beside for the
 * same target, while folders in use and those of other targets stay.
 */
#include "Engine/Core/StagedFolder.h"
#include "Engine/Core/AtomicFile.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;
using engine::StagedFolder;

std::set<std::string> Entries(const fs::path& folder)
{
    // A set makes the comparison independent of the order in which the directory is listed, which
    // is unspecified.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(StagedFolder, MovesInWholeOnlyWhereNothingWouldBeReplaced)
{
    testing_support::TempDir work;
    fs::create_directories(work / "empty");
    fs::create_directories(work / "full");
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(work / "full/keep.txt", "mine"));
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(work / "file", "mine"));
    // The text in says begins with the target's name, so joining it to work gives the full
    // message, path included.
    const struct {
        const char* target;
        bool published;
        const char* says;
    } cases[] = {
        {"new/deep/folder", true, ""},
        {"empty", true, ""},
        {"full", false, "full is not empty"},
        {"file", false, "file is a file, not a folder"},
    };
    for (const auto& c : cases) {
        auto staged = StagedFolder::Beside(work / c.target);
        ASSERT_TRUE(staged.folder) << staged.message;
        // The staging folder has to share the target's parent, which lets it be moved in by a
        // rename within one directory.
        EXPECT_EQ(staged.folder->Path().parent_path(), (work / c.target).parent_path());
        EXPECT_TRUE(
            staged.folder->Path().filename().string().starts_with("." + fs::path(c.target).filename().string()));
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(staged.folder->Path() / "made.txt", "new"));
        const auto published = staged.folder->Publish();
        EXPECT_EQ(published.ok, c.published) << c.target << ": " << published.message;
        if (!c.published) {
            EXPECT_EQ(published.message, (work / c.says).string());
        }
        // Ends the staging before the checks. After a refused Publish the built folder still
        // exists under its hidden name, and this is what has to remove it.
        staged.folder.reset();
        EXPECT_EQ(fs::exists(work / c.target / "made.txt"), c.published) << c.target;
    }
    // The refused target keeps its own file and gains nothing from the staged folder.
    EXPECT_EQ(Entries(work / "full"), std::set<std::string> {"keep.txt"});
    // Nothing hidden is left beside the targets.
    EXPECT_EQ(Entries(work.Path()), (std::set<std::string> {"empty", "file", "full", "new"}));
}

TEST(StagedFolder, ADeadBuildersFolderIsRemovedByTheNextBuildAndALiveOneIsNot)
{
    testing_support::TempDir work;
    const auto target = work / "export";
    // Left by a builder that was killed: nobody holds it.
    fs::create_directories(work / ".export.building-dead01/images");
    // Another target's, and a live build of this one.
    fs::create_directories(work / ".other.building-dead02");
    // Held until the end of the test, so this build still counts as alive when the second one
    // starts.
    auto live = StagedFolder::Beside(target);
    ASSERT_TRUE(live.folder) << live.message;
    // Beside alone has cleared the leftover, together with the folder inside it; nothing was
    // published yet.
    EXPECT_FALSE(fs::exists(work / ".export.building-dead01"));

    // Two builds for the same target may be staged at once, each in a folder of its own.
    auto next = StagedFolder::Beside(target);
    ASSERT_TRUE(next.folder) << next.message;
    EXPECT_TRUE(fs::exists(live.folder->Path())) << "a live build was taken for a leftover";
    EXPECT_TRUE(fs::exists(work / ".other.building-dead02"));
}

} // namespace
