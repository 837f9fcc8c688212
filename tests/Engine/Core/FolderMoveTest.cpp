/*
 * Checks that a folder moves together with its contents, and that the move is refused, with both
 * sides left as they were, when the target already exists.
 */
#include "Engine/Core/FolderMove.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(FolderMove, MovesAWholeFolderButNeverOntoAnExistingOne)
{
    testing_support::TempDir dir;
    fs::create_directories(dir / "from/inner");
    std::ofstream(dir / "from/inner/file") << "kept";
    fs::create_directories(dir / "empty");
    // A plain rename would replace the empty folder.
    EXPECT_FALSE(engine::FolderMove::WithoutReplacing(dir / "from", dir / "empty"));
    EXPECT_TRUE(fs::exists(dir / "from/inner/file"));
    EXPECT_TRUE(fs::is_empty(dir / "empty"));

    ASSERT_TRUE(engine::FolderMove::WithoutReplacing(dir / "from", dir / "to"));
    EXPECT_FALSE(fs::exists(dir / "from"));
    EXPECT_TRUE(fs::exists(dir / "to/inner/file"));
    // A missing source is reported by the same false result as an occupied target, not by an
    // exception.
    EXPECT_FALSE(engine::FolderMove::WithoutReplacing(dir / "missing", dir / "elsewhere"));
}

} // namespace
