/*
 * Saves and reloads motions in a data folder and judges the result by the files: the document's
 * text, the names in the image folder and the inodes of the pictures. A test changes the timeline
 * or hands a whole motion to SaveMotion, calls Save, and then steps, since the write happens in
 * the step. Opening the screen again and stepping loads what was stored. An unchanged inode counts
 * as proof that a picture was not written again, because an atomic write puts a new file in place
 * of the old one.
 */
#include "Engine/Core/Errors.h"
#include "tests/Quarn/Scripts/SerializerFixture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testing_support::MotionSamples;
using testing_support::SerializerFixture;
using Serializer = SerializerFixture;

TEST_F(Serializer, AFreshInstallLoadsNothingAndTheFirstSceneCreatesTheFolder)
{
    // A step without an edit must leave the disk alone, and with no stored motion there is nothing
    // to hand to the holder, so it keeps its default one.
    Step();
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_EQ(holder->handOvers, 0);
    EXPECT_EQ(holder->MotionInfo()->Name(), "Oh! My motion!");

    Timeline()->AddSceneInfo(MotionSamples::Scene(1));
    serializer->Save();
    Step();
    EXPECT_EQ(Entries(Folder()), (std::set<std::string> {"my_motion.quarn", "images/"}));
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(1)}));
}

TEST_F(Serializer, ASaveWithoutAHolderIsAWiringFault)
{
    Step();
    serializer->motionContoller = nullptr;
    EXPECT_THROW(serializer->Save(), engine::MissingObjectError);
    // The refused call must leave no save pending: this step would carry it out and raise the
    // counter.
    Step();
    EXPECT_EQ(saves, 0);
}

TEST_F(Serializer, TheDocumentIsCompactWithEveryKeyInOrder)
{
    Step();
    // The values test how floats are printed: 0.1f has to appear as 0.1 and not as its longer
    // double value, and 90 keeps its decimal point as 90.0.
    const std::vector<float> pose {90.0f, 45.5f, 10.0f, 90.0f, 0.1f, 170.0f};
    auto scene = std::make_shared<kelo::SceneInfo>(
        std::make_shared<kelo::QuarnControlInfo>(pose, 3, 2), 3.0f, MotionSamples::Picture(1));
    // A fixed name makes the whole text predictable.
    scene->ImageFilename = "20240303_140509042.png";
    Timeline()->AddSceneInfo(scene);
    serializer->Save();
    Step();
    // The raw text is compared, since parsing it first would hide the order of the keys and any
    // added white space.
    EXPECT_EQ(Text(Document()),
        R"({"_name":"Oh! My motion!","_robotType":1,"_eventTimelineList":[{"_eventType":0,"_sceneList":[)"
        R"({"PlayTime":3.0,"ControlInfo":{"Pose":[90.0,45.5,10.0,90.0,0.1,170.0],"Speed":3,"Sound":2},)"
        R"("ImageFilename":"20240303_140509042.png"}],"_repeat":false}]})");
}

TEST_F(Serializer, AMotionReadBackIsTheMotionSavedAndIsNotWrittenAgain)
{
    Step();
    const auto saved = MotionSamples::Motion(3, 0, true);
    SaveMotion(saved);
    // Taken before the reload, so that a picture encoded again by the save that follows the load
    // would show up as another inode.
    const auto firstInode = Inode(Images() / MotionSamples::Name(0));

    OpenScreen();
    Step();
    ASSERT_EQ(holder->handOvers, 1);
    MotionSamples::ExpectSameMotion(*holder->MotionInfo(), *saved);
    // The editor's rebuild saves once per card; that is one write, and no picture is encoded.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Inode(Images() / MotionSamples::Name(0)), firstInode);
}

TEST_F(Serializer, AnEmptyMotionIsADocumentWithAnEmptySceneListAndAnEmptyImageFolder)
{
    Step();
    // An explicit Save writes even a motion without scenes, whereas a step with no Save leaves the
    // folder uncreated.
    serializer->Save();
    Step();
    const auto json = DocumentJson();
    EXPECT_TRUE(json["_eventTimelineList"][0]["_sceneList"].empty());
    EXPECT_TRUE(Entries(Images()).empty());
}

TEST_F(Serializer, TheFolderAfterASaveHoldsOnlyTheDocumentAndOnePicturePerPicturedScene)
{
    Step();
    auto motion = MotionSamples::Motion(2);
    // The third scene names a picture in a folder that does not exist, so it has a name but no
    // picture: three scenes, two files.
    motion->FindTimeline(0)->AddSceneInfo(std::make_shared<kelo::SceneInfo>(
        MotionSamples::Snapshot(3), 1.0f, "20240303_140000999.png", data / "nowhere"));
    SaveMotion(motion);
    // The strays cover a plain file, a nested folder, half-written temporary files in both folders
    // and a picture no scene names. The save removes them all, so nothing else can be kept in a
    // motion's folder.
    Put(Folder() / "notes.txt", "x");
    Put(Folder() / "old" / "deep" / "file", "x");
    Put(Folder() / ".my_motion.quarn.tmp-abc123", "half");
    Put(Images() / "20200101_000000000.png", "stale");
    Put(Images() / ".20240303_140000000.png.tmp-xyz", "half");

    serializer->Save();
    Step();
    EXPECT_EQ(Entries(Folder()), (std::set<std::string> {"my_motion.quarn", "images/"}));
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(0), MotionSamples::Name(1)}));
    // The scene without a picture keeps its name in the document.
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"][2]["ImageFilename"], "20240303_140000999.png");
}

TEST_F(Serializer, ASaveWritesOnlyThePicturesThatChanged)
{
    Step();
    SaveMotion(MotionSamples::Motion(3));
    // Looks a picture up by its seed, which also gives the file name. The three inodes are taken
    // before the edits below.
    const auto inodeOf = [&](int seed) { return Inode(Images() / MotionSamples::Name(seed)); };
    const ino_t before[] = {inodeOf(0), inodeOf(1), inodeOf(2)};

    // Re-record scene 1 under a new name, give scene 2 new pixels under its old name.
    Timeline()->GetSceneInfo(1)->SetSceneInfo(MotionSamples::Snapshot(7), MotionSamples::Picture(7));
    Timeline()->GetSceneInfo(1)->ImageFilename = MotionSamples::Name(7);
    Timeline()->GetSceneInfo(2)->SetSceneInfo(MotionSamples::Snapshot(8), 2.0f, MotionSamples::Picture(8));
    serializer->Save();
    Step();

    EXPECT_EQ(inodeOf(0), before[0]);
    // No scene names this file any more once scene 1 has its new name, so the save clears it away.
    EXPECT_FALSE(fs::exists(Images() / MotionSamples::Name(1)));
    // The file of the old name is the stored document's until the new one is in place: the new
    // pixels go under a new name, which the document then names.
    const std::string renamed = Timeline()->GetSceneInfo(2)->ImageFilename;
    // The save itself changed the scene's ImageFilename, which is why the name was read back from
    // the timeline and is not a constant here.
    EXPECT_NE(renamed, MotionSamples::Name(2));
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"][2]["ImageFilename"], renamed);
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(0), MotionSamples::Name(7), renamed}));
    // The reload shows that the names in the document lead to the new pixels, for the scene
    // renamed by the test and for the one renamed by the save.
    OpenScreen();
    Step();
    EXPECT_TRUE(*Timeline()->GetSceneInfo(1)->Texture() == *MotionSamples::Picture(7));
    EXPECT_TRUE(*Timeline()->GetSceneInfo(2)->Texture() == *MotionSamples::Picture(8));
}

TEST_F(Serializer, APictureWhoseFileWentAwayIsWrittenAgain)
{
    Step();
    SaveMotion(MotionSamples::Motion(2));
    fs::remove(Images() / MotionSamples::Name(0));
    // The scene has not changed since the last save. The picture comes back only if the save looks
    // at the disk and does not rely on having written the file before.
    serializer->Save();
    Step();
    EXPECT_TRUE(fs::exists(Images() / MotionSamples::Name(0)));
}

TEST_F(Serializer, WhenTwoScenesShareANameTheLaterPictureIsTheFile)
{
    Step();
    auto motion = MotionSamples::Motion(2);
    const auto timeline = motion->FindTimeline(0);
    // Both scenes now name the file of seed 0. Scene 1 is the later one, so that file must hold
    // the picture of seed 1.
    timeline->GetSceneInfo(1)->ImageFilename = timeline->GetSceneInfo(0)->ImageFilename;
    SaveMotion(motion);
    // The earlier scene getting a picture again must not take the file over.
    timeline->GetSceneInfo(0)->SetSceneInfo(MotionSamples::Snapshot(5), 1.0f, MotionSamples::Picture(5));
    serializer->Save();
    Step();

    // The size is a placeholder: loading replaces it with the picture from the file.
    engine::Texture2D onDisk(1, 1);
    ASSERT_TRUE(onDisk.LoadImageFile(Images() / MotionSamples::Name(0)));
    EXPECT_TRUE(onDisk == *MotionSamples::Picture(1));

    // A later scene given the name of a written file does not take the file over: its picture
    // goes under a new name, and the earlier picture stays where it is.
    SaveMotion(MotionSamples::Motion(1));
    const std::string earlier = Timeline()->GetSceneInfo(0)->ImageFilename;
    const auto later = MotionSamples::Scene(3);
    // In the first part both scenes shared the name before the motion was first written, so the
    // later picture won. Here the file already belongs to the stored document, and overwriting it
    // would change the earlier scene's picture.
    later->ImageFilename = earlier;
    Timeline()->AddSceneInfo(later);
    serializer->Save();
    Step();
    EXPECT_NE(later->ImageFilename, earlier);
    ASSERT_TRUE(onDisk.LoadImageFile(Images() / earlier));
    EXPECT_TRUE(onDisk == *MotionSamples::Picture(0));
    ASSERT_TRUE(onDisk.LoadImageFile(Images() / later->ImageFilename));
    EXPECT_TRUE(onDisk == *MotionSamples::Picture(3));
}

TEST_F(Serializer, AMissingPictureLeavesTheSceneWithoutOneAndKeepsItsName)
{
    Step();
    SaveMotion(MotionSamples::Motion(2));
    fs::remove(Images() / MotionSamples::Name(1));
    OpenScreen();
    Step();
    // The loss of one picture does not refuse the motion: the scene loads, is marked as missing
    // its picture, and the document goes on naming the file.
    EXPECT_EQ(Timeline()->GetSceneInfo(1)->GetPictureState(), kelo::PictureState::Missing);
    EXPECT_FALSE(Timeline()->GetSceneInfo(1)->Texture());
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"][1]["ImageFilename"], MotionSamples::Name(1));
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(0)}));
}

TEST_F(Serializer, AMotionThatCannotBeStoredLeavesTheFolderAsItWas)
{
    // A snapshot type the document has no form for. It implements Duplicate only because the
    // interface demands it.
    struct Unstorable : kelo::IControlInfo {
        std::shared_ptr<IControlInfo> Duplicate() const override { return std::make_shared<Unstorable>(); }
    };
    Step();
    SaveMotion(MotionSamples::Motion(2));
    const auto document = Text(Document());
    log.ExpectErrorPrefix("motion not saved: ");
    // At the end of the test the screen goes with the two edits unsaved.
    log.ExpectErrorPrefix("lost 2 edits of \"Oh! My motion!\" that could not be saved: ");
    // Saves, then checks that the failure is reported and that text and picture count are as
    // before. The count also catches a picture written ahead of the failure: the scene added below
    // brings one that must not stay behind as a third file.
    const auto expectUnchanged = [&](const char* what) {
        serializer->Save();
        Step();
        EXPECT_FALSE(serializer->LastSaveResult().ok) << what;
        EXPECT_EQ(Text(Document()), document) << what;
        EXPECT_EQ(Entries(Images()).size(), 2u) << what;
    };

    const auto stranger
        = std::make_shared<kelo::SceneInfo>(std::make_shared<Unstorable>(), 1.0f, MotionSamples::Picture(4));
    Timeline()->AddSceneInfo(stranger);
    expectUnchanged("a snapshot of another type");
    // Taken out again so that the second case can fail for the play time alone.
    Timeline()->RemoveSceneInfo(stranger);
    Timeline()->GetSceneInfo(0)->PlayTime = std::numeric_limits<float>::quiet_NaN();
    expectUnchanged("a play time JSON cannot hold");
}

} // namespace

namespace {

TEST_F(Serializer, OpeningAMotionThatCannotBeReadKeepsTheOpenOneAndLeavesTheOtherAlone)
{
    Step();
    Timeline()->AddSceneInfo(MotionSamples::Scene(1));
    serializer->Save();
    Step();
    const auto broken = data / "save/quarn/broken/broken.quarn";
    Put(broken, "{not json");
    // Valid JSON, and a motion, but not one the editor can show.
    const auto unshown = data / "save/quarn/unshown/unshown.quarn";
    const std::string onlyTimelineOne
        = R"({"_name":"Other","_robotType":1,"_eventTimelineList":[{"_eventType":1,"_sceneList":[],"_repeat":false}]})";
    Put(unshown, onlyTimelineOne);
    // The names cover a document that does not parse, a motion without timeline 0, a folder that
    // is not there and a path that climbs out of the motions' folder. After each refusal the open
    // folder must be the old one, as the next save goes there.
    for (const char* folder : {"broken", "unshown", "missing", "../my_motion", ""}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(serializer->Open(folder));
        EXPECT_EQ(serializer->OpenFolder(), "my_motion");
    }
    // The message quotes the name stored in the document, not the folder's name.
    EXPECT_EQ(serializer->Open("unshown").message,
        "\"Other\" cannot be edited: it has no timeline 0, the one the editor shows and plays");
    // The open motion was made in this run and not loaded, so any hand over would have come from
    // one of the refused motions.
    EXPECT_EQ(holder->handOvers, 0);
    EXPECT_EQ(Text(broken), "{not json");
    // The next edit goes where the open motion came from.
    Timeline()->AddSceneInfo(MotionSamples::Scene(2));
    serializer->Save();
    Step();
    EXPECT_EQ(Text(unshown), onlyTimelineOne);
    // The scene saved at the start and the one just added, both in the folder that was open all
    // along.
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), 2u);
    // Once loaded, the holder's motion belongs to its folder.
    EXPECT_THROW(serializer->SetOpenFolder("broken"), std::logic_error);
}

} // namespace
