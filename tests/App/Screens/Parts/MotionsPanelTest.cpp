/*
 * Drives the motion library panel by button presses, typed text, dropped files and a scripted file
 * dialog, then compares three places that must agree: the rows and status text, the motion held in
 * memory, and the folders on disk. Most of the risk lies in the save that waits for the end of the
 * frame, so many tests edit the open motion and act on the panel before stepping. OpenScreen()
 * rebuilds the screen over the same data folder and settings, which stands for a restart of the
 * app. A test that needs a failing disk blocks the document's place or injects a write fault.
 */
#include "App/Screens/Parts/MotionsPanel.h"

#include "App/Scripting/ObjectPath.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/IFileChooser.h"
#include "Engine/Core/Settings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/MotionLibraryPanel.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Motions/TestMotionHolder.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

// The recording screen reduced to a motion holder, the serializer, the confirmation dialog and
// the panel, over a data folder holding "my_motion" (2 scenes) and "Waving" (3 scenes).
class MotionsPanelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        store.emplace(data / "settings.json");
        // The first motion has scenes 0 and 1 and keeps the samples' own name, "Oh! My motion!",
        // which differs from its folder. It is written straight to that folder, so the tests can
        // rely on "my_motion".
        auto appMotion = MotionSamples::Motion(2);
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *appMotion));
        // Scenes 10, 11 and 12. The library picks the folder here, so its name is kept for the
        // tests rather than assumed to equal "Waving".
        waving = library.Add(*MotionSamples::Motion(3, 10), "Waving").folder;
        ASSERT_FALSE(waving.empty());
        OpenScreen();
    }

    // The screen as it is after a start of the app, its first frame run.
    void OpenScreen()
    {
        // The old screen goes completely while the data folder and the store stay, so what a test
        // finds afterwards came from one of those two.
        world.Shutdown();
        // Ended first: ending it later would take out the new installation of the same store.
        _storeInstalled.Reset();
        _storeInstalled = world.Systems().settings.Install(*store);
        events = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        auto& object = world.CreateObject("recording");
        auto& newHolder = object.AddComponent<testing_support::TestMotionHolder>();
        auto& serializer = object.AddComponent<kelo::QuarnSerializer>();
        // Holder and serializer point at each other and must be joined before the panel is built
        // on the serializer and before the first frame runs.
        serializer.motionContoller = &newHolder;
        newHolder.serializer = &serializer;
        auto& dialogPanel = world.CreateObject("Confirm Dialog");
        auto& dialog = world.CreateObject("Dialog").AddComponent<kelo::ConfirmationDialog>();
        dialog.panel = dialogPanel;
        auto& canvas = world.CreateObject("Menu");
        panel = &kelo::MotionsPanel::Build(world, canvas, serializer, dialog, {}).library;
        holder = &newHolder;
        this->dialog = &dialog;
        this->serializer = &serializer;
        Step();
    }

    engine::GameObject& Object(const std::string& name) const
    {
        // Hidden objects do not count, so a test cannot press a button that the user would not
        // see. A miss throws, since a reference has no empty value; the test then fails with the
        // object's name.
        engine::GameObject* found = kelo::ObjectPath::Resolve(world, name, kelo::ObjectPath::Include::ActiveOnly);
        if (!found)
            throw std::runtime_error("no active object " + name);
        return *found;
    }
    void Press(const std::string& button) { testing_support::Click(*Object(button).GetComponent<engine::Button>()); }
    void Type(const std::string& field, const std::string& text)
    {
        Object(field).GetComponent<engine::InputField>()->SetText(text);
    }
    std::string Status() const { return Object("Motion Status Text").GetComponent<engine::Text>()->GetText(); }

    // The rows shown, in order.
    std::vector<engine::GameObject*> Rows() const
    {
        std::vector<engine::GameObject*> rows;
        const engine::GameObject& content = Object("Motion List Frame/Viewport/Content");
        // Hidden children are passed over, so index 1 is the second row on view and not simply the
        // second child.
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i)->ActiveSelf())
                rows.push_back(content.Child(i));
        return rows;
    }
    static std::string RowText(const engine::GameObject& row, const char* part)
    {
        return row.Find(part)->GetComponent<engine::Text>()->GetText();
    }
    // The rows are fetched again for each press, as an earlier action may have changed the list.
    // at() throws when there are too few rows.
    void PressRow(std::size_t index) { testing_support::Click(*Rows().at(index)->GetComponent<engine::Button>()); }

    // The motion a new screen would open, as read from its folder.
    std::shared_ptr<kelo::MotionInfo> Stored(const std::string& folder) const
    {
        // Read from disk and not from the holder, so it shows what was really saved. Callers
        // dereference the result unchecked, so the folder must hold a readable motion.
        const auto path = library.FolderOf(folder);
        auto read = QuarnMotionFolder::Read(
            QuarnMotionFolder::DocumentPath(path, folder), QuarnMotionFolder::ImagesFolder(path));
        return read.motion;
    }
    std::vector<std::string> Folders() const
    {
        std::vector<std::string> folders;
        for (const auto& entry : library.List())
            folders.push_back(entry.folder);
        return folders;
    }
    // An edit of the open motion, saved at the end of the frame as the editor's saves are.
    void EditOpenMotion(int seed)
    {
        // The scene goes to the end of timeline 0 and Save() leaves the writing for later. Tests
        // that act on the panel without a Step() in between check that the panel writes the
        // pending edit first.
        holder->MotionInfo()->FindTimeline(0)->AddSceneInfo(MotionSamples::Scene(seed));
        serializer->Save();
    }

    // The folder comes first and so is removed last, after the paths, the library and the settings
    // that lie in it.
    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    MotionLibrary library {data.Path()};
    std::optional<engine::Settings> store;
    std::string waving;
    // Assigned again by each OpenScreen(), so a test must not keep the objects behind them across
    // that call.
    engine::Ref<testing_support::TestMotionHolder> holder;
    engine::Ref<kelo::QuarnSerializer> serializer;
    engine::Ref<kelo::ConfirmationDialog> dialog;
    engine::Ref<kelo::MotionLibraryPanel> panel;
    engine::Ref<engine::EventSystem> events;

private:
    // Declared after the store, so the installation ends before the store it points to is
    // destroyed.
    engine::Connection _storeInstalled;
};

TEST_F(MotionsPanelTest, TheListShowsEachMotionWithItsSceneCountTotalTimeAndFirstPicture)
{
    Press("Motions Button");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(*rows[0], "Name"), "Oh! My motion!");
    // Play times 1.0 and 1.25; the open motion is marked.
    EXPECT_EQ(RowText(*rows[0], "Details"), "2 scenes \u00b7 2.2 s \u00b7 open");
    EXPECT_EQ(RowText(*rows[1], "Name"), "Waving");
    // Scene n plays for 1 + n / 4 seconds: 3.5 + 3.75 + 4.0 = 11.25, a tie that one decimal shows
    // as 11.2, just as 2.25 shows as 2.2 above.
    EXPECT_EQ(RowText(*rows[1], "Details"), "3 scenes \u00b7 11.2 s");
    const auto& thumbnail = rows[1]->Find("Thumbnail")->GetComponent<engine::RawImage>()->texture;
    ASSERT_TRUE(thumbnail);
    // Opening the list reads no picture: its file is held, and read when its row is drawn.
    EXPECT_FALSE(thumbnail->IsDecoded());
    EXPECT_TRUE(thumbnail->CanReleasePixels());
    // Compared after the two checks above, because comparing needs the picture itself and would
    // spoil the check that nothing was decoded yet.
    EXPECT_TRUE(*thumbnail == *MotionSamples::Picture(10));
    EXPECT_EQ(Object("Motion Name Text").GetComponent<engine::Text>()->GetText(), "Oh! My motion!");

    // A motion without scenes shows its empty frame, and the open one cannot be opened again.
    Press("New Motion Button");
    // The alpha of a button's face tells whether it looks usable. The new motion is now both open
    // and selected, so the Open button must look fainter than the New button.
    const auto faceAlpha
        = [&](const char* button) { return Object(button).GetComponent<engine::Button>()->TargetGraphic()->color.w; };
    EXPECT_LT(faceAlpha("Open Motion Button"), faceAlpha("New Motion Button"));
    // The search is anchored at position 0, so "0 scenes" matches and "10 scenes" would not. A
    // row's thumbnail must be active exactly when its details do not start that way.
    for (const engine::GameObject* row : Rows())
        EXPECT_EQ(row->Find("Thumbnail")->ActiveSelf(), RowText(*row, "Details").rfind("0 scenes", 0) != 0)
            << RowText(*row, "Name");
    // Row 0 is no longer the open motion, so selecting it makes the Open button look usable again.
    PressRow(0);
    EXPECT_FLOAT_EQ(faceAlpha("Open Motion Button"), faceAlpha("New Motion Button"));
}

TEST_F(MotionsPanelTest, OpeningAnotherMotionSavesTheOpenOneFirstAndIsOpenedAgainAtTheNextStart)
{
    // No frame is stepped after this edit, so its save is still pending when the other motion is
    // opened.
    EditOpenMotion(7);
    Press("Motions Button");
    PressRow(1);
    Press("Open Motion Button");
    // The edit pending in the frame reached my_motion, not the motion opened.
    EXPECT_EQ(Stored("my_motion")->FindTimeline(0)->SceneCount(), 3);
    EXPECT_EQ(holder->MotionInfo()->Name(), "Waving");
    // The setting holds the folder and not the shown name, so a rename does not break the way back
    // to the motion.
    EXPECT_EQ(store->GetString(MotionLibrary::kLastOpenedKey), waving);

    // After the switch a save has to go to the new folder: Waving grows from 3 to 4 scenes while
    // my_motion stays at 3.
    EditOpenMotion(8);
    Step();
    EXPECT_EQ(Stored(waving)->FindTimeline(0)->SceneCount(), 4);
    EXPECT_EQ(Stored("my_motion")->FindTimeline(0)->SceneCount(), 3);

    OpenScreen();
    EXPECT_EQ(holder->MotionInfo()->Name(), "Waving");
    EXPECT_EQ(holder->MotionInfo()->FindTimeline(0)->SceneCount(), 4);
}

TEST_F(MotionsPanelTest, AnOpenMotionRenamedKeepsItsNewNameAndFolderThroughItsNextSaves)
{
    Press("Motions Button");
    // No row was pressed: the panel comes up with the open motion selected, and the name field
    // acts on the selection.
    Type("Motion Name Field", "Pick and place");
    Press("Rename Motion Button");
    EXPECT_EQ(Stored("my_motion")->Name(), "Pick and place");
    // The editor writes the whole motion again here. If the rename had changed the file alone,
    // this save would bring the old name back.
    EditOpenMotion(7);
    Step();
    EXPECT_EQ(Stored("my_motion")->Name(), "Pick and place");
    EXPECT_EQ(Stored("my_motion")->FindTimeline(0)->SceneCount(), 3);
    // A rename changes the name inside the document; the folder stays, so the serializer's open
    // folder remains valid.
    EXPECT_EQ(Folders(), (std::vector<std::string> {"my_motion", waving}));
    EXPECT_EQ(Object("Motion Name Text").GetComponent<engine::Text>()->GetText(), "Pick and place");
}

// The screen renders on demand: the name under the strip must change with the open motion, not
// with a later frame.
TEST_F(MotionsPanelTest, TheOpenMotionsNameChangesWithAnOpenAndARenameWithoutWaitingForAFrame)
{
    const auto shownName = [&] { return Object("Motion Name Text").GetComponent<engine::Text>()->GetText(); };
    Press("Motions Button");
    PressRow(1);
    Press("Open Motion Button");
    EXPECT_EQ(shownName(), "Waving");
    // The opened motion is still the selected one, so this renames it and the text under the strip
    // has to follow.
    Type("Motion Name Field", "Wave twice");
    Press("Rename Motion Button");
    EXPECT_EQ(shownName(), "Wave twice");
    // Another motion renamed leaves the open one's name.
    PressRow(0);
    Type("Motion Name Field", "Pick and place");
    Press("Rename Motion Button");
    EXPECT_EQ(shownName(), "Wave twice");
}

TEST_F(MotionsPanelTest, ARenameTheLibraryRefusesChangesNothingAndSaysWhy)
{
    struct Case {
        std::string name;
        std::string says;
    };
    // An empty name, one of 65 characters and one that another motion has already. The second
    // string is the part of the status that must tell the user why.
    const Case cases[] = {
        {"", "Not renamed"},
        {std::string(65, 'x'), "Not renamed"},
        {"Waving", "exists already"},
    };
    Press("Motions Button");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type("Motion Name Field", c.name);
        Press("Rename Motion Button");
        EXPECT_NE(Status().find(c.says), std::string::npos) << Status();
        // Checked on disk and in memory, as a refusal that came too late could leave the two with
        // different names.
        EXPECT_EQ(Stored("my_motion")->Name(), "Oh! My motion!");
        EXPECT_EQ(holder->MotionInfo()->Name(), "Oh! My motion!");
    }
}

TEST_F(MotionsPanelTest, NewAndDuplicateMakeUniqueNamesAndNewOpensTheEmptyMotion)
{
    EditOpenMotion(7);
    Press("Motions Button");
    Press("Duplicate Motion Button");
    // The copy has the edit made a moment before.
    const auto copy = panel->SelectedFolder();
    EXPECT_EQ(Stored(copy)->Name(), "Oh! My motion! 2");
    EXPECT_EQ(Stored(copy)->FindTimeline(0)->SceneCount(), 3);

    Press("New Motion Button");
    // The plain name and its " 2" are taken by the original and the copy, so the next free number
    // is 3.
    EXPECT_EQ(holder->MotionInfo()->Name(), "Oh! My motion! 3");
    EXPECT_EQ(holder->MotionInfo()->FindTimeline(0)->SceneCount(), 0);
    // New also opens its motion, so the setting for the next start has to follow at once.
    EXPECT_EQ(store->GetString(MotionLibrary::kLastOpenedKey), serializer->OpenFolder());
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(MotionsPanelTest, TheMotionOfAFreshStartIsKeptOnceThePanelIsUsedSoANewOneIsAnother)
{
    // Waving is left on disk but was not opened before, so the screen starts with the default
    // motion instead of a stored one.
    fs::remove_all(library.FolderOf("my_motion"));
    OpenScreen();
    Press("Motions Button");
    Press("New Motion Button");
    // The " 2" shows that the default motion already holds the plain name in the library. Without
    // being kept first, it would have been lost when the new one took its place.
    EXPECT_EQ(holder->MotionInfo()->Name(), "Oh! My motion! 2");
    ASSERT_EQ(Folders().front(), "my_motion");
    EXPECT_EQ(Stored("my_motion")->Name(), "Oh! My motion!");
}

TEST_F(MotionsPanelTest, DeletingAsksGoesToTheTrashAndRestoreBringsItBack)
{
    // Resolved directly and not through Object(), which would throw when the text is hidden, one
    // of the two answers wanted here.
    const auto trashSaysEmpty = [&] {
        return kelo::ObjectPath::Resolve(world, "Trash Empty Text", kelo::ObjectPath::Include::ActiveOnly) != nullptr;
    };
    Press("Motions Button");
    Press("Trash Button");
    EXPECT_TRUE(trashSaysEmpty());
    // The same button leads back from the trash to the motions, where row 1 is Waving.
    Press("Trash Button");
    PressRow(1);
    Press("Delete Motion Button");
    ASSERT_TRUE(dialog->IsOpen());
    // While the question is open nothing has been moved yet, and Cancel() leaves it so.
    EXPECT_EQ(Folders().size(), 2u);
    dialog->Cancel();
    EXPECT_EQ(Folders().size(), 2u);

    Press("Delete Motion Button");
    dialog->Confirm();
    EXPECT_EQ(Folders(), (std::vector<std::string> {"my_motion"}));
    EXPECT_EQ(Rows().size(), 1u);
    Press("Trash Button");
    EXPECT_FALSE(trashSaysEmpty());
    // The trash holds a single entry and no row is pressed: it is ready to be restored as the
    // trash is shown. The motion returns under its former folder and becomes the selected row.
    Press("Restore Motion Button");
    EXPECT_EQ(Folders(), (std::vector<std::string> {"my_motion", waving}));
    EXPECT_EQ(Stored(waving)->FindTimeline(0)->SceneCount(), 3);
    EXPECT_EQ(panel->SelectedFolder(), waving);
}

TEST_F(MotionsPanelTest, DeletingTheOpenMotionOpensAnotherAndItsFolderStaysGone)
{
    // Left pending on purpose: the delete must write this edit before it moves the folder, or the
    // trash would get the motion with 2 scenes.
    EditOpenMotion(7);
    Press("Motions Button");
    Press("Delete Motion Button");
    dialog->Confirm();
    EXPECT_EQ(holder->MotionInfo()->Name(), "Waving");
    // This save must go to Waving. If the serializer still held the old folder, the save would
    // create my_motion again.
    EditOpenMotion(8);
    Step();
    EXPECT_FALSE(fs::exists(library.FolderOf("my_motion")));
    ASSERT_EQ(library.Trash().size(), 1u);
    // The trash keeps the edit made just before the delete.
    const auto restored = library.Restore(library.Trash().front().entry);
    EXPECT_EQ(Stored(restored.folder)->FindTimeline(0)->SceneCount(), 3);
}

TEST_F(MotionsPanelTest, AMotionTheEditorCannotShowIsNeitherOpenedNorFallenBackToAndThePanelSaysWhy)
{
    // Listed before "Waving", so the fallback after a delete meets it first.
    const std::string onlyTimelineOne
        = R"({"_name":"Elsewhere","_robotType":1,"_eventTimelineList":[{"_eventType":1,"_sceneList":[],"_repeat":false}]})";
    // Written as raw text past the library, so that a document whose one timeline has event type 1
    // gets into the list.
    const auto elsewhere = library.FolderOf("Elsewhere") / "Elsewhere.quarn";
    fs::create_directories(elsewhere.parent_path());
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(elsewhere, onlyTimelineOne));
    Press("Motions Button");
    ASSERT_EQ(Rows().size(), 3u);
    PressRow(1);
    EXPECT_EQ(RowText(*Rows()[1], "Details"), "cannot be opened: it has no timeline 0");
    EXPECT_FALSE(Object("Open Motion Button").GetComponent<engine::Button>()->interactable);
    // Asked all the same (the file may have changed since the list was read), it says why.
    panel->OpenSelected();
    EXPECT_EQ(Status(),
        "Not opened: \"Elsewhere\" cannot be edited: it has no timeline 0, the one the editor shows and plays");
    EXPECT_EQ(serializer->OpenFolder(), "my_motion");
    // The refused open must leave the serializer on my_motion, so the next edit is still saved
    // there.
    EditOpenMotion(7);
    Step();
    EXPECT_EQ(Stored("my_motion")->FindTimeline(0)->SceneCount(), 3);

    PressRow(0);
    Press("Delete Motion Button");
    dialog->Confirm();
    // Elsewhere comes next in the list but has no timeline 0, so the fallback goes on to Waving.
    EXPECT_EQ(serializer->OpenFolder(), waving);
    EXPECT_EQ(holder->MotionInfo()->Name(), "Waving");
    EditOpenMotion(8);
    Step();
    EXPECT_EQ(Stored(waving)->FindTimeline(0)->SceneCount(), 4);
    // Byte for byte as written: neither the refused open nor a later save has touched it.
    EXPECT_EQ(engine::AtomicFile::ReadFile(elsewhere, 1 << 20).bytes, onlyTimelineOne);
}

TEST_F(MotionsPanelTest, TheOpenMotionIsNotDeletedWhileItsLastWriteFails)
{
    Press("Motions Button");
    // Its document's place taken by a folder: the next write cannot rename over it.
    const auto document = QuarnMotionFolder::DocumentPath(library.FolderOf("my_motion"), "my_motion");
    fs::remove(document);
    fs::create_directories(document / "in the way");
    EditOpenMotion(7);
    // Expected before the frame that logs it, and by its prefix, since the rest depends on the
    // path and the system's message.
    log.ExpectErrorPrefix("motion not saved: cannot replace ");
    Step();
    ASSERT_FALSE(serializer->LastSaveResult().ok);

    Press("Delete Motion Button");
    dialog->Confirm();
    // rfind with position 0 returns 0 exactly when the status starts with this text; the system's
    // own reason follows it.
    EXPECT_EQ(Status().rfind("Not deleted: the open motion could not be saved, and the trash would keep it "
                             "without its latest edits: cannot replace ",
                  0),
        0u)
        << Status();
    EXPECT_EQ(serializer->OpenFolder(), "my_motion");
    EXPECT_TRUE(library.Trash().empty());

    // Once a write succeeds it may go, and it stays gone.
    fs::remove_all(document);
    Press("Delete Motion Button");
    dialog->Confirm();
    EXPECT_EQ(Status(), "Deleted \"Oh! My motion!\" (kept in the trash)");
    EXPECT_EQ(serializer->OpenFolder(), waving);
    EditOpenMotion(8);
    Step();
    EXPECT_FALSE(fs::exists(library.FolderOf("my_motion")));
    ASSERT_EQ(library.Trash().size(), 1u);
    const auto restored = library.Restore(library.Trash().front().entry);
    // Two scenes plus the edit whose first write failed: the second delete saved again before
    // moving the folder, so nothing was lost.
    EXPECT_EQ(Stored(restored.folder)->FindTimeline(0)->SceneCount(), 3);
}

TEST_F(MotionsPanelTest, TheOpenMotionsRowShowsWhatTheStripHoldsWhileItsFileLagsBehind)
{
    // A full disk takes no picture and no document.
    std::optional<engine::AtomicFile::ScopedWriteFault> full;
    // The fault answers ENOSPC for whatever path is written and stays in place to the end of the
    // test, so the edits below remain in memory.
    full.emplace([](const fs::path&) { return ENOSPC; });
    log.ExpectErrorPrefix("motion not saved: cannot write ");
    // Taking one scene out and adding another keeps the count at 2, the same as in the file, so
    // the total time and the first picture have to tell memory from disk.
    holder->MotionInfo()->FindTimeline(0)->RemoveSceneInfo(holder->MotionInfo()->FindTimeline(0)->GetSceneInfo(0));
    serializer->Save();
    EditOpenMotion(7);
    Step();
    ASSERT_TRUE(serializer->IsFailing());
    ASSERT_EQ(Stored("my_motion")->FindTimeline(0)->SceneCount(), 2) << "the file still holds the old scenes";

    Press("Motions Button");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Scene 1 (1.25 s) and the new scene 7 (2.75 s); the file has scenes 0 and 1 (2.25 s).
    EXPECT_EQ(RowText(*rows[0], "Details"), "2 scenes \u00b7 4.0 s \u00b7 open");
    const auto& thumbnail = rows[0]->Find("Thumbnail")->GetComponent<engine::RawImage>()->texture;
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(*thumbnail == *MotionSamples::Picture(1)) << "the strip's first picture, not the file's";

    holder->MotionInfo()->SetName("Renamed on the strip");
    EditOpenMotion(8);
    Step();
    // Closed and opened again so that the rows are filled anew from the motion as it is now.
    Press("Motions Close Button");
    Press("Motions Button");
    EXPECT_EQ(RowText(*Rows()[0], "Name"), "Renamed on the strip");
    // Scene 8 plays for 3.0 s, which brings the 4.0 s above to 7.0 s.
    EXPECT_EQ(RowText(*Rows()[0], "Details"), "3 scenes \u00b7 7.0 s \u00b7 open");
    log.ExpectErrorPrefix("lost ");
}

TEST_F(MotionsPanelTest, SetAsideCopiesAreListedBesideTheTrashAndExportedFromThereAsTheyAre)
{
    const std::string entry = "my_motion.unreadable-20270104_094036124";
    const auto aside = library.MotionsFolder() / entry;
    const std::string document = R"({"_name":"Mine","_robotType":1})";
    fs::create_directories(aside);
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(aside / "my_motion.quarn", document));
    Press("Motions Button");
    Press("Trash Button");
    // The trash itself holds nothing, but a set-aside copy is listed on the same view, so it must
    // not be called empty.
    EXPECT_EQ(kelo::ObjectPath::Resolve(world, "Trash Empty Text", kelo::ObjectPath::Include::ActiveOnly), nullptr);
    const engine::GameObject& row = Object("Set Aside Row");
    EXPECT_EQ(RowText(row, "Name"), "Mine");
    // The time is read from the stamp at the end of the folder's name and shown to the minute.
    EXPECT_EQ(RowText(row, "Details"), "could not be read \u00b7 set aside 2027-01-04 09:40");

    // With the path field still empty there is nowhere to export to, and the status asks for a
    // folder.
    Press("Export Set Aside Button");
    EXPECT_EQ(Status(), "Not exported: type the folder to export the set-aside copy into");
    const auto outside = data / "rescued";
    Type("Motion Path Field", outside.string());
    Press("Export Set Aside Button");
    EXPECT_EQ(Status(), "Exported the set-aside " + entry + " to " + outside.string());
    // The document is copied as it stands and not read and written again, which matters for a copy
    // set aside as unreadable.
    EXPECT_EQ(engine::AtomicFile::ReadFile(outside / "my_motion.quarn", 1 << 20).bytes, document);
    Press("Export Set Aside Button");
    EXPECT_EQ(Status(), "Not exported: " + outside.string() + " is not empty");
}

TEST_F(MotionsPanelTest, ExportAndImportPassAMotionThroughATypedFolderThatIsRemembered)
{
    // Neither this folder nor its parent exists yet, so the export has to create both.
    const auto outside = data / "shared/waving export";
    Press("Motions Button");
    PressRow(1);
    Type("Motion Path Field", outside.string());
    Press("Export Motion Button");
    // The document is named after the folder it lies in, not after the motion, so the import can
    // find it there.
    ASSERT_TRUE(fs::exists(outside / "waving export.quarn")) << Status();
    // Exporting again would write into a folder with files in it: refused.
    Press("Export Motion Button");
    EXPECT_NE(Status().find("not empty"), std::string::npos) << Status();

    Press("Import Motion Button");
    const auto imported = panel->SelectedFolder();
    // A failed import would leave Waving selected, and the comparison below would then look at the
    // wrong motion.
    ASSERT_NE(imported, waving) << Status();
    // The same scenes as Waving; the name alone differs, since "Waving" is taken in this library.
    const auto expected = MotionSamples::Motion(3, 10);
    expected->SetName("Waving 2");
    MotionSamples::ExpectSameMotion(*Stored(imported), *expected);
    EXPECT_EQ(Folders().size(), 3u);

    OpenScreen();
    Press("Motions Button");
    EXPECT_EQ(Object("Motion Path Field").GetComponent<engine::InputField>()->GetText(), outside.string());
}

TEST_F(MotionsPanelTest, AnImportSaysWhichPicturesItCouldNotBringAlong)
{
    const auto outside = data / "shared/waving export";
    Press("Motions Button");
    PressRow(1);
    Type("Motion Path Field", outside.string());
    Press("Export Motion Button");
    // Waving's pictures are 10, 11 and 12. With the first and last gone the import still succeeds,
    // keeps the motion and names the two.
    for (int scene : {10, 12})
        ASSERT_TRUE(fs::remove(outside / "images" / MotionSamples::Name(scene))) << Status();
    Press("Import Motion Button");
    EXPECT_EQ(Status(),
        "Imported \"Waving 2\"; 2 pictures are missing: " + MotionSamples::Name(10) + ", " + MotionSamples::Name(12));
    EXPECT_EQ(Folders().size(), 3u);
}

TEST_F(MotionsPanelTest, ATypedFileNameExportsAndImportsAOneFileMotion)
{
    fs::create_directories(data / "shared");
    // The .kelo ending makes the export write one file, where a path without it is taken as a
    // folder.
    const auto file = data / "shared/waving.kelo";
    Press("Motions Button");
    PressRow(1);
    Type("Motion Path Field", file.string());
    Press("Export Motion Button");
    ASSERT_TRUE(fs::is_regular_file(file)) << Status();
    EXPECT_EQ(Status(), "Exported \"Waving\" to " + file.string());
    // A typed path has had nobody confirm a replacement, so an existing file is refused and not
    // overwritten.
    Press("Export Motion Button");
    EXPECT_NE(Status().find(file.string() + " exists"), std::string::npos) << Status();

    Press("Import Motion Button");
    const auto expected = MotionSamples::Motion(3, 10);
    expected->SetName("Waving 2");
    MotionSamples::ExpectSameMotion(*Stored(panel->SelectedFolder()), *expected);
    EXPECT_EQ(Status(), "Imported \"Waving 2\"");
}

TEST_F(MotionsPanelTest, AFileDroppedOnTheWindowIsImportedAndThePanelSaysSo)
{
    const auto file = data / "dropped.kelo";
    // Exported without the panel, so it is still closed when the file is dropped and has to show
    // itself.
    ASSERT_TRUE(kelo::MotionExchange::Export(kelo::MotionLibrary(data.Path()), waving, file));
    // The drop waits in the input queue like a key press, and the import happens in the frame that
    // follows.
    events->Input().FileDropped(file.string());
    Step();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(Status(), "Imported \"Waving 2\"");
    EXPECT_EQ(Folders().size(), 3u);

    // A dropped folder that is no motion gets the typed path's answer.
    fs::create_directories(data / "holiday");
    events->Input().FileDropped((data / "holiday").string());
    Step();
    EXPECT_EQ(Status(), "Not imported: " + (data / "holiday").string() + ": holds 0 .quarn documents, not exactly one");
    EXPECT_EQ(Folders().size(), 3u);
}

// The desktop's file dialog, answering each request as the test says.
class ScriptedChooser : public engine::IFileChooser {
public:
    void OpenFile(const Request& request, Callback answered) override { Ask("open", request, std::move(answered)); }
    void SaveFile(const Request& request, Callback answered) override { Ask("save", request, std::move(answered)); }

    // Set by the test before the button is pressed; it stays the answer to later requests until it
    // is changed.
    Answer next;
    std::vector<std::string> asked;
    Request last;

private:
    void Ask(const char* kind, const Request& request, Callback answered)
    {
        // The request is recorded first and answered within the same call, so the export or import
        // is finished when Press() returns and no frame is needed.
        asked.emplace_back(kind);
        last = request;
        answered(next);
    }
};

TEST_F(MotionsPanelTest, ExportAndImportGoThroughTheDesktopsFileDialogAndFallBackOnTheTypedPath)
{
    using Outcome = engine::IFileChooser::Outcome;
    ScriptedChooser chooser;
    // Installed after the chooser is made, so it ends before the chooser does.
    const auto installed = world.Systems().fileChooser.Install(chooser);
    fs::create_directories(data / "shared");
    const auto chosen = data / "shared/mine.kelo";
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(chosen, "replace me"));
    Press("Motions Button");
    PressRow(1);
    // An existing folder in the path field becomes the folder where the dialog starts.
    Type("Motion Path Field", (data / "shared").string());

    // The dialog asked about replacing the file the user chose.
    chooser.next = {Outcome::Chosen, chosen, {}};
    Press("Export Motion Button");
    EXPECT_EQ(chooser.asked, std::vector<std::string> {"save"});
    EXPECT_EQ(chooser.last.currentName, "Waving.kelo");
    EXPECT_EQ(chooser.last.currentFolder, data / "shared");
    EXPECT_EQ(Status(), "Exported \"Waving\" to " + chosen.string());
    EXPECT_EQ(Object("Motion Path Field").GetComponent<engine::InputField>()->GetText(), chosen.string());
    // A name typed without the extension gets it, and is not replaced unasked.
    chooser.next = {Outcome::Chosen, data / "shared/mine", {}};
    Press("Export Motion Button");
    // The dialog saw "mine", while "mine.kelo" exists from the export above, so the user has not
    // agreed to replace that file.
    EXPECT_NE(Status().find((data / "shared/mine.kelo").string() + " exists"), std::string::npos) << Status();

    // Cancelled: nothing happens.
    chooser.next = {Outcome::Cancelled, {}, {}};
    Press("Import Motion Button");
    EXPECT_EQ(chooser.asked.back(), "open");
    EXPECT_EQ(Folders().size(), 2u);

    // The file holds Waving from the first export, and that name is taken here, so it arrives as
    // "Waving 2" and becomes the selected motion.
    chooser.next = {Outcome::Chosen, chosen, {}};
    Press("Import Motion Button");
    EXPECT_EQ(Status(), "Imported \"Waving 2\"");

    // Without a dialog the typed path serves, as before there was one (for the import just selected).
    chooser.next = {Outcome::Unavailable, {}, "no portal"};
    // A path without the .kelo ending, so the selected "Waving 2" goes out as a folder with
    // folder.quarn in it.
    Type("Motion Path Field", (data / "shared/folder").string());
    Press("Export Motion Button");
    EXPECT_TRUE(fs::exists(data / "shared/folder/folder.quarn")) << Status();
    Press("Import Motion Button");
    // The number is added to the whole name as it came in, "Waving 2", which is taken; it is not
    // counted up to "Waving 3".
    EXPECT_EQ(Status(), "Imported \"Waving 2 2\"");
}

} // namespace
