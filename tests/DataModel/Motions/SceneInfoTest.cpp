/*
 * Checks how a recorded scene names, copies, saves and reloads its picture. The first tests cover
 * file names and which changes make a picture count as unwritten; the SceneInfoLoadImage fixture
 * then places good, damaged and oversized files in a temporary folder and loads scenes from them.
 * A load ends in a PictureState instead of an error, and decoding is put off until the pixels are
 * needed, so a damaged file can look present at first.
 */
#include "DataModel/Motions/SceneInfo.h"
#include "DataModel/Motions/PictureFileName.h"
#include "Engine/Core/AtomicFile.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/LogGuard.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <set>
#include <string>

namespace {

using kelo::PictureFileName;
using kelo::PictureState;
using kelo::SceneInfo;
using testing_support::MotionSamples;

TEST(PictureFileName, IsTheLocalTimeToTheMillisecond)
{
    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as 03 in
    // the expected name.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving applies, so the test holds in
    // any time zone.
    local.tm_isdst = -1;
    // std::tm stops at whole seconds, so the milliseconds are added afterwards. 42 has to appear
    // padded to three digits, as 042.
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds {42};
    EXPECT_EQ(PictureFileName::FromLocalTime(time), "20240303_140509042.png");
}

TEST(PictureFileName, NamesMadeWithinOneMillisecondStillDiffer)
{
    std::set<std::string> names;
    // The loop makes many names within the same millisecond, so the time alone would repeat. A
    // repeated name shows as a failed insert into the set.
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(names.insert(PictureFileName::Now()).second) << "name " << i << " repeats";
}

TEST(PictureFileName, OnlyPlainFileNamesAreUsedAsPaths)
{
    // Covers both kinds of slash, the dot names, a double dot inside a name, and an embedded zero
    // character. That last name is built with an explicit length of 6, because a plain C string
    // would end at the zero and test just "x".
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"20240303_140509042.png", true},
        {"picture.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.png", false},
        {"a/b.png", false},
        {"/etc/passwd", false},
        {"a\\b.png", false},
        {std::string("x\0.png", 6), false},
        {"a..png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileName::IsPlain(c.name), c.plain) << '"' << c.name << '"';
}

TEST(SceneInfo, ACopyIsDeepAndGetsItsOwnPictureName)
{
    const auto source = MotionSamples::Scene(3);
    const SceneInfo copy(*source);
    MotionSamples::ExpectSameSnapshot(copy.ControlInfo.get(), source->ControlInfo.get());
    // Equal content at a different address is what makes the copy deep; the texture is held to the
    // same two checks below. The file name has to differ as well, or saving both scenes would
    // write to one file.
    EXPECT_NE(copy.ControlInfo, source->ControlInfo);
    EXPECT_EQ(copy.PlayTime, source->PlayTime);
    ASSERT_TRUE(copy.Texture());
    EXPECT_NE(copy.Texture(), source->Texture());
    EXPECT_TRUE(*copy.Texture() == *source->Texture());
    EXPECT_NE(copy.ImageFilename, source->ImageFilename);

    const SceneInfo copyWithoutPicture {SceneInfo {}};
    EXPECT_FALSE(copyWithoutPicture.Texture());
}

// Which changes give a scene a new name, and which make its picture need writing again.
TEST(SceneInfo, ANewPictureIsUnwrittenWhateverItsName)
{
    // The name and the written state vary independently. A new picture under the old name still
    // has to be written, while a change of snapshot and time leaves the file on disk valid.
    const struct {
        const char* change;
        std::function<void(SceneInfo&)> apply;
        bool newName;
        bool stillWritten;
    } cases[] = {
        {"re-record", [](SceneInfo& s) { s.SetSceneInfo(MotionSamples::Snapshot(1), MotionSamples::Picture(8)); }, true,
            false},
        {"new picture, same name",
            [](SceneInfo& s) { s.SetSceneInfo(MotionSamples::Snapshot(1), 2.0f, MotionSamples::Picture(8)); }, false,
            false},
        {"snapshot and time only", [](SceneInfo& s) { s.SetSceneInfo(MotionSamples::Snapshot(1), 2.0f); }, false, true},
    };
    for (const auto& c : cases) {
        testing_support::TempDir images;
        const auto scene = MotionSamples::Scene(1);
        ASSERT_TRUE(scene->SaveImage(images.Path()));
        ASSERT_TRUE(scene->IsPictureWrittenTo(images.Path()));
        // Appending an empty part adds a trailing separator, so this asks about the same folder in
        // another spelling.
        EXPECT_TRUE(scene->IsPictureWrittenTo(images.Path() / ""));
        const auto name = scene->ImageFilename;
        c.apply(*scene);
        EXPECT_EQ(scene->ImageFilename != name, c.newName) << c.change;
        EXPECT_EQ(scene->IsPictureWrittenTo(images.Path()), c.stillWritten) << c.change;
    }
}

// Loads scenes by file name from a temporary folder, the way a stored motion refers to its
// pictures, while the log guard collects what is reported.
class SceneInfoLoadImage : public ::testing::Test {
protected:
    SceneInfo Load(const std::string& name) const
    {
        return SceneInfo(MotionSamples::Snapshot(1), 3.0f, name, images.Path());
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        // A failed assertion leaves this helper and not the calling test, which is marked as
        // failed but carries on.
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(images / name, bytes));
    }

    testing_support::LogGuard log;
    testing_support::TempDir images;
};

TEST_F(SceneInfoLoadImage, EachKindOfFileGivesItsState)
{
    const auto good = MotionSamples::Picture(5);
    ASSERT_TRUE(good->SaveImageFile(images / "good.png"));
    ASSERT_TRUE(MotionSamples::Picture(6, 4097, 1)->SaveImageFile(images / "wide.png"));
    Put("garbage.png", "not a png at all");
    Put("empty.png", "");
    // One byte over the limit, and not a PNG either. Expecting Rejected instead of Unreadable
    // shows that the size is judged before the content.
    Put("huge.png", std::string(engine::Texture2D::kMaxLoadBytes + 1, 'x'));
    Put("x.png", "outside");

    // The last two names lead to good.png, which exists. They are rejected for being paths,
    // whether or not the file could be reached.
    const struct {
        std::string name;
        PictureState state;
    } cases[] = {
        {"good.png", PictureState::Present},
        {"absent.png", PictureState::Missing},
        {"garbage.png", PictureState::Unreadable},
        {"empty.png", PictureState::Unreadable},
        {"wide.png", PictureState::Rejected},
        {"huge.png", PictureState::Rejected},
        {"../" + images.Path().filename().string() + "/good.png", PictureState::Rejected},
        {(images / "good.png").string(), PictureState::Rejected},
    };
    for (const auto& c : cases) {
        const auto scene = Load(c.name);
        EXPECT_EQ(scene.GetPictureState(), c.state) << c.name;
        EXPECT_EQ(static_cast<bool>(scene.Texture()), c.state == PictureState::Present) << c.name;
        EXPECT_EQ(scene.ImageFilename, c.name);
        EXPECT_EQ(scene.IsPictureWrittenTo(images.Path()), c.state == PictureState::Present) << c.name;
    }
    EXPECT_TRUE(*Load("good.png").Texture() == *good);
    // A picture that cannot be used is simply no picture: nothing is reported.
    EXPECT_EQ(log.Lines(), std::vector<std::string> {});
}

TEST_F(SceneInfoLoadImage, APictureIsDecodedWhenFirstShownAndBrokenDataReadsUnreadable)
{
    const auto good = MotionSamples::Picture(5);
    const auto png = good->EncodeToPNG();
    Put("good.png", std::string(png.begin(), png.end()));
    // A PNG ends in a 12-byte closing chunk, so dropping 20 bytes also damages the chunk before it
    // while the header stays whole.
    Put("cut.png", std::string(png.begin(), png.end() - 20));

    const auto scene = Load("good.png");
    ASSERT_TRUE(scene.Texture());
    // Has to come before the comparison with the good picture, which needs the pixels and so makes
    // the texture decode.
    EXPECT_FALSE(scene.Texture()->IsDecoded()) << "nothing shown yet";
    EXPECT_EQ(scene.Texture()->Width(), good->Width());
    EXPECT_TRUE(*scene.Texture() == *good);
    EXPECT_EQ(scene.GetPictureState(), PictureState::Present);

    // Its header passes; the checked state decodes the rest.
    const auto cut = Load("cut.png");
    EXPECT_EQ(cut.GetPictureState(), PictureState::Present);
    EXPECT_FALSE(cut.Texture()->IsDecoded());
    EXPECT_EQ(cut.CheckedPictureState(), PictureState::Unreadable);
    EXPECT_EQ(log.Lines(), std::vector<std::string> {});
}

TEST_F(SceneInfoLoadImage, WithoutAFolderNothingIsLookedUp)
{
    ASSERT_TRUE(MotionSamples::Picture(5)->SaveImageFile(images / "good.png"));
    // With the image folder as the working folder, a lookup of the bare name would find the file,
    // so Missing proves that none took place. The old folder is put back at once because it is
    // shared by the whole process.
    const auto working = std::filesystem::current_path();
    std::filesystem::current_path(images.Path());
    const SceneInfo scene(MotionSamples::Snapshot(1), 3.0f, "good.png", "");
    std::filesystem::current_path(working);
    EXPECT_FALSE(scene.Texture());
    EXPECT_EQ(scene.GetPictureState(), PictureState::Missing);
}

TEST_F(SceneInfoLoadImage, AMissingFileKeepsThePictureTheSceneHad)
{
    // This scene's picture was not saved to the folder. The same texture pointer must survive the
    // load, and the picture must still count as unwritten there.
    auto scene = MotionSamples::Scene(2);
    const auto picture = scene->Texture();
    scene->LoadImage(images.Path());
    EXPECT_EQ(scene->Texture(), picture);
    EXPECT_FALSE(scene->IsPictureWrittenTo(images.Path()));
}

} // namespace
