/*
 * Checks where DataPaths puts the data and config folders, given an explicit folder, the XDG
 * variables or only HOME. Each case points the environment into a temp root before it builds
 * DataPaths, then compares the folders and checks that they were created. Further tests cover two
 * instances side by side, a change of working folder, and lookup through a World.
 */
#include "Engine/Core/DataPaths.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

using engine::DataPaths;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets or clears one environment variable and puts the old value back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because setenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value)
        : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        Apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Apply(_old); }

private:
    // An empty optional removes the variable, which differs from setting it to an empty string; a
    // variable that was unset before is therefore unset again at the end.
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(_name, value->c_str(), 1);
        else
            ::unsetenv(_name);
    }

    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

// Paths are relative to a temp root; "relative:" marks a value used as is.
struct DataPathsCase {
    const char* name;
    std::optional<std::string> dataDir;
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgConfig;
    std::string expectedData;
    std::string expectedConfig;

    friend void PrintTo(const DataPathsCase& c, std::ostream* os) { *os << c.name; }
};

class DataPathsResolution : public ::testing::TestWithParam<DataPathsCase> {
protected:
    // Turns a case's value into what the variable will hold: no value stays none, a plain one
    // becomes an absolute path under the root, and a marked one loses its nine-character marker,
    // so "relative:rel/data" gives "rel/data".
    std::optional<std::string> UnderRoot(const std::optional<std::string>& relative) const
    {
        if (!relative || relative->starts_with("relative:"))
            return relative ? std::optional(relative->substr(9)) : std::nullopt;
        return (root / *relative).string();
    }
    TempDir root;
};

} // namespace

TEST_P(DataPathsResolution, ChoosesAndCreatesTheFolders)
{
    const auto& param = GetParam();
    // HOME points into the temp root even in the XDG cases, so a fallback to the defaults cannot
    // reach the real home folder.
    ScopedEnv home("HOME", (root / "home").string());
    ScopedEnv xdgData("XDG_DATA_HOME", UnderRoot(param.xdgData));
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", UnderRoot(param.xdgConfig));
    const DataPaths paths(param.dataDir ? std::optional<fs::path>(root / *param.dataDir) : std::nullopt);

    const auto data = paths.DataFolder();
    const auto config = paths.ConfigFolder();

    EXPECT_EQ(data, root / param.expectedData);
    EXPECT_EQ(config, root / param.expectedConfig);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_directory(config));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataPathsResolution,
    ::testing::Values(DataPathsCase {"HomeDefaults", std::nullopt, std::nullopt, std::nullopt,
                          "home/.local/share/kelo-companion", "home/.config/kelo-companion"},
        DataPathsCase {"XdgVariables", std::nullopt, "xdg-data", "xdg-config", "xdg-data/kelo-companion",
            "xdg-config/kelo-companion"},
        DataPathsCase {"RelativeXdgIgnored", std::nullopt, "relative:rel/data",
            "relative:", "home/.local/share/kelo-companion", "home/.config/kelo-companion"},
        // A given data folder also holds the config, whatever XDG says.
        DataPathsCase {"DataDirWins", "run/data", "xdg-data", "xdg-config", "run/data", "run/data/config"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataPaths, PathsWithADataDirLeaveTheDefaultsOfOthersAlone)
{
    TempDir root;
    ScopedEnv xdgData("XDG_DATA_HOME", (root / "xdg").string());
    // Both objects exist before either is asked, so a data folder kept in shared state would show
    // up in the defaults.
    const DataPaths given(root / "given");
    const DataPaths defaults;
    EXPECT_EQ(given.DataFolder(), root / "given");
    EXPECT_EQ(defaults.DataFolder(), root / "xdg" / "kelo-companion");
}

TEST(DataPaths, ARelativeDataDirStaysWhereItWasWhenTheWorkingFolderChanges)
{
    TempDir root;
    fs::create_directories(root / "first");
    fs::create_directories(root / "second");
    // The working folder belongs to the whole process, so it is put back before the check and
    // before the temp root goes.
    const fs::path before = fs::current_path();
    fs::current_path(root / "first");
    const DataPaths paths(fs::path("run"));
    fs::current_path(root / "second");
    const fs::path data = paths.DataFolder();
    fs::current_path(before);
    // Both sides are canonicalised because the current path may come back with symlinks resolved
    // while the temp root's path still contains them.
    EXPECT_EQ(fs::weakly_canonical(data), fs::weakly_canonical(root / "first" / "run"));
}

// A component reads its world's paths; a world without them fails loudly rather than fall
// back to the user's own folders.
TEST(DataPaths, AWorldGivesTheInstalledPathsAndRefusesWithoutThem)
{
    TempDir root;
    engine::World world;
    EXPECT_THROW(DataPaths::Of(world), engine::MissingObjectError);
    DataPaths paths(root / "data");
    {
        // The paths stay installed only while this connection lives; leaving the block makes the
        // lookup throw again.
        const engine::Connection installed = world.Systems().dataPaths.Install(paths);
        EXPECT_EQ(&DataPaths::Of(world), &paths);
    }
    EXPECT_THROW(DataPaths::Of(world), engine::MissingObjectError);
}
