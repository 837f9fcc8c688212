/*
 * Checks the text in which scenes travel over the clipboard: Write makes a header line and one
 * line per scene, and Read builds new scenes from it. A read ends in one of three ways: the text
 * is not scenes at all, it is scenes but is refused with a message and no scene, or it gives the
 * scenes. The two sides treat bad values differently, since Write brings them into range or leaves
 * them out while Read refuses the whole text.
 */
#include "Quarn/Scripts/SceneClipboardForm.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Base64.h"
#include "Engine/Core/PictureFile.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::QuarnControlInfo;
using kelo::SceneClipboardForm;
using kelo::SceneInfo;
using testing_support::MotionSamples;

// A negative seed, the default, makes a scene without a picture.
std::shared_ptr<SceneInfo> Scene(std::vector<float> pose, int speed, int sound, float time, int pictureSeed = -1)
{
    return std::make_shared<SceneInfo>(std::make_shared<QuarnControlInfo>(pose, speed, sound), time,
        pictureSeed < 0 ? nullptr : MotionSamples::Picture(pictureSeed));
}

// The scene must hold a QuarnControlInfo, and it has to outlive the returned reference.
const QuarnControlInfo& Snapshot(const SceneInfo& scene)
{
    return *QuarnControlInfo::From(scene.ControlInfo);
}

TEST(SceneClipboardForm, ScenesComeBackWithTheirValuesAndPicturesUnderNewNames)
{
    // Several values sit right on a limit and must still be accepted: angles of 0 and 170, axis 4
    // at 110, speeds 1 and 5, sounds 0 and 3, a time of 10 s. The middle scene has no picture, so
    // its line must read without one.
    const std::vector<std::shared_ptr<SceneInfo>> scenes {
        Scene({90, 45.5f, 30.25f, 0, 170, 0.1f}, 2, 0, 3, 1),
        Scene({0, 170, 1, 110, 5, 6}, 5, 3, 1.5f),
        Scene({12.75f, 13, 14, 15, 16, 17}, 1, 1, 10, 2),
    };
    const std::string text = SceneClipboardForm::Write(scenes);
    EXPECT_TRUE(text.starts_with(std::string(SceneClipboardForm::kHeader) + "\n")) << text.substr(0, 40);

    const auto read = SceneClipboardForm::Read(text);
    ASSERT_TRUE(read.isScenes);
    EXPECT_EQ(read.message, "");
    ASSERT_EQ(read.scenes.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const SceneInfo& original = *scenes[i];
        const SceneInfo& pasted = *read.scenes[i];
        EXPECT_EQ(pasted.PlayTime, original.PlayTime) << i;
        MotionSamples::ExpectSameSnapshot(pasted.ControlInfo.get(), original.ControlInfo.get());
        EXPECT_NE(pasted.ControlInfo, original.ControlInfo) << "a paste shares no snapshot";
        EXPECT_NE(pasted.ImageFilename, original.ImageFilename) << i;
        // Whether there is a picture is compared first, so the pixels below are read only when
        // both sides have one.
        ASSERT_EQ(static_cast<bool>(pasted.Texture()), static_cast<bool>(original.Texture())) << i;
        if (original.Texture()) {
            EXPECT_TRUE(*pasted.Texture() == *original.Texture()) << "pixels of scene " << i;
        }
    }
    // Both scenes come from the same Read, so their names must differ even when they are made in
    // the same moment.
    EXPECT_NE(read.scenes[0]->ImageFilename, read.scenes[2]->ImageFilename);
    // A clipboard that turned the line breaks into CR LF still reads.
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(SceneClipboardForm::Read(crlf).scenes.size(), scenes.size());
}

TEST(SceneClipboardForm, APictureHeldInItsFileIsCopiedByteForByteAndLeftUndecoded)
{
    testing_support::TempDir folder;
    const auto png = MotionSamples::Picture(3)->EncodeToPNG();
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "a.png", png).ok);
    auto broken = png;
    // A PNG ends with a 12-byte IEND chunk. Cutting 20 bytes removes it and 8 bytes of the chunk
    // before, so the start of the file still looks like a PNG but the image data is incomplete.
    broken.resize(broken.size() - 20);
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "b.png", broken).ok);
    // Builds a texture that refers to the file and holds no pixels until something asks for them.
    const auto held = [&](const char* name) {
        return engine::Texture2D::Deferred(engine::PictureFile::Open(folder / name, 1 << 20).file);
    };
    const auto scene = Scene({90, 45, 30, 0, 90, 90}, 2, 0, 3);
    // Keeps the snapshot and the time and swaps in the picture held in its file.
    scene->SetSceneInfo(scene->ControlInfo, 3, held("a.png"));
    const auto unreadable = Scene({90, 45, 30, 0, 90, 90}, 2, 0, 4);
    unreadable->SetSceneInfo(unreadable->ControlInfo, 4, held("b.png"));

    const std::string text = SceneClipboardForm::Write({scene, unreadable});
    // The file's own bytes must appear in the text. Decoding and encoding again could give other
    // bytes for the same pixels.
    EXPECT_NE(text.find(" picture=" + engine::Base64::Encode(png) + "\n"), std::string::npos);
    EXPECT_FALSE(scene->Texture()->IsDecoded()) << "a copy keeps no pixels of a picture not shown";
    const auto read = SceneClipboardForm::Read(text);
    // Read refuses a text whose picture does not decode, so getting both scenes back shows that
    // Write had already dropped the broken picture and kept its scene.
    ASSERT_EQ(read.scenes.size(), 2u) << read.message;
    EXPECT_TRUE(*read.scenes[0]->Texture() == *MotionSamples::Picture(3));
    EXPECT_FALSE(read.scenes[1]->Texture()) << "a picture that does not decode is left out";
}

TEST(SceneClipboardForm, StoredValuesOutsideTheLimitsAreWrittenAsTheRobotIsSentThem)
{
    // A motion from another tool: a short pose, a long play time, speed and sound out of range.
    const auto scene = Scene({-20, 200}, 9, -1, 30);
    // The values are brought into range by Write, because Read would refuse them: a speed of 9 is
    // outside 1 to 5. Here 9 becomes 5, sound -1 becomes 0 and 30 s becomes 10 s.
    const auto read = SceneClipboardForm::Read(SceneClipboardForm::Write({scene}));
    ASSERT_EQ(read.scenes.size(), 1u) << read.message;
    EXPECT_EQ(read.scenes[0]->PlayTime, 10);
    const auto& snapshot = Snapshot(*read.scenes[0]);
    // The angle -20 rises to 0, 200 falls to 170, and the four missing axes are filled with 0.
    EXPECT_EQ(snapshot.Pose, (std::vector<float> {0, 170, 0, 0, 0, 0}));
    EXPECT_EQ(snapshot.Speed, 5);
    EXPECT_EQ(snapshot.Sound, 0);
}

TEST(SceneClipboardForm, OtherTextIsNotScenes)
{
    // The header has to match from the first character: another number at its end, a space in
    // front of it or a motion's JSON makes the text something other than scenes, and no message is
    // needed.
    for (const char* text : {"", "hello", "KELO Companion scenes 2\nscene time=3", " KELO Companion scenes 1\n",
             "{\"_name\":\"Oh! My motion!\"}"}) {
        const auto read = SceneClipboardForm::Read(text);
        EXPECT_FALSE(read.isScenes) << text;
        EXPECT_TRUE(read.scenes.empty()) << text;
    }
}

TEST(SceneClipboardForm, MalformedScenesAreRefusedWithTheLineAndTheReason)
{
    const std::string header = std::string(SceneClipboardForm::kHeader) + "\n";
    const std::string good = "scene time=3 speed=2 sound=0 pose=90,45,30,0,90,90";
    const std::string png = engine::Base64::Encode(MotionSamples::Picture(4)->EncodeToPNG());
    std::vector<std::uint8_t> broken = MotionSamples::Picture(4)->EncodeToPNG();
    broken.resize(broken.size() - 20);
    const struct {
        std::string body;
        std::string message;
    } cases[] = {
        {"", "no scene"},
        {good + "\n\n", "line 3: expected a scene line"},
        {"scene  time=3", "line 2: expected time="},
        {"scene speed=2 time=3 sound=0 pose=1,2,3,4,5,6", "line 2: expected time="},
        {"scene time= speed=2", "line 2: time has no value"},
        {"scene time=0.5 speed=2 sound=0 pose=90,45,30,0,90,90", "line 2: time 0.5 s is outside 1 to 10 s"},
        {"scene time=nan speed=2 sound=0 pose=90,45,30,0,90,90", "line 2: time is not a finite number"},
        {"scene time=3s speed=2 sound=0 pose=90,45,30,0,90,90", "line 2: time \"3s\" is not a number"},
        {"scene time=3 speed=6 sound=0 pose=90,45,30,0,90,90", "line 2: speed 6 is outside 1 to 5"},
        {"scene time=3 speed=2.5 sound=0 pose=90,45,30,0,90,90", "line 2: speed \"2.5\" is not a number"},
        {"scene time=3 speed=2 sound=4 pose=90,45,30,0,90,90", "line 2: sound 4 is outside 0 to 3"},
        {"scene time=3 speed=2 sound=99999999999 pose=90,45,30,0,90,90",
            "line 2: sound \"99999999999\" is not a number"},
        {"scene time=3 speed=2 sound=0 pose=90,45,30,0,90", "line 2: pose has 5 angles, not 6"},
        {"scene time=3 speed=2 sound=0 pose=90,45,30,0,90,90,1", "line 2: pose has more than 6 angles"},
        {"scene time=3 speed=2 sound=0 pose=90,45,30,111,90,90", "line 2: axis 4 at 111 is outside 0 to 110"},
        {"scene time=3 speed=2 sound=0 pose=90,,30,0,90,90", "line 2: axis 2 \"\" is not a number"},
        {"scene time=3 speed=2 sound=0 pose=90,45,30,0,90,inf", "line 2: axis 6 is not a finite number"},
        {good + " picture=Zm9v", "line 2: the picture is not a PNG"},
        {good + " picture=Zm9", "line 2: the picture is not base64"},
        {good + " picture=" + engine::Base64::Encode(broken), "line 2: the picture's image data does not decode"},
        {good + " picture=" + png + " more", "line 2: unexpected text after the scene"},
        {good + " sound=1", "line 2: expected picture="},
        {good + "\nscene time=3", "line 3: expected speed="},
    };
    for (const auto& c : cases) {
        const auto read = SceneClipboardForm::Read(header + c.body);
        EXPECT_TRUE(read.isScenes) << c.body;
        // The last case has a good scene before the bad line and still returns none: a paste is
        // taken whole or not at all.
        EXPECT_TRUE(read.scenes.empty()) << c.body;
        EXPECT_EQ(read.message, c.message) << c.body.substr(0, 120);
    }
    // The good line with the good picture does read: the cases fail for what they name.
    EXPECT_EQ(SceneClipboardForm::Read(header + good + " picture=" + png + "\n").scenes.size(), 1u);
}

TEST(SceneClipboardForm, SizesAreBoundedBeforeAnythingIsMadeOfThem)
{
    const std::string header = std::string(SceneClipboardForm::kHeader) + "\n";
    const std::string line = "scene time=3 speed=2 sound=0 pose=90,45,30,0,90,90\n";
    std::string many = header;
    for (std::size_t i = 0; i <= SceneClipboardForm::kMaxScenes; ++i)
        many += line;
    EXPECT_EQ(SceneClipboardForm::Read(many).message, "line 1002: more than 1000 scenes");

    std::string huge = header + line;
    huge.resize(SceneClipboardForm::kMaxBytes + 1, 'x');
    EXPECT_EQ(SceneClipboardForm::Read(huge).message, "the text is over 64 MB");

    // One pixel too wide and only 2 high, so the side limit is what refuses it and not the number
    // of pixels.
    const std::string wide = engine::Base64::Encode(MotionSamples::Picture(1, 1025, 2)->EncodeToPNG());
    // The line's own break is cut off so that the picture lands on the same line as the scene.
    EXPECT_EQ(SceneClipboardForm::Read(header + line.substr(0, line.size() - 1) + " picture=" + wide).message,
        "line 2: the picture is larger than 1024 pixels a side");

    // Many pictures within the side limit still stop at the pixel budget.
    const std::string big = engine::Base64::Encode(MotionSamples::Picture(1, 1024, 1024)->EncodeToPNG());
    std::string heavy = header;
    for (int i = 0; i < 65; ++i)
        heavy += line.substr(0, line.size() - 1) + " picture=" + big + "\n";
    EXPECT_EQ(SceneClipboardForm::Read(heavy).message, "line 66: the pictures together are over 64 megapixels");
}

} // namespace
