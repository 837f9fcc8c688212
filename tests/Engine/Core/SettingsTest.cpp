/*
 * Checks the store of string and int settings and the JSON file behind it. Each test works on
 * settings.json in its own temporary folder, and most reopen the file with a second Settings or
 * parse it directly, to tell what was saved from what is only in memory. The rest covers files
 * that cannot be read or written: the store must go on answering from memory or with defaults, log
 * what happened and leave the existing file as it was until a write succeeds.
 */
#include "Engine/Core/Settings.h"
#include "Engine/Core/DataPaths.h"
#include "tests/Engine/Core/FileSizeLimit.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/LogGuard.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

using engine::Settings;
namespace fs = std::filesystem;

namespace {

std::string ReadPlain(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t EntryCount(const fs::path& folder)
{
    // Counts direct entries only, hidden ones included, which is how a forgotten temporary file
    // shows up.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SettingsTest : public ::testing::Test {
protected:
    nlohmann::json StoredJson() const { return nlohmann::json::parse(ReadPlain(path)); }

    testing_support::LogGuard log;
    testing_support::TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // declaration.
    fs::path path = dir / "settings.json";
};

} // namespace

TEST_F(SettingsTest, ValuesSurviveIntoANewInstance)
{
    {
        Settings settings(path);
        settings.SetString("Last Connected Device", "KELO:AB12");
        settings.SetInt("HighScore", 42);
        settings.SetInt("HighScore", 43);
        settings.SetInt("Lowest", INT_MIN);
        settings.SetString("Scratch", "gone soon");
        settings.DeleteKey("Scratch");
    }
    // The first store is already destroyed, so these values can only come from the file.
    Settings reopened(path);

    EXPECT_EQ(reopened.GetString("Last Connected Device"), "KELO:AB12");
    EXPECT_EQ(reopened.GetInt("HighScore"), 43);
    // Passing 1 as the default tells a stored INT_MIN from a missing value.
    EXPECT_EQ(reopened.GetInt("Lowest", 1), INT_MIN);
    EXPECT_FALSE(reopened.HasKey("Scratch"));
    EXPECT_EQ(reopened.GetString("Scratch", "default"), "default");
    // Comparing the whole object also shows that the deleted key left no trace and that the second
    // HighScore replaced the first.
    EXPECT_EQ(StoredJson(),
        (nlohmann::json {{"Last Connected Device", "KELO:AB12"}, {"HighScore", 43}, {"Lowest", INT_MIN}}));
}

TEST_F(SettingsTest, ReadingTheOtherTypeGivesTheDefault)
{
    Settings settings(path);
    settings.SetString("Name", "5");
    settings.SetInt("Score", 7);

    // The string "5" is not converted to a number; a value of the other type counts as absent for
    // the getter, although HasKey still finds it.
    EXPECT_EQ(settings.GetInt("Name", -1), -1);
    EXPECT_EQ(settings.GetString("Score", "none"), "none");
    EXPECT_TRUE(settings.HasKey("Name"));

    // Setting the other type replaces the value and its type.
    settings.SetInt("Name", 3);
    EXPECT_EQ(settings.GetInt("Name"), 3);
    EXPECT_EQ(settings.GetString("Name", "d"), "d");
}

TEST_F(SettingsTest, SavesStringsThatAreNotValidUtf8)
{
    Settings settings(path);
    // The length of 7 covers the five characters of "KELO:" and two bytes that can never occur in
    // UTF-8.
    EXPECT_NO_THROW(settings.SetString("Device", std::string("KELO:\xff\xfe", 7)));
    // Only the prefix is checked, which leaves open what the invalid bytes turn into.
    EXPECT_TRUE(Settings(path).GetString("Device").starts_with("KELO:"));
}

// A file's content, the entries that must survive reading it, and the start of the warning it must
// cause.
struct CorruptCase {
    const char* name;
    std::string content;
    std::map<std::string, nlohmann::json> kept;
    std::string warning; // FILE stands for the settings file's path

    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsCorruptFile : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> { };

TEST_P(SettingsCorruptFile, GivesDefaultsKeepsTheFileUntilTheNextWrite)
{
    const auto& param = GetParam();
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before Settings reads it.
    std::ofstream(path, std::ios::binary) << param.content;

    Settings settings(path);

    auto warning = param.warning;
    // Each case's warning must contain FILE; without it find gives npos and replace throws.
    warning.replace(warning.find("FILE"), 4, path.string());
    const auto lines = log.Lines();
    // Comparing only the start lets a case leave out the end of a parser message.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(warning); }))
        << warning;
    // Opening a damaged file must not rewrite it, so the user can still rescue its content.
    EXPECT_EQ(ReadPlain(path), param.content);
    // The truncated file contains HighScore 12 as well, yet -5 is expected there: a file that does
    // not parse as a whole yields nothing.
    EXPECT_EQ(settings.GetInt("HighScore", -5), param.kept.contains("HighScore") ? 12 : -5);
    EXPECT_FALSE(settings.HasKey("Ratio"));

    settings.SetInt("After", 1);
    // Made from a map, an empty set of entries becomes an empty JSON object, to which the new key
    // is then added.
    auto expected = nlohmann::json(param.kept);
    expected["After"] = 1;
    EXPECT_EQ(StoredJson(), expected);
}

// In the truncated case the second line holds four characters, so the error is reported at column
// 5, just past the end. Huge is dropped because 3000000000 is above the largest 32-bit int,
// 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsCorruptFile,
    ::testing::Values(CorruptCase {"Garbage", std::string("\x00\xffnot json", 11), {},
                          "settings: FILE: not JSON at line 1, column 1: a NUL byte; using defaults"},
        CorruptCase {"Truncated", "{\"HighScore\": 12,\n \"Na", {},
            "settings: FILE: not JSON at line 2, column 5: syntax error while parsing object key"},
        CorruptCase {
            "NotAnObject", "[12, 13]", {}, "settings: FILE: valid JSON but not an object (array); using defaults"},
        CorruptCase {"NotAnObjectButAString", "\"HighScore\"", {},
            "settings: FILE: valid JSON but not an object (string); using defaults"},
        CorruptCase {"Empty", "", {}, "settings: FILE: not JSON at line 1, column 1: syntax error"},
        // Entries of unsupported types are dropped, the rest is kept.
        CorruptCase {"WrongValueTypes",
            R"({"HighScore": 12, "Ratio": 1.5, "List": [1], "Huge": 3000000000, "Name": "x"})",
            {{"HighScore", 12}, {"Name", "x"}}, "settings: ignoring \"Ratio\" in FILE: not a string or int"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndTheNewValueInMemory)
{
    Settings settings(path);
    settings.SetInt("HighScore", 3);
    const auto before = ReadPlain(path);
    // Announced before the write that fails, because the error is logged during SetString.
    log.ExpectErrorPrefix("settings: cannot save: ");
    {
        // The limit leaves room for the old content plus 8 bytes, so a file with the 500 new
        // characters cannot be completed. It is lifted at the end of the block.
        testing_support::FileSizeLimit limit(before.size() + 8);
        settings.SetString("Last Connected Device", std::string(500, 'k'));
    }

    EXPECT_EQ(ReadPlain(path), before);
    EXPECT_EQ(EntryCount(dir.Path()), 1u) << "temp file left behind";
    EXPECT_EQ(settings.GetString("Last Connected Device"), std::string(500, 'k'));
    // A new instance reads the disk, where the old value must still be intact.
    EXPECT_EQ(Settings(path).GetInt("HighScore"), 3);

    // The next write that succeeds stores everything.
    settings.SetInt("HighScore", 4);
    EXPECT_EQ(Settings(path).GetString("Last Connected Device"), std::string(500, 'k'));
}

TEST_F(SettingsTest, AFileThatIsAFolderIsLeftAloneAndTheStoreStillAnswers)
{
    fs::create_directory(path);
    log.ExpectErrorPrefix("settings: cannot save: ");
    Settings settings(path);
    settings.SetInt("HighScore", 9);

    EXPECT_TRUE(fs::is_directory(path));
    // The one entry is the folder standing at the settings path itself.
    EXPECT_EQ(EntryCount(dir.Path()), 1u) << "temp file left behind";
    EXPECT_EQ(settings.GetInt("HighScore"), 9);
    EXPECT_TRUE(log.Contains("settings: cannot read " + path.string() + ": not a regular file; using defaults"));
}

TEST_F(SettingsTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaitingForAWriter)
{
    testing_support::Fifo::Make(path);
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here; a store that simply opened the path would hang.
    testing_support::Fifo::ExpectReturnsPromptly({path}, [&] {
        const Settings settings(path);
        EXPECT_EQ(settings.GetInt("HighScore", 4), 4);
    });
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_TRUE(log.Contains("settings: cannot read " + path.string() + ": not a regular file; using defaults"));
}

TEST_F(SettingsTest, TheAppStoreLivesInTheConfigFolder)
{
    const auto file = Settings::AppStoreFile(engine::DataPaths(dir / "data"));

    EXPECT_EQ(file, dir / "data" / "config" / "settings.json");
    // The test does not create the config folder itself, yet the value must be readable through
    // the path spelled out below.
    Settings(file).SetInt("HighScore", 5);
    EXPECT_EQ(Settings(dir / "data" / "config" / "settings.json").GetInt("HighScore"), 5);
}
