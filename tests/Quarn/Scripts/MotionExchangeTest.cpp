/*
 * Checks how motions pass between the library and folders outside it: a typed path is made
 * absolute, a folder is searched for its one document, and the motion is then imported or
 * exported. Refusals are checked as closely as successes, often by their exact message, since that
 * text has to tell the user which path was wrong and why. Copies set aside as unreadable take a
 * separate way out that carries their bytes without needing to parse them. The tests that touch
 * files each build their own temporary folder and share no state.
 */
#include "Quarn/Scripts/MotionExchange.h"

#include "Engine/Core/AtomicFile.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;
using kelo::MotionExchange;
using testing_support::MotionSamples;

TEST(MotionExchange, ATypedFolderIsAbsoluteAndATildeAtItsStartIsTheHomeFolder)
{
    // This has to come before the path is built, because constructing a path from a null pointer
    // is undefined.
    if (std::getenv("HOME") == nullptr)
        GTEST_SKIP() << "no home folder to stand for";
    const fs::path home = std::getenv("HOME");
    // The folder is worked out from the text: a trailing slash is dropped and "/srv/a/../b"
    // becomes "/srv/b". A tilde counts only when it stands alone or before a slash, so "~other/x"
    // is an ordinary relative path below the current folder.
    const struct {
        std::string typed;
        fs::path folder;
    } cases[] = {
        {"~", home},
        {"~/motions/", home / "motions"},
        {"/srv/a/../b", "/srv/b"},
        {"~other/x", fs::current_path() / "~other/x"},
        {"shared", fs::current_path() / "shared"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MotionExchange::TypedFolder(c.typed), c.folder) << c.typed;
}

TEST(MotionExchange, WhatIsNoDocumentIsNamedForWhatItIs)
{
    testing_support::TempDir work;
    testing_support::Fifo::Make(work / "pipe");
    std::filesystem::create_directories(work / "linked");
    // A folder's document carries the folder's name, so these are set up as linked/linked.quarn
    // and so on. For a link the message tells what it leads to: a FIFO here, nothing in the
    // dangling case.
    std::filesystem::create_symlink(work / "pipe", work / "linked/linked.quarn");
    std::filesystem::create_directories(work / "piped");
    testing_support::Fifo::Make(work / "piped/piped.quarn");
    std::filesystem::create_directories(work / "dangling");
    std::filesystem::create_symlink(work / "gone", work / "dangling/dangling.quarn");
    std::filesystem::create_directories(work / "empty");
    const struct {
        const char* path;
        std::string says;
    } cases[] = {
        {"pipe", "pipe is a FIFO, not a motion folder or document"},
        {"linked", "linked/linked.quarn is a link to a FIFO, not a document"},
        {"piped", "piped/piped.quarn is a FIFO, not a document"},
        {"dangling", "dangling/dangling.quarn is a link to nothing, not a document"},
        {"absent", "absent: no such motion folder or document"},
        {"empty", "empty: holds 0 .quarn documents, not exactly one"},
    };
    // Opening a FIFO to read normally blocks until a writer appears, so Locate must learn what a
    // path is before it opens it. The wrapper turns such a wait into a failure for the two pipes.
    testing_support::Fifo::ExpectReturnsPromptly({work / "pipe", work / "piped/piped.quarn"}, [&] {
        for (const auto& c : cases) {
            const auto located = kelo::MotionExchange::Locate(work / c.path);
            EXPECT_FALSE(located.ok) << c.path;
            // Joining with an empty name leaves a separator at the end, so the expected texts can
            // start with the path relative to the temporary folder.
            EXPECT_EQ(located.message, (work / "").string() + c.says);
        }
    });
}

TEST(MotionExchange, ImportTakesOneDocumentPerFolderAndExportOnlyANewOrEmptyFolder)
{
    testing_support::TempDir dir;
    kelo::MotionLibrary library(dir / "data");
    const auto folder = library.Add(*MotionSamples::Motion(2), "Arm").folder;
    ASSERT_FALSE(folder.empty());

    // The folder "two" serves twice: with two documents it is ambiguous as a source, and because
    // it is not empty it is refused as a destination.
    fs::create_directories(dir / "two");
    for (const char* name : {"a.quarn", "b.quarn"})
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(dir / "two" / name, "{}"));
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(dir / "file", "x"));
    for (const char* source : {"two", "missing", "file"})
        EXPECT_FALSE(MotionExchange::Import(library, dir / source)) << source;
    for (const char* destination : {"two", "file"})
        EXPECT_FALSE(MotionExchange::Export(library, folder, dir / destination)) << destination;

    ASSERT_TRUE(MotionExchange::Export(library, folder, dir / "out"));
    // The exported folder's own name names its document; imported back, the motion is another.
    EXPECT_TRUE(fs::is_regular_file(dir / "out/out.quarn"));
    // The first motion is still in the library, so the import must find another folder name and
    // the list grows to two.
    const auto imported = MotionExchange::Import(library, dir / "out");
    ASSERT_TRUE(imported) << imported.message;
    EXPECT_EQ(library.List().size(), 2u);
    EXPECT_NE(imported.folder, folder);
}

// A valid document whose only timeline is not 0: the app could only set it aside.
TEST(MotionExchange, ImportRefusesAMotionTheAppCannotOpen)
{
    testing_support::TempDir dir;
    kelo::MotionLibrary library(dir / "data");
    // Writing this motion succeeds, so the refusal comes from the import's own check for timeline
    // 0, and the library must stay empty.
    kelo::MotionInfo other("Other", 1);
    other.CreateTimeline(1)->AddSceneInfo(MotionSamples::Scene(1));
    ASSERT_TRUE(kelo::QuarnMotionFolder::Write(dir / "other", "other", other));

    const auto imported = MotionExchange::Import(library, dir / "other");
    EXPECT_FALSE(imported);
    EXPECT_NE(imported.message.find("other.quarn: the app cannot open it: it has no timeline 0"), std::string::npos)
        << imported.message;
    EXPECT_TRUE(library.List().empty());
}

} // namespace

namespace {

TEST(MotionExchange, ASetAsideCopyIsExportedByteForByteAsItIsAndALinkInItExportsNothing)
{
    testing_support::TempDir dir;
    kelo::MotionLibrary library(dir / "data");
    const auto put = [&](const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(path, bytes));
    };
    // The folder's name has a suffix, but the document inside keeps the plain name
    // my_motion.quarn, and the export leaves it so instead of naming it after the destination.
    const std::string folder = "my_motion.unreadable-20270104_094036124";
    const auto aside = library.MotionsFolder() / folder;
    // Neither the document nor the picture can be parsed, so only a plain copy can bring them
    // through. The length 6 is given because of the zero byte, at which the string would otherwise
    // end after 4.
    const std::string document = "{not json\n", picture = std::string("\x89PNG\0\xff", 6) + "cut short";
    put(aside / "my_motion.quarn", document);
    put(aside / "images/a.png", picture);
    // What was set aside can also be a single file. Its export puts that file under its full name
    // into the destination, which may be an empty folder that already exists.
    const std::string file = "waving.unreadable-20270105_080000000";
    put(library.MotionsFolder() / file, "a file where a folder was");
    fs::create_directories(dir / "empty");
    put(dir / "full/x", "x");

    ASSERT_TRUE(MotionExchange::ExportSetAside(library, folder, dir / "out"));
    EXPECT_EQ(engine::AtomicFile::ReadFile(dir / "out/my_motion.quarn", 1 << 20).bytes, document);
    EXPECT_EQ(engine::AtomicFile::ReadFile(dir / "out/images/a.png", 1 << 20).bytes, picture);
    ASSERT_TRUE(MotionExchange::ExportSetAside(library, file, dir / "empty"));
    EXPECT_EQ(engine::AtomicFile::ReadFile(dir / "empty" / file, 1 << 20).bytes, "a file where a folder was");
    EXPECT_EQ(MotionExchange::ExportSetAside(library, folder, dir / "full").message,
        (dir / "full").string() + " is not empty");
    EXPECT_TRUE(fs::exists(aside / "my_motion.quarn")) << "the copy stays where it is";

    // The same copy was exported above without trouble, so the new link is the one cause of the
    // refusal. No destination folder may remain, though the other files could have been copied.
    fs::create_symlink("/etc/hostname", aside / "images/b.png");
    const auto refused = MotionExchange::ExportSetAside(library, folder, dir / "linked");
    EXPECT_EQ(refused.message, (aside / "images/b.png").string() + " is a link, and links are refused");
    EXPECT_FALSE(fs::exists(dir / "linked"));
}

} // namespace
