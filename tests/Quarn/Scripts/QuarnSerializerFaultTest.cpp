/*
 * Puts damaged, blocked or misplaced files where the serializer keeps its motion and checks that
 * no stored data is lost. Documents that can be opened but not understood are moved aside whole,
 * while one that cannot be opened stays put and turns saving off. Tests lay out the files, open a
 * screen and step the world: the first frame loads, and save requests are carried out at the end
 * of a frame. The results are then read from the disk, the log, the holder and the serializer's
 * notices.
 */
#include "Engine/Core/RegularFile.h"
#include "tests/Quarn/Scripts/SerializerFixture.h"
#include "tests/Support/Fifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::MotionSamples;
using testing_support::SerializerFixture;
using SerializerFaults = SerializerFixture;

// Both arguments are pasted in as raw JSON, so a speed of "\"3\"" yields a string where a number
// belongs. The motion is named "kept" and has one scene.
std::string ValidDocument(const std::string& repeat = "false", const std::string& speed = "3")
{
    return R"({"_name":"kept","_robotType":1,"_eventTimelineList":[{"_eventType":0,"_sceneList":[{"PlayTime":1.0,)"
           R"("ControlInfo":{"Pose":[1,2,3,4,5,6],"Speed":)"
        + speed + R"(,"Sound":0},"ImageFilename":"a.png"}],"_repeat":)" + repeat + "}]}";
}

TEST_F(SerializerFaults, AnUnreadableDocumentIsMovedAsideWholeAndNeverWrittenOver)
{
    // Used where no name can be had from the document; the notice then goes by the folder's name.
    const std::string unnamed = "The motion in \"my_motion\"";
    // The first document is cut at 40 characters, after its name, and still counts as unnamed
    // because the text as a whole does not parse. Where the JSON parses and only its content is
    // wrong, the notice can use "kept". The deeply nested one is valid JSON but has no usable
    // name.
    const struct {
        const char* kind;
        std::string text;
        std::string told; // the name the notice gives
    } cases[] = {
        {"not JSON", ValidDocument().substr(0, 40), unnamed},
        {"a wrong value type", ValidDocument("false", "\"3\""), "kept"},
        {"a missing key", R"({"_name":"kept","_robotType":1})", "kept"},
        {"not an object", "[]", unnamed},
        {"nested too deep", R"({"_name":)" + std::string(80, '[') + std::string(80, ']') + "}", unnamed},
        {"over the size limit", R"({"_name":")" + std::string(16 << 20, 'x') + "\"}", unnamed},
        {"no timeline 0",
            R"({"_name":"kept","_robotType":1,"_eventTimelineList":[{"_eventType":1,"_sceneList":[],"_repeat":false}]})",
            "kept"},
    };
    log.ExpectErrorPrefix("unreadable motion moved to ");
    for (const auto& c : cases) {
        // Removes what the previous case moved aside, so that exactly one entry is expected below.
        fs::remove_all(data / "save");
        Put(Document(), c.text);
        Put(Images() / "a.png", "picture bytes");
        OpenScreen();
        const auto errorsBefore = log.Lines().size();
        Step(3);

        EXPECT_EQ(log.Lines().size(), errorsBefore + 1) << c.kind << ": moved once, not retried every frame";
        // The damaged motion never reaches the holder, which keeps its default one.
        EXPECT_EQ(holder->handOvers, 0) << c.kind;
        EXPECT_EQ(holder->MotionInfo()->Name(), "Oh! My motion!") << c.kind;
        EXPECT_FALSE(fs::exists(Folder())) << c.kind;
        const auto aside = Entries(data / "save/quarn");
        ASSERT_EQ(aside.size(), 1u) << c.kind;
        // Entries marks a folder with a trailing slash, which is cut off here to get a usable
        // path.
        const auto moved = data / "save/quarn" / aside.begin()->substr(0, aside.begin()->size() - 1);
        // rfind with position 0 tests for a prefix; what follows it in the name is left open.
        EXPECT_EQ(moved.filename().string().rfind("my_motion.unreadable-", 0), 0u) << moved;
        EXPECT_EQ(Text(moved / "my_motion.quarn"), c.text) << c.kind;
        EXPECT_EQ(Text(moved / "images/a.png"), "picture bytes") << c.kind;
        EXPECT_EQ(serializer->SetAsideNotice(), c.told + " could not be read and was set aside; nothing was deleted");

        // Later saves start a new folder and leave the moved one alone.
        serializer->Save();
        // The save is carried out at the end of this frame, and only then is there a new document
        // to look for.
        Step();
        EXPECT_TRUE(fs::exists(Document())) << c.kind;
        EXPECT_EQ(Text(moved / "my_motion.quarn"), c.text) << c.kind;
    }
}

TEST_F(SerializerFaults, AFileWhereTheMotionFolderBelongsIsSetAsideOnceAndSavingGoesOn)
{
    const struct {
        const char* kind;
        // The cases are functions rather than file contents because links cannot be described by a
        // text.
        std::function<void()> make;
        bool setAside;
    } cases[] = {
        {"a file", [this] { Put(Folder(), "not a folder"); }, true},
        {"a link to nothing", [this] { fs::create_symlink(data / "gone", Folder()); }, true},
        // A motion kept elsewhere through a link is still the motion.
        {"a link to a motion folder",
            [this] {
                Put(data / "elsewhere/my_motion.quarn", ValidDocument());
                fs::create_directory_symlink(data / "elsewhere", Folder());
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(data / "save");
        fs::remove_all(data / "elsewhere");
        // Creating a link does not create its parent folders, so they must exist first.
        fs::create_directories(Folder().parent_path());
        c.make();
        OpenScreen();
        std::string told;
        // Appending instead of assigning makes a repeated notice visible, since the text would
        // then appear twice and fail the comparison below.
        const auto notice = serializer->OnSetAside().Subscribe([&](const std::string& text) { told += text; });
        if (c.setAside)
            log.ExpectErrorPrefix("unreadable motion moved to ");
        const auto linesBefore = log.Lines().size();
        Step(3);

        const auto aside = Entries(data / "save/quarn");
        ASSERT_EQ(aside.size(), 1u);
        if (c.setAside) {
            EXPECT_EQ(log.Lines().size(), linesBefore + 1);
            const auto moved = data / "save/quarn" / *aside.begin();
            // symlink_status looks at the link itself. A plain exists follows it and would report
            // a dangling link as absent even if it were still in place.
            EXPECT_FALSE(fs::exists(fs::symlink_status(Folder())));
            // Serves both cases: the link must have been moved as a link, and the file with its
            // text unchanged.
            EXPECT_TRUE(fs::is_symlink(moved) || Text(moved) == "not a folder");
            EXPECT_EQ(told, "The motion folder \"my_motion\" was not a folder and was set aside; nothing was deleted");
        } else {
            EXPECT_EQ(told, "");
            EXPECT_EQ(holder->MotionInfo()->Name(), "kept");
        }
        Timeline()->AddSceneInfo(MotionSamples::Scene(1));
        serializer->Save();
        Step();
        EXPECT_TRUE(serializer->LastSaveResult().ok) << serializer->LastSaveResult().message;
        // After setting aside, the new motion holds just the scene added here; through the link,
        // the stored scene is still there and makes it two.
        EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), c.setAside ? 1u : 2u);
    }
}

TEST_F(SerializerFaults, AnotherMotionSetAsideAtStartLeavesTheAppsFirstMotionOpenNotASecondOfItsName)
{
    // Two motions are stored: a good one in the app's first folder and a broken one in the folder
    // that is to be opened at the start.
    Put(Document(), ValidDocument());
    Put(data / "save/quarn/waving/waving.quarn", "{not json");
    OpenScreen();
    // Chosen before the first frame, so the broken motion is the first one the serializer tries to
    // load.
    serializer->SetOpenFolder("waving");
    log.ExpectErrorPrefix("unreadable motion moved to ");
    Step(2);

    EXPECT_EQ(serializer->OpenFolder(), "my_motion");
    EXPECT_EQ(holder->MotionInfo()->Name(), "kept");
    EXPECT_EQ(serializer->SetAsideNotice(),
        "The motion in \"waving\" could not be read and was set aside; nothing was deleted");
    Timeline()->AddSceneInfo(MotionSamples::Scene(1));
    serializer->Save();
    Step();
    // The stored scene and the new one: the save went into the motion that was loaded, not into an
    // empty one of the same name.
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), 2u);
    const auto entries = Entries(data / "save/quarn");
    // What remains is my_motion and the folder that was moved aside.
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries.contains("waving/")) << "no new motion in the set-aside one's folder";
}

TEST_F(SerializerFaults, ADocumentThatCannotBeOpenedStaysInPlaceAndSavingIsOffForTheRun)
{
    // The first two cases use a perfectly good document and make only its opening fail, which
    // works whatever rights the test runs with. The FIFO needs no injected error, because it is
    // refused for its file type.
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
        int openError; // injected for the document, 0 for none
        const char* reason;
    } cases[] = {
        {"no permission", [this](const fs::path& d) { Put(d, ValidDocument()); }, EACCES, "Permission denied"},
        {"briefly unreadable", [this](const fs::path& d) { Put(d, ValidDocument()); }, EIO, "Input/output error"},
        {"a FIFO", [](const fs::path& d) { testing_support::Fifo::Make(d); }, 0, "not a regular file"},
    };
    for (const auto& c : cases) {
        fs::remove_all(data / "save");
        c.make(Document());
        Put(Images() / "a.png", "picture bytes");
        const auto before = Entries(Folder());
        // Held in an optional so that the fault can be lifted by hand before the document is read
        // back at the end of the case.
        std::optional<engine::RegularFile::ScopedOpenFault> fault;
        // The error applies to the document alone; 0 lets any other path open as usual.
        fault.emplace([&](const fs::path& path) { return path == Document() ? c.openError : 0; });
        OpenScreen();
        const auto linesBefore = log.Lines().size();
        log.ExpectErrorPrefix("motion left in place, saving is off for this run: the stored motion cannot be opened: ");
        // The edit below is lost when the screen goes.
        log.ExpectErrorPrefix("lost 1 edit of \"Oh! My motion!\" that could not be saved: saving is off: ");
        // Opening a FIFO for reading normally blocks until a writer appears, so the load must be
        // seen to return without one.
        testing_support::Fifo::ExpectReturnsPromptly({Document()}, [&] { Step(3); });

        ASSERT_EQ(log.Lines().size(), linesBefore + 1) << c.kind;
        EXPECT_NE(log.Lines().back().find(c.reason), std::string::npos) << log.Lines().back();
        EXPECT_TRUE(serializer->IsSavingOff()) << c.kind;
        EXPECT_NE(serializer->SavingOffReason().find(c.reason), std::string::npos) << c.kind;
        EXPECT_EQ(holder->handOvers, 0) << c.kind;
        // A file that cannot be opened may be sound, so it is not treated like a damaged one:
        // neither renamed nor replaced.
        EXPECT_EQ(Entries(data / "save/quarn"), (std::set<std::string> {"my_motion/"})) << c.kind << ": not moved";

        // An edit asks for a save: nothing is written, and nothing more is logged.
        Timeline()->AddSceneInfo(MotionSamples::Scene(1));
        serializer->Save();
        Step(2);
        EXPECT_FALSE(serializer->LastSaveResult().ok) << c.kind;
        EXPECT_EQ(log.Lines().size(), linesBefore + 1) << c.kind;
        // The listing is the same as before the load, so the refused save left not even a
        // temporary file behind.
        EXPECT_EQ(Entries(Folder()), before) << c.kind;
        EXPECT_EQ(Text(Images() / "a.png"), "picture bytes") << c.kind;
        fault.reset();
        // Only the injected cases have a text to compare; reading the FIFO here would wait for a
        // writer.
        if (c.openError != 0) {
            EXPECT_EQ(Text(Document()), ValidDocument()) << c.kind;
        }
    }
}

TEST_F(SerializerFaults, APictureNameThatIsNotAPlainFileNameIsNeverUsedAsAPath)
{
    const std::string outside = (data / "outside.png").string();
    // Ways to leave the image folder or to name no file in it: parent steps, an absolute path,
    // separators of both kinds, an empty name and "..". Joining a folder with an absolute path
    // gives the absolute path alone, so such a name would not even need parent steps.
    const std::vector<std::string> names {"../../escape.png", outside, "sub/x.png", "a\\b.png", "", ".."};
    fs::create_directories(data / "save/quarn");
    // Two steps up from my_motion/images is save/quarn, where the first name would find this
    // picture. Real pictures at the targets mean that a missing texture comes from the refused
    // name, not from a missing file.
    ASSERT_TRUE(MotionSamples::Picture(1)->SaveImageFile(data / "save/quarn/escape.png"));
    ASSERT_TRUE(MotionSamples::Picture(2)->SaveImageFile(outside));
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& name : names)
        scenes.push_back({{"PlayTime", 1.0}, {"ControlInfo", {{"Pose", {90}}, {"Speed", 1}, {"Sound", 0}}},
            {"ImageFilename", name}});
    const nlohmann::json document = {{"_name", "n"}, {"_robotType", 1},
        {"_eventTimelineList", {{{"_eventType", 0}, {"_sceneList", scenes}, {"_repeat", false}}}}};
    Put(Document(), document.dump());
    // A readable picture for the name with a subfolder, so that this one too could be loaded if
    // the name were followed.
    Put(Images() / "sub" / "x.png", Text(outside));

    Step();
    ASSERT_EQ(Timeline()->SceneCount(), static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto scene = Timeline()->GetSceneInfo(static_cast<int>(i));
        EXPECT_FALSE(scene->Texture()) << '"' << names[i] << '"';
        EXPECT_EQ(scene->GetPictureState(), kelo::PictureState::Rejected) << '"' << names[i] << '"';
        // A refused name stays in the stored document just as it was.
        EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"][i]["ImageFilename"], names[i]);
    }
    // The files outside the image folder are still there after the load.
    EXPECT_TRUE(fs::exists(data / "save/quarn/escape.png"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(SerializerFaults, AnImageFolderThatLinksElsewhereIsReplacedNotTidied)
{
    // Stands for a user's own file in a folder that the image folder merely links to.
    Put(data / "elsewhere" / "precious.txt", "mine");
    fs::create_directories(Folder());
    fs::create_directory_symlink(data / "elsewhere", Images());
    Step();
    // A save removes pictures that no scene names. Done through the link, that would delete the
    // file in the other folder.
    SaveMotion(MotionSamples::Motion(1));
    EXPECT_EQ(Text(data / "elsewhere" / "precious.txt"), "mine");
    EXPECT_FALSE(fs::is_symlink(Images()));
    // A real folder has taken the link's place and holds just the picture of the saved scene.
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(0)}));
}

// Only files no scene names are removed: a picture that exists but cannot be used now keeps
// its name and its file, and is back once it can be read.
TEST_F(SerializerFaults, APictureThatFailsToLoadKeepsItsNameAndItsFile)
{
    // One pixel too wide and one pixel high: past the side limit while still a small, correctly
    // encoded file.
    const auto bigPng = engine::Texture2D(engine::Texture2D::kMaxLoadSide + 1, 1).EncodeToPNG();
    // The states differ by cause: a picture over the limit is rejected, while one that cannot be
    // decoded or opened is unreadable.
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> spoil; // the picture file of scene 1
        int openError; // injected while the screen loads, 0 for none
        kelo::PictureState state;
    } cases[] = {
        {"undecodable", [this](const fs::path& p) { Put(p, "\x89PNG\r\n\x1a\n broken"); }, 0,
            kelo::PictureState::Unreadable},
        {"over the size limit", [&](const fs::path& p) { Put(p, std::string(bigPng.begin(), bigPng.end())); }, 0,
            kelo::PictureState::Rejected},
        {"briefly unreadable", [](const fs::path&) {}, EIO, kelo::PictureState::Unreadable},
        {"a FIFO",
            [](const fs::path& p) {
                fs::remove(p);
                testing_support::Fifo::Make(p);
            },
            0, kelo::PictureState::Unreadable},
    };
    for (const auto& c : cases) {
        fs::remove_all(data / "save");
        OpenScreen();
        Step();
        // Writes two good scenes first; the spoiling then hits the file of the second one, scene
        // 1.
        SaveMotion(MotionSamples::Motion(2));
        const auto spoilt = Images() / MotionSamples::Name(1);
        c.spoil(spoilt);
        const bool isFifo = fs::is_fifo(spoilt);
        // The FIFO has no content to remember, and reading it would block, so only its type is
        // compared later.
        const std::string bytes = isFifo ? std::string() : Text(spoilt);
        {
            // The fault covers just the reload and ends with this block, so the save that follows
            // runs with normal file access.
            const engine::RegularFile::ScopedOpenFault fault(
                [&](const fs::path& path) { return path == spoilt ? c.openError : 0; });
            OpenScreen();
            testing_support::Fifo::ExpectReturnsPromptly({spoilt}, [&] { Step(); });
        }
        EXPECT_FALSE(Timeline()->GetSceneInfo(1)->Texture()) << c.kind;
        EXPECT_EQ(Timeline()->GetSceneInfo(1)->GetPictureState(), c.state) << c.kind;

        // An edit saves the motion: the scene keeps its name in the document and its file.
        Timeline()->AddSceneInfo(MotionSamples::Scene(5));
        // This save is the risky moment: scene 1 has no texture in memory, so its file could not
        // be written anew if the tidying removed it.
        serializer->Save();
        Step();
        ASSERT_TRUE(serializer->LastSaveResult().ok) << c.kind << ": " << serializer->LastSaveResult().message;
        EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"][1]["ImageFilename"], MotionSamples::Name(1))
            << c.kind;
        // The two earlier pictures and the new one, with the spoilt file still among them.
        EXPECT_EQ(Entries(Images()),
            (std::set<std::string> {MotionSamples::Name(0), MotionSamples::Name(1), MotionSamples::Name(5)}))
            << c.kind;
        EXPECT_TRUE(isFifo ? fs::is_fifo(spoilt) : Text(spoilt) == bytes) << c.kind;
        // Only here was the file itself never damaged, so a load without the fault must bring back
        // the very same pixels.
        if (c.openError != 0) {
            // A picture that could not be read for a moment is back at the next start.
            OpenScreen();
            Step();
            ASSERT_TRUE(Timeline()->GetSceneInfo(1)->Texture());
            EXPECT_TRUE(*Timeline()->GetSceneInfo(1)->Texture() == *MotionSamples::Picture(1));
        }
    }
}

TEST_F(SerializerFaults, TheSaveRequestsOfAFrameBecomeOneWriteAtItsEnd)
{
    Step();
    // Runs in each frame's UI phase. The scene is added between the requests, after two of them
    // and before the third.
    const auto dispatch = world.UIDispatchPhase().Subscribe([&] {
        serializer->Save();
        serializer->Save();
        Timeline()->AddSceneInfo(MotionSamples::Scene(Timeline()->SceneCount()));
        serializer->Save();
    });
    Step(2);
    // Six requests over two frames make two writes. Both scenes are in the document, so a write
    // takes the motion as it stands at the end of the frame, not as it was at the first request.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), 2u);
    EXPECT_EQ(Entries(Images()).size(), 2u);
}

TEST_F(SerializerFaults, NothingIsSavedBeforeTheFirstLoad)
{
    Step();
    SaveMotion(MotionSamples::Motion(2));
    // Kept as text so that any later write with different content shows up, even one that still
    // parses.
    const auto stored = Text(Document());

    // A screen whose serializer has not run its first frame yet: requests wait for the load.
    OpenScreen();
    // Disabled before its first frame, the serializer has loaded nothing, and the holder's motion
    // is not the stored one. Writing it now would replace the two stored scenes.
    serializer->SetEnabled(false);
    Step();
    serializer->Save();
    Step(2);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Text(Document()), stored);

    serializer->SetEnabled(true);
    Step();
    // The waiting request is honoured once the load is done. It writes the motion just loaded,
    // which gives the same text as before.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Timeline()->SceneCount(), 2);
    EXPECT_EQ(Text(Document()), stored);
}

TEST_F(SerializerFaults, AFailedWriteIsReportedAndTheNextSaveStartsAgain)
{
    Step();
    // This turns the document's path into a folder with something in it, which a file cannot
    // replace.
    fs::create_directories(Document() / "in the way");
    Timeline()->AddSceneInfo(MotionSamples::Scene(1));
    log.ExpectErrorPrefix("motion not saved: cannot replace ");
    serializer->Save();
    Step(3);
    // One attempt in three frames: a failed write is not repeated until someone asks again.
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(serializer->LastSaveResult().ok);

    fs::remove_all(Document());
    serializer->Save();
    Step();
    EXPECT_TRUE(serializer->LastSaveResult().ok) << serializer->LastSaveResult().message;
    // The scene added before the failure was still in memory and is stored now without being added
    // again.
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), 1u);
}

TEST_F(SerializerFaults, AnotherMotionOpensOnlyOnceTheEditsOfAFailedWriteAreKept)
{
    Step();
    // A sound motion, so a refusal to open it can only be due to the unsaved edit in the current
    // one.
    Put(data / "save/quarn/other/other.quarn", ValidDocument());
    fs::create_directories(Document() / "in the way");
    Timeline()->AddSceneInfo(MotionSamples::Scene(1));
    log.ExpectErrorPrefix("motion not saved: cannot replace ");
    serializer->Save();
    Step();
    ASSERT_FALSE(serializer->LastSaveResult().ok);

    // Opening would drop the current motion from memory, and the failed write left the edit
    // nowhere else.
    EXPECT_FALSE(serializer->Open("other")) << "the edit is in no file yet";
    EXPECT_EQ(serializer->OpenFolder(), "my_motion");
    EXPECT_EQ(holder->handOvers, 0);

    fs::remove_all(Document());
    // No save is requested here. Open itself writes the waiting edit first, and switches because
    // that now succeeds.
    ASSERT_TRUE(serializer->Open("other"));
    EXPECT_EQ(serializer->OpenFolder(), "other");
    // The blocked path was removed above, so this document exists only because Open wrote it, with
    // the one edited scene.
    EXPECT_EQ(DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(), 1u);
}

TEST_F(SerializerFaults, ASaveStillPendingWhenTheAppQuitsIsWritten)
{
    Step();
    Timeline()->AddSceneInfo(MotionSamples::Scene(4));
    serializer->Save();
    // No frame runs between the request and the shutdown, so the write normally made at the end of
    // a frame has to happen here.
    world.Shutdown();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Entries(Images()), (std::set<std::string> {MotionSamples::Name(4)}));
}

} // namespace
