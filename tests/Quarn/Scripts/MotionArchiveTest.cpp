/*
 * Exports stored motions to single zip files, imports them again, and feeds the import archives
 * built by hand, some acceptable and some not. Each test starts with a library in a temporary
 * folder that holds one motion, "Pick blue", with three scenes. That makes side effects easy to
 * see: after a refused import the motions folder must list exactly that one entry. The pictures
 * are compared by their bytes, the refusals by a part of their message.
 */
#include "Quarn/Scripts/MotionArchive.h"

#include "Engine/Core/AtomicFile.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Quarn/Scripts/ZipWriter.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::MotionArchive;
using kelo::MotionExchange;
using kelo::MotionLibrary;
using testing_support::MotionSamples;
using testing_support::ZipEntry;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, which
// then fails the comparison it is used in.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under `folder` by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // Folders are walked but not recorded, so an empty folder does not show up in a comparison.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = Bytes(entry.path());
    return files;
}

// Looks at one level only but includes names starting with a dot, so a temporary file or folder
// left behind is noticed. The names are sorted because directory iteration has no defined order.
std::vector<std::string> Listed(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MotionArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library chooses the folder name and returns it; an empty one means that adding
        // failed and the tests have nothing to work with.
        stored = library.Add(*MotionSamples::Motion(3), "Pick blue").folder;
        ASSERT_FALSE(stored.empty());
    }

    // A valid document and picture of a stored motion, to build archives around.
    std::string Document() const
    {
        return Bytes(kelo::QuarnMotionFolder::DocumentPath(library.FolderOf(stored), stored));
    }
    // The picture of the sample's first scene, so that archives built from it and Document() have
    // at least one picture the document refers to.
    std::string Picture() const { return Bytes(library.FolderOf(stored) / "images" / MotionSamples::Name(0)); }

    // Declared before the library, whose folder lies inside it: members are built in this order
    // and destroyed in reverse, so the folder outlives the library.
    testing_support::TempDir dir;
    MotionLibrary library {dir / "data"};
    std::string stored;
};

TEST_F(MotionArchiveTest, AnExportedFileImportsAsTheSameMotionWithItsPicturesByteForByte)
{
    // A folder of its own, so that the listing after the export shows nothing but what the export
    // left.
    const auto file = dir / "out" / "pick.kelo";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(MotionExchange::Export(library, stored, file));
    EXPECT_TRUE(MotionArchive::IsArchive(file));
    // Built beside it under a hidden name, nothing but the file is left.
    EXPECT_EQ(Listed(file.parent_path()), std::vector<std::string> {"pick.kelo"});
    EXPECT_EQ(Listed(library.MotionsFolder()), std::vector<std::string> {stored});

    // Any unzip gives back a motion folder named after the file.
    fs::create_directories(dir / "unzipped");
    ASSERT_TRUE(MotionArchive::Unpack(file, dir / "unzipped"));
    EXPECT_TRUE(fs::is_regular_file(dir / "unzipped/pick.quarn"));

    const auto imported = MotionExchange::Import(library, file);
    ASSERT_TRUE(imported) << imported.message;
    auto original = Files(library.FolderOf(stored));
    auto copy = Files(library.FolderOf(imported.folder));
    EXPECT_EQ(copy.size(), original.size());
    // Only pictures are compared byte for byte, because the imported motion gets another name and
    // its document may differ. A picture missing from the copy reads as an empty string through
    // operator[], which fails the comparison; the equal counts above rule out extra files.
    for (const auto& [path, bytes] : original)
        if (path.starts_with("images/")) {
            EXPECT_EQ(copy[path], bytes) << path;
        }
    const auto entries = library.List();
    ASSERT_EQ(entries.size(), 2u);
    // "Pick blue" is already taken by the original, so the import is stored as "Pick blue 2".
    EXPECT_EQ(entries[1].name, "Pick blue 2");
    EXPECT_EQ(entries[1].scenes, 3);
    // The unpacked copy went with the import.
    EXPECT_EQ(Listed(library.MotionsFolder()).size(), 2u);
}

TEST_F(MotionArchiveTest, AnExistingFileIsReplacedOnlyWhenAsked)
{
    const auto file = dir / "pick.kelo";
    // Content that is no archive, so it is clear afterwards whether the file was touched: still
    // "mine" after the refusal, an archive after the replacement.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(file, "mine"));
    const auto refused = MotionExchange::Export(library, stored, file);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message, file.string() + " exists");
    EXPECT_EQ(Bytes(file), "mine");
    ASSERT_TRUE(MotionExchange::Export(library, stored, file, MotionArchive::Existing::Replace));
    EXPECT_TRUE(MotionArchive::IsArchive(file));
}

TEST_F(MotionArchiveTest, AFolderZippedWithOrWithoutItsOwnFolderImports)
{
    // The first layout wraps everything in a folder m and has entries for the folders themselves.
    // The second has the document at the top, under a name unrelated to the archive's, and no
    // folder entries.
    const std::vector<std::vector<ZipEntry>> layouts {
        {{"m/", ""}, {"m/m.quarn", Document()}, {"m/images/", ""}, {"m/images/" + MotionSamples::Name(0), Picture()}},
        {{"anything.quarn", Document()}, {"images/" + MotionSamples::Name(0), Picture()}},
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const auto file = dir / ("layout" + std::to_string(i) + ".zip");
        testing_support::WriteZip(file, layouts[i]);
        const auto imported = MotionExchange::Import(library, file);
        EXPECT_TRUE(imported) << i << ": " << imported.message;
    }
    // The stored motion and one import from each of the two layouts.
    EXPECT_EQ(library.List().size(), 3u);
}

TEST_F(MotionArchiveTest, AHostileOrBrokenArchiveIsRefusedWithItsReasonAndChangesNothing)
{
    const std::string document = Document();
    const std::string picture = Picture();
    // One byte over the limit of 16777216. The text is not JSON either, so expecting the size as
    // the reason also shows that the size is checked before the content is parsed.
    const std::string big(kelo::QuarnMotionDocument::kMaxBytes + 1, ' ');
    // Each archive departs from a valid one in a single respect and otherwise uses the real
    // document and picture, so that the refusal can be traced to that one point.
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        // A part of the message that must appear, as the full text also names files. For the
        // control character it shows that the escape byte is replaced by "?" before the name is
        // printed.
        std::string reason;
    } cases[] = {
        {"climbs out", {{"m/m.quarn", document}, {"m/images/../../x.png", picture}},
            "climbs out of the motion's folder"},
        {"absolute", {{"/tmp/m.quarn", document}}, "has an absolute path"},
        {"backslash", {{"m\\..\\m.quarn", document}}, "has a backslash"},
        {"link", {{"m/m.quarn", document}, {"m/images/p.png", "/etc/passwd", S_IFLNK | 0777}},
            "\"m/images/p.png\" is a link"},
        {"fifo", {{"m/m.quarn", document}, {"m/images/p.png", "", S_IFIFO | 0644}},
            "is a device or another special file"},
        {"device", {{"m/m.quarn", document}, {"m/images/p.png", "", S_IFCHR | 0644}},
            "is a device or another special file"},
        {"nested picture", {{"m/m.quarn", document}, {"m/images/sub/p.png", picture}},
            "is not part of a motion folder"},
        {"stray file", {{"m/m.quarn", document}, {"m/run.sh", "#!/bin/sh"}}, "is not part of a motion folder"},
        {"hidden picture", {{"m/m.quarn", document}, {"m/images/.p.png", picture}}, "is not part of a motion folder"},
        {"no document", {{"m/images/p.png", picture}}, "holds 0 motion documents"},
        {"two documents", {{"m/a.quarn", document}, {"m/b.quarn", document}}, "holds 2 motion documents"},
        {"too big", {{"m/m.quarn", big}}, "more than the 16777216 a motion document may have"},
        {"control character", {{"m/m.quarn", document}, {"m/images/\x1b[2J.png", picture}}, "\"m/images/?[2J.png\""},
        {"not a motion", {{"m/m.quarn", "not json"}}, "hostile.kelo/m.quarn: not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is used in each case, and the last case expects it in its message:
        // hostile.kelo/m.quarn.
        const auto file = dir / "hostile.kelo";
        testing_support::WriteZip(file, c.entries);
        const auto imported = MotionExchange::Import(library, file);
        ASSERT_FALSE(imported);
        // The reason is checked as well as the refusal, since an archive turned down on other
        // grounds would leave the rule in question untested.
        EXPECT_NE(imported.message.find(c.reason), std::string::npos) << imported.message;
        // Nothing lands, not even the folder it was unpacked into.
        EXPECT_EQ(Listed(library.MotionsFolder()), std::vector<std::string> {stored});
        EXPECT_FALSE(fs::exists(dir / "x.png"));
    }
}

TEST_F(MotionArchiveTest, ArchivesNoZipToolWritesAreRefusedToo)
{
    const auto file = dir / "crafted.kelo";
    // Two entries of one name: which one would an unzip keep? The zip library refuses it.
    testing_support::WriteZip(
        file, {{"m/m.quarn", Document()}, {"m/images/p.png", Picture()}, {"m/images/q.png", Picture()}});
    // Both names are 14 characters long, so swapping the bytes leaves the offsets and lengths in
    // the zip valid; the repeated name is all that is wrong with it.
    testing_support::ReplaceBytes(file, "m/images/q.png", "m/images/p.png");
    const auto twice = MotionExchange::Import(library, file);
    ASSERT_FALSE(twice);
    EXPECT_NE(twice.message.find("not a motion file"), std::string::npos) << twice.message;

    // The central directory claims the stored picture has 10 bytes; the data holds them all.
    testing_support::WriteZip(file, {{"m/m.quarn", Document()}, {"m/images/p.png", Picture(), 0, true}});
    // Only the size in the central directory changes, so it now disagrees with the picture data
    // that follows its own header.
    testing_support::SetCentralSize(file, "m/images/p.png", 10);
    EXPECT_FALSE(MotionExchange::Import(library, file));
    // Looked at after both refusals, so it covers them together: neither archive may leave a
    // motion or an unpacking folder.
    EXPECT_EQ(Listed(library.MotionsFolder()), std::vector<std::string> {stored});

    // Starts with the four bytes of a zip entry header, but no entry or directory follows. A file
    // that looks like a zip only at its beginning must get the ordinary refusal.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(dir / "garbage.kelo", std::string("PK\x03\x04", 4) + "garbage"));
    const auto garbage = MotionExchange::Import(library, dir / "garbage.kelo");
    ASSERT_FALSE(garbage);
    EXPECT_NE(garbage.message.find("not a motion file"), std::string::npos) << garbage.message;
}

} // namespace
