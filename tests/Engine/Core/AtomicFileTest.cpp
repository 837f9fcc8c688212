/*
 * Checks that AtomicFile replaces files whole or leaves them untouched, and that its reads respect
 * a size limit and refuse what is not a regular file. Tests work in a TempDir and use plain
 * streams to prepare and inspect files, so the code under test does not verify itself. Failures
 * are provoked with a file size limit, unsuitable paths, FIFOs and injected open errors.
 */
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/RegularFile.h"
#include "tests/Engine/Core/FileSizeLimit.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

using engine::AtomicFile;
using testing_support::FileSizeLimit;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

void WritePlain(const fs::path& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // as soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadPlain(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Comparing these names before and after a write reveals a temp file left behind.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(AtomicFile, ReplacesContentWithExactBytesAndLeavesNoTempFile)
{
    TempDir dir;
    const auto path = dir / "doc.json";
    // Longer than the second version, so writing over it without truncation would leave a visible
    // tail.
    ASSERT_TRUE(AtomicFile::WriteAtomically(path, std::string_view("first version, longer than the next")).ok);
    // The explicit length is needed because the first byte is zero and would end a C string at
    // once.
    const std::string binary("\x00\xff\x01\n\r\x00", 6);
    const auto result = AtomicFile::WriteAtomically(path, binary);

    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadPlain(path), binary);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string> {"doc.json"});
    // A replacement that kept owner-only permissions, as mkstemp gives its files, would fail here.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(AtomicFile, WritesByteSpans)
{
    TempDir dir;
    const std::vector<std::uint8_t> bytes {0x89, 'P', 'N', 'G', 0x00};
    ASSERT_TRUE(AtomicFile::WriteAtomically(dir / "a.png", std::span(bytes)).ok);
    EXPECT_EQ(ReadPlain(dir / "a.png"), std::string("\x89PNG\x00", 5));
}

// Each case prepares a folder where writing `target` must fail.
struct WriteFailureCase {
    const char* name;
    // Returns the path to write, after creating whatever makes that write fail.
    std::function<fs::path(const TempDir&)> prepare;

    // googletest picks this up to print the case by name instead of dumping its bytes.
    friend void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }
};

class AtomicFileWriteFailure : public ::testing::TestWithParam<WriteFailureCase> { };

TEST_P(AtomicFileWriteFailure, KeepsOldContentAndRemovesTempFile)
{
    TempDir dir;
    WritePlain(dir / "old.txt", "old content");
    const auto target = GetParam().prepare(dir);
    // Taken after `prepare`, so the entries it creates are not mistaken for leftovers.
    const auto before = Entries(dir.Path());
    const std::string oldTarget = fs::is_regular_file(target) ? ReadPlain(target) : "";

    engine::IoResult result;
    {
        // The limit covers the write alone and ends with this block, before the checks run.
        FileSizeLimit limit(64);
        result = AtomicFile::WriteAtomically(target, std::string(4096, 'x'));
    }

    EXPECT_FALSE(result.ok);
    // The message must name the file that could not be written.
    EXPECT_NE(result.message.find(target.filename().string()), std::string::npos) << result.message;
    EXPECT_EQ(Entries(dir.Path()), before);
    // Applies to the halfway case; the other targets are a folder or do not exist.
    if (fs::is_regular_file(target)) {
        EXPECT_EQ(ReadPlain(target), oldTarget);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileWriteFailure,
    ::testing::Values(
        // The 64-byte limit makes the write of 4 KiB itself fail halfway.
        WriteFailureCase {"WriteFailsHalfway", [](const TempDir& d) { return d / "old.txt"; }},
        WriteFailureCase {"TargetIsAFolder",
            [](const TempDir& d) {
                fs::create_directory(d / "taken");
                return d / "taken";
            }},
        WriteFailureCase {"FolderMissing", [](const TempDir& d) { return d / "missing" / "new.txt"; }},
        WriteFailureCase {"FolderIsAFile", [](const TempDir& d) { return d / "old.txt" / "new.txt"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of `fileSize` bytes read with a limit of `maxBytes`, and whether that should succeed.
struct ReadCase {
    const char* name;
    std::size_t fileSize; // 0 with `makeFile` false: no file at all
    bool makeFile;
    std::size_t maxBytes;
    bool ok;

    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class AtomicFileRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(AtomicFileRead, ReadsWholeFilesWithinTheLimitOnly)
{
    const auto& param = GetParam();
    TempDir dir;
    const auto path = dir / "data.bin";
    std::string content;
    // The cast keeps the low eight bits, so i = 37 gives 259 - 256 = 3. As 7 is odd, the first 256
    // bytes are all different, and the 300-byte case covers all byte values, including zero and
    // line ends.
    for (std::size_t i = 0; i < param.fileSize; ++i)
        content.push_back(static_cast<char>(i * 7));
    if (param.makeFile)
        WritePlain(path, content);

    const auto result = AtomicFile::ReadFile(path, param.maxBytes);

    EXPECT_EQ(result.ok, param.ok) << result.message;
    if (param.ok) {
        EXPECT_EQ(result.bytes, content);
    } else {
        EXPECT_NE(result.message.find("data.bin"), std::string::npos) << result.message;
    }
}

// The limit is inclusive: 100 bytes pass with a limit of 100, and 101 do not. An empty file is a
// success, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileRead,
    ::testing::Values(ReadCase {"Empty", 0, true, 16, true}, ReadCase {"Binary", 300, true, 1024, true},
        ReadCase {"ExactlyAtLimit", 100, true, 100, true}, ReadCase {"OneOverLimit", 101, true, 100, false},
        ReadCase {"Missing", 0, false, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, RefusesFoldersAndHugeFilesWithoutReadingThem)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    // A sparse 8 GiB file: reading it before checking the size would exhaust memory.
    WritePlain(dir / "huge.bin", "");
    // The cast widens the shift, since 8 << 30 does not fit in a 32-bit int. The read below allows
    // 16 MiB.
    fs::resize_file(dir / "huge.bin", std::uintmax_t {8} << 30);

    EXPECT_FALSE(AtomicFile::ReadFile(dir / "folder", 1024).ok);
    const auto huge = AtomicFile::ReadFile(dir / "huge.bin", std::size_t {16} << 20);
    EXPECT_FALSE(huge.ok);
    EXPECT_TRUE(huge.bytes.empty());
}

TEST(AtomicFile, RefusesWhatIsNotARegularFileWithoutWaitingOnIt)
{
    TempDir dir;
    testing_support::Fifo::Make(dir / "pipe");
    fs::create_directory(dir / "folder");
    // A FIFO without a writer blocks a plain open; /dev/zero never ends a plain read.
    for (const fs::path& path : {dir / "pipe", fs::path("/dev/zero"), dir / "folder"}) {
        testing_support::Fifo::ExpectReturnsPromptly({dir / "pipe"}, [&] {
            const auto result = AtomicFile::ReadFile(path, 1024);
            EXPECT_FALSE(result.ok) << path;
            // These paths count as Unavailable, whereas the regular file of 101 bytes below is
            // OverLimit, so a caller can tell the two apart.
            EXPECT_EQ(result.failure, engine::ReadFailure::Unavailable) << path;
            EXPECT_NE(result.message.find(path.string()), std::string::npos) << result.message;
        });
    }
    WritePlain(dir / "big.bin", std::string(101, 'x'));
    EXPECT_EQ(AtomicFile::ReadFile(dir / "big.bin", 100).failure, engine::ReadFailure::OverLimit);
}

TEST(AtomicFile, AnInjectedOpenFaultFailsOnlyTheChosenPathsWhileItLasts)
{
    TempDir dir;
    WritePlain(dir / "locked.txt", "secret");
    WritePlain(dir / "open.txt", "plain");
    {
        // The callback returns the errno to fail the open with, or 0 to let it go ahead.
        const engine::RegularFile::ScopedOpenFault fault(
            [&](const fs::path& path) { return path.filename() == "locked.txt" ? EACCES : 0; });
        const auto locked = AtomicFile::ReadFile(dir / "locked.txt", 100);
        EXPECT_FALSE(locked.ok);
        EXPECT_EQ(locked.failure, engine::ReadFailure::Unavailable);
        EXPECT_NE(locked.message.find("Permission denied"), std::string::npos) << locked.message;
        EXPECT_EQ(AtomicFile::ReadFile(dir / "open.txt", 100).bytes, "plain");
    }
    // The fault ended with the block above, so the same file can be read again.
    EXPECT_EQ(AtomicFile::ReadFile(dir / "locked.txt", 100).bytes, "secret");
}

TEST(AtomicFile, SyncsExistingFoldersOnly)
{
    TempDir dir;
    EXPECT_TRUE(AtomicFile::SyncDirectory(dir.Path()).ok);
    const auto missing = AtomicFile::SyncDirectory(dir / "missing");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.message.empty());
}
