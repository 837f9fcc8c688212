/*
 * Drives the recording strip of the Control screen through real input, queued keys and mouse
 * events or clicked buttons, and checks what the screen then shows, stores and logs. Tests set up
 * fakes or files first, call Open, queue input, let at least one frame run, and then read the
 * cards back through the scene graph. Card order is checked through the first axis of each scene's
 * pose, so distinct axis values act as labels for the cards. Calling Open a second time in a test
 * loads the screen again from the same data folder, which shows what was really saved.
 */
#include "App/Screens/Parts/RecordingStrip.h"
#include "App/Screens/ControlScreen.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/AtomicFile.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/RenderTexture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"
#include "Motions/Scene/SceneController.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/UI/SceneClipboard.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/App/Screens/AppScreenFixture.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/Click.h"
#include "tests/Support/FakeClipboard.h"
#include "tests/Support/Fifo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::Key;

// Stands in for the renderer: a capture stores a picture of one colour and notes the camera.
class CapturingRenderer : public engine::IRenderSystem {
public:
    // The camera must already have a target texture, since it is dereferenced without a check. The
    // picture takes its size from that target, so a test can read the size the strip asked for
    // from the finished card.
    bool Capture(engine::Camera& camera) override
    {
        auto& target = *camera.targetTexture;
        engine::Texture2D picture(target.Width(), target.Height(), engine::TextureFormat::RGB24);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixel(x, y, colour);
        target.StoreContents(picture);
        cameras.push_back(&camera);
        return true;
    }
    // Borrowed pointers, one for each capture in order. They are valid only while the screen's
    // cameras exist, so read them before opening the screen again.
    std::vector<engine::Camera*> cameras;
    // Used by the next capture. A test that must tell pictures apart sets it before recording each
    // scene.
    engine::Color32 colour {0, 0, 0, 255};
};

// The Control screen headless over a fresh data folder.
class RecordingStripTest : public testing_support::AppScreenFixture {
protected:
    // Throws rather than returning null, so a misspelt or missing object ends the test with its
    // name in the message, and callers can use the reference directly.
    engine::GameObject& Named(const std::string& name) const
    {
        engine::GameObject* object = world.Find(name);
        if (object == nullptr)
            throw std::runtime_error("no object named " + name);
        return *object;
    }
    // False both for an object that is missing and for one that is inactive itself or under an
    // inactive parent. A negative check therefore also passes when the name does not exist; use
    // Named where existence matters.
    bool Shown(const std::string& name) const
    {
        const engine::GameObject* object = world.Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // These accessors look the component up afresh on each call instead of keeping a reference, so
    // they stay usable after a test opens the screen again. The component itself is not checked
    // for null.
    QuarnController& Robot() const { return *Named("Robot Controller").GetComponent<QuarnController>(); }
    EventTimelineController& Editor() const { return *Named("Timeline").GetComponent<EventTimelineController>(); }
    MotionController& Motion() const { return *Named("Recording").GetComponent<MotionController>(); }
    std::vector<engine::GameObject*> Cards() const { return Named("Timeline Content").Children(); }
    // Position of the editor's selected card in the strip, counted from 0, or -1 when none is
    // selected. With several cards selected this is still a single index.
    int Selected() const
    {
        const engine::GameObject* card = Editor().SelectedScene();
        return card ? card->SiblingIndex() : -1;
    }
    // The first axis of each card's scene, in strip order.
    std::vector<float> CardAxes() const
    {
        // Reads the pose out of the control info stored in each scene, not from the robot, so it
        // shows what was recorded. An empty pose throws from at(0). Tests compare these floats
        // exactly, which is why they record whole numbers.
        std::vector<float> axes;
        for (engine::GameObject* card : Cards())
            axes.push_back(
                QuarnControlInfo::From(card->GetComponent<SceneController>()->SceneInfo()->ControlInfo)->Pose.at(0));
        return axes;
    }
    void Tap(const std::string& name)
    {
        // The click is followed by one frame, so checks after a Tap see the screen once it has
        // reacted.
        testing_support::Click(*Named(name).GetComponent<engine::Button>());
        Step();
    }
    // Keys pressed together in one frame, released in the same frame.
    void Keys(const std::vector<Key>& keys)
    {
        // Every key goes down before the first one goes up, in the order given. List modifiers
        // first, as in Control, Shift, Z, so that they are already held when the last key arrives.
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        for (Key key : keys)
            input.KeyDown(key);
        for (Key key : keys)
            input.KeyUp(key);
        Step();
    }
    // A click on the card with the key held from before the press to after the release.
    void ClickCardHolding(int index, Key key)
    {
        // The card's centre is measured before the events are queued, at its current scroll
        // position. Key down, mouse down, mouse up and key up all fall in one frame, so the result
        // depends on the modifier held at the time of the click, not on the one at the end of the
        // frame.
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        const engine::Vec2 at = engine::RectTransform::Of(*Cards().at(std::size_t(index))).ScreenRect().Center();
        input.KeyDown(key);
        input.MouseDown(at);
        input.MouseUp(at);
        input.KeyUp(key);
        Step();
    }
    std::string Status() const { return Named("Strip Status Text").GetComponent<engine::Text>()->GetText(); }
    // Records scenes with the first axis at each of `axes`.
    void Record(std::initializer_list<float> axes)
    {
        // Each value moves the robot and then presses Insert, which takes the current pose as a
        // new scene. One frame runs for each scene, and each scene is an undo step of its own.
        for (float axis : axes) {
            Robot().SetAxisPosition(0, axis);
            Keys({Key::Insert});
        }
    }
};

TEST_F(RecordingStripTest, TheStripHoldsItsNamedPartsAndACardIsAFifthOfTheWindow)
{
    Open();
    for (const char* name : {"Timeline", "Timeline Content", "Add Scene Button", "Play Button", "Repeat Toggle",
             "Total Time Text", "Clear Button", "Undo Button", "Redo Button"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : {"Pause Button", "Play Time Text", "Time Bar", "Protector Panel", "Scene Update Button"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(Named("Total Time Text").GetComponent<engine::Text>()->GetText(), "Total Time : 0.0");

    Tap("Add Scene Button");
    ASSERT_EQ(Cards().size(), 1u);
    engine::GameObject& card = *Cards().front();
    EXPECT_EQ(card.Name(), "Scene Card");
    EXPECT_NE(card.Find("Play Time Bar/Play Time Handle"), nullptr);
    ASSERT_NE(card.Find("Face/Duration Text"), nullptr);
    EXPECT_EQ(card.Find("Face/Duration Text")->GetComponent<engine::Text>()->GetText(), "3.0");
    card.GetComponent<engine::Toggle>()->SetIsOn(true);
    Step();
    EXPECT_TRUE(Shown("Scene Update Button"));
    // The update button sits under the selected card itself, so it is looked up by name and then
    // checked for its parent.
    EXPECT_EQ(Named("Scene Update Button").Parent(), &card);

    // The card must scale with the window rather than keep a pixel width. At 800 wide the limits
    // allow 136 to 184 pixels, around the 160 that make a fifth. Each canvas is resized, and a
    // frame runs before the card is measured.
    for (const engine::Vec2 window : {engine::Vec2 {800, 600}, {1280, 800}, {1920, 1080}}) {
        for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>())
            canvas->SetScreenSize(int(window.x), int(window.y));
        Step();
        const float share = engine::RectTransform::Of(card).ScreenRect().width / window.x;
        EXPECT_GT(share, 0.17f) << window.x;
        EXPECT_LT(share, 0.23f) << window.x;
    }
}

TEST_F(RecordingStripTest, AChordWhoseModifiersAreLetGoWithItsKeyStillActs)
{
    // As X11 delivers xdotool's Ctrl+Z: the modifiers go down a frame early, and the key comes
    // with them reported held, in the same instant as their release.
    Open();
    Record({60, 70});
    const struct {
        const char* what;
        Key key;
        std::vector<Key> modifiers;
        std::vector<float> axes;
    } chords[] = {
        {"undo", Key::Z, {Key::Control}, {60}},
        {"redo", Key::Z, {Key::Control, Key::Shift}, {60, 70}},
    };
    engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
    for (const auto& chord : chords) {
        for (Key modifier : chord.modifiers)
            input.KeyDown(modifier);
        // This frame separates the modifiers from the key, so they are already down when the key
        // event comes.
        Step();
        // The modifiers travel with the key event itself. Undo has one modifier and gives {true,
        // false}; redo has two and gives {true, true}, the second flag standing for Shift.
        const engine::KeyModifiers held {true, chord.modifiers.size() > 1};
        input.KeyDown(chord.key, held);
        // The modifiers are released before the frame runs. A check of the modifiers' state at the
        // end of the frame would find nothing held and miss the chord.
        for (Key modifier : chord.modifiers)
            input.KeyUp(modifier);
        input.KeyUp(chord.key);
        Step();
        EXPECT_EQ(CardAxes(), chord.axes) << chord.what;
    }
}

TEST_F(RecordingStripTest, KeysEditTheStripAndOnlySpaceActsWhilePlaying)
{
    Open();
    Record({60, 70, 80});
    ASSERT_EQ(CardAxes(), (std::vector<float> {60, 70, 80}));
    // Each row continues from the state the row before it left, so rows cannot be moved or dropped
    // alone. For instance, duplicating with card 1 (70) selected puts the copy at index 2 and
    // selects it; the undo that follows removes it and leaves nothing selected.
    const struct {
        const char* what;
        std::vector<Key> keys;
        std::vector<float> axes;
        int selected;
    } steps[] = {
        {"next from none is the first", {Key::Control, Key::Right}, {60, 70, 80}, 0},
        {"next", {Key::Control, Key::Right}, {60, 70, 80}, 1},
        {"previous", {Key::Control, Key::Left}, {60, 70, 80}, 0},
        {"previous stops at the first", {Key::Control, Key::Left}, {60, 70, 80}, 0},
        {"escape unselects", {Key::Escape}, {60, 70, 80}, -1},
        {"previous from none is the last", {Key::Control, Key::Left}, {60, 70, 80}, 2},
        {"previous again", {Key::Control, Key::Left}, {60, 70, 80}, 1},
        {"duplicate puts the copy after the original and selects it", {Key::Control, Key::D}, {60, 70, 70, 80}, 2},
        {"undo", {Key::Control, Key::Z}, {60, 70, 80}, -1},
        {"redo", {Key::Control, Key::Shift, Key::Z}, {60, 70, 70, 80}, -1},
        {"undo again", {Key::Control, Key::Z}, {60, 70, 80}, -1},
        {"redo with Y", {Key::Control, Key::Y}, {60, 70, 70, 80}, -1},
        {"select again", {Key::Control, Key::Right}, {60, 70, 70, 80}, 0},
        {"escape", {Key::Escape}, {60, 70, 70, 80}, -1},
        {"delete without a selection does nothing", {Key::Delete}, {60, 70, 70, 80}, -1},
        {"the last card", {Key::Control, Key::Left}, {60, 70, 70, 80}, 3},
        {"a copy of the last card is the last", {Key::Control, Key::D}, {60, 70, 70, 80, 80}, 4},
        {"undo the copy", {Key::Control, Key::Z}, {60, 70, 70, 80}, -1},
    };
    for (const auto& step : steps) {
        Keys(step.keys);
        EXPECT_EQ(CardAxes(), step.axes) << step.what;
        EXPECT_EQ(Selected(), step.selected) << step.what;
    }
    // The table ends with 60, 70, 70, 80 and no selection. Two presses select index 0 and then 1,
    // so the robot goes to 70, and Delete leaves 60, 70, 80.
    Keys({Key::Control, Key::Right});
    Keys({Key::Control, Key::Right});
    EXPECT_FLOAT_EQ(Robot().Axes()[0], 70) << "selecting a card moves the robot, Ctrl+arrow does not jog";
    Keys({Key::Delete});
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70, 80}));

    Keys({Key::Space});
    ASSERT_TRUE(Motion().IsPlaying());
    EXPECT_TRUE(Shown("Protector Panel"));
    EXPECT_TRUE(Shown("Pause Button"));
    // Each of these would leave a trace if it acted: another card, the deleted card back, a copy,
    // a selection or a card less. The checks below look for those traces.
    for (const auto& keys : {std::vector<Key> {Key::Insert}, {Key::Control, Key::Z}, {Key::Control, Key::D},
             {Key::Control, Key::Right}, {Key::Delete}})
        Keys(keys);
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70, 80})) << "no edit while playing";
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(Motion().IsPlaying());
    Keys({Key::Space});
    EXPECT_FALSE(Motion().IsPlaying());
    EXPECT_FALSE(Shown("Protector Panel"));
    // A single undo brings back the deleted card, so neither playing nor the ignored keys added an
    // undo step.
    Keys({Key::Control, Key::Z});
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70, 70, 80})) << "the delete undone";
}

TEST_F(RecordingStripTest, ACardPickedOrCopiedByKeyIsScrolledIntoView)
{
    Open();
    // Eight 3 s cards are twice as long as the strip.
    Record({10, 20, 30, 40, 50, 60, 70, 80});
    const engine::RectF view = engine::RectTransform::Of(Named("Viewport")).ScreenRect();
    // True only when the whole card lies inside the viewport, with half a pixel allowed at each
    // side for rounding.
    const auto shown = [&](int index) {
        const engine::RectF card = engine::RectTransform::Of(*Cards().at(std::size_t(index))).ScreenRect();
        return card.x >= view.x - 0.5f && card.x + card.width <= view.x + view.width + 0.5f;
    };
    // The last card must begin out of sight; otherwise its being visible later would say nothing
    // about scrolling.
    ASSERT_FALSE(shown(7));
    Keys({Key::Control, Key::Left});
    EXPECT_EQ(Selected(), 7);
    EXPECT_TRUE(shown(7));
    // Seven presses walk from index 7 to index 0, which must scroll the strip back the other way.
    for (int i = 0; i < 7; ++i)
        Keys({Key::Control, Key::Left});
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(shown(0));
    // The last card fills the strip's right end, so its copy would land out of sight.
    Keys({Key::Escape});
    // With nothing selected, Control+Left picks the last card, index 7, so the copy arrives as
    // index 8.
    Keys({Key::Control, Key::Left});
    Keys({Key::Control, Key::D});
    EXPECT_EQ(Selected(), 8);
    EXPECT_TRUE(shown(8));
}

TEST_F(RecordingStripTest, PlayingAndTheHomePanelNeverShowTheControlLayerUnderEachOther)
{
    Open();
    // Play is unusable on an empty motion, so the steps need one recorded card.
    Record({60});
    // The rows form one continuous session and depend on their order. The layer and the panel are
    // never both expected, and while playing neither is. A panel closed by Play stays closed after
    // the stop, when the control layer returns instead.
    const struct {
        const char* what;
        const char* tap;
        bool layer;
        bool home;
    } steps[] = {
        {"playing", "Play Button", false, false},
        {"the home button tapped while playing", "Home Button", false, false},
        {"stopped", "Pause Button", true, false},
        {"the panel opened", "Home Button", false, true},
        {"playing, which closes the panel", "Play Button", false, false},
        {"stopped after the panel closed under the player", "Pause Button", true, false},
        {"the panel opened again", "Home Button", false, true},
        {"the motions listed over it", "Motions Button", false, true},
        {"a new motion opened, which stops the player", "New Motion Button", false, true},
        {"the list closed", "Motions Close Button", false, true},
        {"the panel closed", "Home Button", true, false},
    };
    for (const auto& step : steps) {
        Tap(step.tap);
        EXPECT_EQ(Shown("Control Layer"), step.layer) << step.what;
        EXPECT_EQ(Shown("Home Panel"), step.home) << step.what;
    }
}

TEST_F(RecordingStripTest, ToolbarButtonsActOnlyWithSomethingToActOnAndClearAsksFirst)
{
    Open();
    // Reads whether the button accepts clicks, which is separate from whether it is shown.
    const auto usable = [&](const char* name) { return Named(name).GetComponent<engine::Button>()->interactable; };
    EXPECT_FALSE(usable("Undo Button"));
    EXPECT_FALSE(usable("Redo Button"));
    // An empty motion: nothing to play or clear, and a line saying how to begin.
    EXPECT_FALSE(usable("Play Button"));
    EXPECT_FALSE(usable("Clear Button"));
    EXPECT_TRUE(Shown("Empty Strip Hint"));
    // The click goes to a button that is not interactable, so it must not reach the confirmation
    // dialog either.
    Tap("Clear Button");
    EXPECT_FALSE(Shown("Confirm Dialog"));
    Record({60, 70});
    EXPECT_TRUE(usable("Undo Button"));
    EXPECT_FALSE(usable("Redo Button"));
    EXPECT_TRUE(usable("Play Button"));
    EXPECT_TRUE(usable("Clear Button"));
    EXPECT_FALSE(Shown("Empty Strip Hint"));
    Tap("Undo Button");
    EXPECT_EQ(CardAxes(), (std::vector<float> {60}));
    EXPECT_TRUE(usable("Redo Button"));
    Tap("Redo Button");
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70}));

    Tap("Play Button");
    // Two recorded scenes can still be undone here, so the button is off because of playing and
    // not because the history is empty.
    EXPECT_FALSE(usable("Undo Button")) << "no undo while playing";
    EXPECT_EQ(Named("Pause Button").Find("Label")->GetComponent<engine::Text>()->GetText(), "\u25A0 Stop");
    Tap("Pause Button");

    Tap("Clear Button");
    EXPECT_TRUE(Shown("Confirm Dialog"));
    EXPECT_EQ(Named("Confirm Button").Find("Label")->GetComponent<engine::Text>()->GetText(), "Clear");
    Tap("Cancel Button");
    // Opening the dialog must change nothing by itself; the cards go only after the confirmation
    // below.
    EXPECT_EQ(Cards().size(), 2u);
    Tap("Clear Button");
    Tap("Confirm Button");
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(usable("Play Button"));
    EXPECT_TRUE(Shown("Empty Strip Hint"));
    // Clear is one undo step: a single tap brings back both cards in their order.
    Tap("Undo Button");
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70}));
}

TEST_F(RecordingStripTest, TheScreenOpensAgainOnTheStoredCards)
{
    Open();
    Record({50, 100, 130});
    Keys({Key::Control, Key::Right});
    Keys({Key::Control, Key::D});
    // The edits were not saved explicitly, so they must already be on disk when the screen loads
    // again. Duplicating the first card gives four cards of 3 s each, hence the total of 12.0.
    Open();
    EXPECT_EQ(CardAxes(), (std::vector<float> {50, 50, 100, 130}));
    EXPECT_EQ(Named("Total Time Text").GetComponent<engine::Text>()->GetText(), "Total Time : 12.0");
}

TEST_F(RecordingStripTest, APictureIsTheViewCamerasSightAtThePictureSize)
{
    CapturingRenderer renderer;
    // Installed before Open, so the screen starts with this renderer in place. The renderer is
    // declared before the handle, so it is still alive when the handle is destroyed at the end of
    // the test.
    const auto installed = world.Systems().render.Install(renderer);
    Open();
    engine::Camera& view = *Named("Main Camera").GetComponent<engine::Camera>();
    // The zoom changes after the screen is built, so a capture camera that had merely copied the
    // size at start-up would fail the check below.
    view.orthographicSize *= 0.5f;
    Step();
    Tap("Add Scene Button");
    ASSERT_EQ(renderer.cameras.size(), 1u);
    const engine::Camera& camera = *renderer.cameras.front();
    // The capture uses a camera of its own, a child of the view camera. It therefore moves with
    // the view, while projection and size have to be matched separately.
    EXPECT_EQ(camera.GetGameObject().Parent(), &view.GetGameObject());
    EXPECT_EQ(camera.projection, view.projection);
    EXPECT_FLOAT_EQ(camera.orthographicSize, view.orthographicSize) << "the zoom is followed";
    const auto& picture = Cards().front()->Find("Face/Picture")->GetComponent<engine::RawImage>()->texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), RecordingStrip::kPictureWidth);
    EXPECT_EQ(picture->Height(), RecordingStrip::kPictureHeight);
}

// A card whose picture file is missing or is not a PNG says so; re-recorded, it shows the view.
TEST_F(RecordingStripTest, ACardWithoutItsPictureShowsANoPictureMark)
{
    // The stored motion is prepared before Open, because the cards are built from what the folder
    // holds then. Picture 1 is removed and picture 2 is replaced by plain text, which leaves scene
    // 0 as the control case.
    const auto folder = data.Path() / "save/quarn/my_motion";
    ASSERT_TRUE(QuarnMotionFolder::Write(folder, "my_motion", *testing_support::MotionSamples::Motion(3)));
    std::filesystem::remove(folder / "images" / testing_support::MotionSamples::Name(1));
    ASSERT_TRUE(
        engine::AtomicFile::WriteAtomically(folder / "images" / testing_support::MotionSamples::Name(2), "text"));
    CapturingRenderer renderer;
    const auto installed = world.Systems().render.Install(renderer);
    Open();
    ASSERT_EQ(Cards().size(), 3u);
    const auto marked
        = [&](int card) { return Cards().at(static_cast<std::size_t>(card))->Find("Face/No Picture Mark"); };
    const bool expected[] = {false, true, true};
    // The mark object exists on each card and is only switched on or off, so its own active flag
    // is checked rather than whether it can be found.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(marked(i), nullptr);
        EXPECT_EQ(marked(i)->ActiveSelf(), expected[i]) << i;
    }
    EXPECT_EQ(marked(1)->Find("No Picture Text")->GetComponent<engine::Text>()->GetText(), "no picture");

    // Updating needs a selected card, because the button belongs to the selection. Only card 1 is
    // recorded again, so card 2 must keep its mark.
    Cards()[1]->GetComponent<engine::Toggle>()->SetIsOn(true);
    Step();
    Tap("Scene Update Button");
    EXPECT_FALSE(marked(1)->ActiveSelf());
    EXPECT_TRUE(marked(2)->ActiveSelf());
}

// The picture is fitted when the card's width changes, in the same frame, not at a later one.
TEST_F(RecordingStripTest, ACardsPictureKeepsItsAspectAsThePlayTimeChanges)
{
    CapturingRenderer renderer;
    const auto installed = world.Systems().render.Install(renderer);
    Open();
    Tap("Add Scene Button");
    engine::GameObject& card = *Cards().front();
    engine::GameObject& picture = *card.Find("Face/Picture");
    const auto& shown = engine::RectTransform::Of(picture);
    const auto& image = *picture.GetComponent<engine::RawImage>();
    // The width at which the whole picture fits the shown height without distortion.
    const float full = shown.Height() * RecordingStrip::kPictureWidth / RecordingStrip::kPictureHeight;
    for (const float playTime : {1.0f, 3.0f, 1.2f}) {
        // No frame runs between this call and the checks, so the picture must be fitted as part of
        // the change itself.
        card.GetComponent<SceneController>()->SetPlayTime(playTime);
        // The face keeps 12 units of its width free of the picture.
        const float room = engine::RectTransform::Of(*card.Find("Face")).Width() - 12;
        // When the card is too narrow, the picture is cropped and not squeezed: the shown width
        // and the part of the texture used shrink by the same ratio. If full were 160 and room
        // 120, the width would be 120 and the texture part 0.75. A wide card shows the full
        // picture and no more.
        EXPECT_FLOAT_EQ(shown.Width(), std::min(room, full)) << playTime;
        EXPECT_FLOAT_EQ(image.uvRect.width, std::min(room, full) / full) << playTime;
    }
}

TEST_F(RecordingStripTest, TheUnsavedBannerSaysWhyAndHowManyEditsWaitUntilASaveSucceeds)
{
    Open();
    EXPECT_FALSE(Shown("Unsaved Edits Banner"));
    // Held in an optional so that the fault can be ended in the middle of the test by resetting
    // it. Until then each write through AtomicFile fails with the disk-full error.
    std::optional<engine::AtomicFile::ScopedWriteFault> full;
    full.emplace([](const std::filesystem::path&) { return ENOSPC; });
    log.ExpectErrorPrefix("motion not saved: ");
    const auto told
        = [&] { return Named("Unsaved Edits Banner").Find("Message")->GetComponent<engine::Text>()->GetText(); };
    Record({60});
    ASSERT_TRUE(Shown("Unsaved Edits Banner"));
    EXPECT_EQ(told(), "Not saved: the disk is full. 1 edit is waiting.");
    // The count covers edits since the last successful save, not failed attempts for one edit: one
    // scene before and two now make three, and the wording changes to the plural.
    Record({70, 80});
    EXPECT_EQ(told(), "Not saved: the disk is full. 3 edits are waiting.");
    // Runs for two retry intervals, so the banner is checked after saving has had time to be tried
    // again and refused.
    Step(static_cast<int>(2 * QuarnSerializer::kRetrySeconds / kFrame));
    EXPECT_TRUE(Shown("Unsaved Edits Banner")) << "it stays while the disk refuses";

    full.reset();
    // The cast cuts off a part of a frame, so one more frame makes sure that the retry time is
    // reached. No new edit is made, which means the retry alone must save the waiting ones.
    Step(static_cast<int>(QuarnSerializer::kRetrySeconds / kFrame) + 1);
    EXPECT_FALSE(Shown("Unsaved Edits Banner"));
    Open();
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 70, 80}));
}

TEST_F(RecordingStripTest, SavingOffShowsTheUnsavedBannerForTheRun)
{
    // A FIFO takes the place of the motion file: the path exists but is not a regular file. It
    // must be there before Open, which decides whether saving is on.
    std::filesystem::create_directories(QuarnSerializer::MotionFolder(paths, QuarnSerializer::kDefaultName));
    testing_support::Fifo::Make(
        QuarnSerializer::MotionFolder(paths, QuarnSerializer::kDefaultName) / "my_motion.quarn");
    log.ExpectErrorPrefix("motion left in place, saving is off for this run");
    // Belongs to the one scene recorded below, which cannot be stored while saving is off.
    log.ExpectErrorPrefix("lost 1 edit of ");
    Open();
    Step();
    ASSERT_TRUE(Shown("Unsaved Edits Banner"));
    engine::Text& told = *Named("Unsaved Edits Banner").Find("Message")->GetComponent<engine::Text>();
    EXPECT_EQ(told.GetText(), "Not saved: the stored motion is left untouched (not a regular file).");
    // Edits are still accepted and counted with saving off. The count is added after the reason,
    // and with no edits waiting that sentence is left out, as in the check above.
    Record({60});
    EXPECT_EQ(
        told.GetText(), "Not saved: the stored motion is left untouched (not a regular file). 1 edit is waiting.");
    EXPECT_TRUE(Shown("Unsaved Edits Banner"));
}

TEST_F(RecordingStripTest, AStoredMotionSetAsideIsToldOnTheStripAndTheStripSavesAgain)
{
    const auto folder = QuarnSerializer::MotionFolder(paths, QuarnSerializer::kDefaultName);
    std::filesystem::create_directories(folder);
    // The text is well-formed JSON and its `_name` can still be read, so the notice can call the
    // motion by that name instead of its file name.
    ASSERT_TRUE(engine::AtomicFile::WriteAtomically(folder / "my_motion.quarn",
        R"({"_name":"Oh! My motion!","_robotType":1,"_eventTimelineList":[{"_eventType":1,"_sceneList":[],"_repeat":false}]})"));
    log.ExpectErrorPrefix("unreadable motion moved to ");
    Open();
    Step();
    ASSERT_TRUE(Shown("Set Aside Notice"));
    const std::string told = Named("Set Aside Notice").Find("Message")->GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(told,
        "Oh! My motion! could not be read and was set aside; nothing was deleted. Motions \u203a Trash lists it "
        "(tap to hide)");
    EXPECT_FALSE(Shown("Unsaved Edits Banner"));
    Tap("Set Aside Notice");
    EXPECT_FALSE(Shown("Set Aside Notice"));
    // Moving the old file aside frees its path, so the next edit is saved there as a regular file.
    Record({60});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "my_motion.quarn"));
}

} // namespace
TEST_F(RecordingStripTest, TheToolbarsPartsNeitherOverlapNorLeaveTheWindowAtEverySize)
{
    // The toolbar's row, left to right; Stop takes Play's place and the elapsed time the record
    // toggle's while a motion plays.
    const char* const parts[] = {"Play Button", "Pause Button", "Repeat Toggle", "Undo Button", "Redo Button",
        "Clear Button", "Total Time Text", "Record Drive Toggle", "Play Time Text", "Motion Tools Button"};
    // The comparisons are strict, so parts that only touch do not overlap: one ending at x 100 and
    // another starting at 100 give 100 < 100, which is false.
    const auto overlap = [](const engine::RectF& a, const engine::RectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const auto check = [&](const std::string& where) {
        for (const engine::Vec2 window : {engine::Vec2 {800, 600}, {1280, 800}, {1920, 1080}}) {
            for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>())
                canvas->SetScreenSize(int(window.x), int(window.y));
            Step();
            const std::string at = where + " at " + std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
            // Only parts now on screen are collected, so Play and Stop may share one place as long
            // as they are not shown together.
            std::vector<std::pair<std::string, engine::RectF>> shown;
            for (const char* name : parts)
                if (Shown(name))
                    shown.emplace_back(name, engine::RectTransform::Of(Named(name)).ScreenRect());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const engine::RectF& r = shown[i].second;
                constexpr float slack = 0.5f;
                EXPECT_TRUE(r.x >= -slack && r.x + r.width <= window.x + slack && r.y >= -slack
                    && r.y + r.height <= window.y + slack)
                    << at << ": " << shown[i].first << " leaves the window";
                // Starting at i + 1 compares each pair once and keeps a part from being compared
                // with itself. The half pixel of slack applies to the window's edges only, not
                // here.
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(overlap(r, shown[j].second))
                        << at << ": " << shown[i].first << " and " << shown[j].first;
            }
            // A banner lies over the times, never over a button.
            if (Shown("Unsaved Edits Banner")) {
                const engine::RectF banner = engine::RectTransform::Of(Named("Unsaved Edits Banner")).ScreenRect();
                for (const auto& [name, rect] : shown)
                    if (Named(name).GetComponent<engine::Button>() != nullptr) {
                        EXPECT_FALSE(overlap(banner, rect)) << at << ": the banner hides " << name;
                    }
            }
        }
    };
    Open();
    Record({60, 80});
    check("with two cards");
    Tap("Play Button");
    check("playing");
    Tap("Pause Button");
    // Stays in force to the end of the test, so the banner cannot go away while the three window
    // sizes are checked.
    std::optional<engine::AtomicFile::ScopedWriteFault> full;
    full.emplace([](const std::filesystem::path&) { return ENOSPC; });
    log.ExpectErrorPrefix("motion not saved: ");
    Record({70});
    ASSERT_TRUE(Shown("Unsaved Edits Banner"));
    check("with the unsaved banner");
}

TEST_F(RecordingStripTest, TheMotionToolsMirrorReverseAndRetimeTheSelectedCardOrAllAsOneUndoStepEach)
{
    Open();
    Record({30, 5, 120});
    const auto status = [&] { return Named("Motion Tools Status").GetComponent<engine::Text>()->GetText(); };
    const auto playTimes = [&] {
        std::vector<float> times;
        for (engine::GameObject* card : Cards())
            times.push_back(card->GetComponent<SceneController>()->SceneInfo()->PlayTime);
        return times;
    };
    EXPECT_FALSE(Shown("Motion Tools Panel"));
    Tap("Motion Tools Button");
    ASSERT_TRUE(Shown("Motion Tools Panel"));
    // It lies over the driving panels, whose captions must not show through it.
    EXPECT_EQ(Named("Motion Tools Panel").GetComponent<engine::Image>()->color.w, 1.0f);
    Keys({Key::Escape}); // no card selected: the tools take every scene

    Tap("Mirror Button");
    // Mirroring takes the axis from 180: 30 becomes 150 and 120 becomes 60, while 5 would become
    // 175 and is held at 170. The status counts scenes from 1, so index 1 is reported as scene 2.
    EXPECT_EQ(CardAxes(), (std::vector<float> {150, 170, 60}));
    EXPECT_EQ(status(), "Mirrored every scene; scene 2 kept within 10 to 170.");
    Tap("Reverse Button");
    EXPECT_EQ(CardAxes(), (std::vector<float> {60, 170, 150}));
    // One undo for each tool. The limited scene returns to its recorded 5, so undo restores the
    // stored pose; mirroring 170 back would give 10.
    Tap("Undo Button");
    Tap("Undo Button");
    EXPECT_EQ(CardAxes(), (std::vector<float> {30, 5, 120}));

    // The selected card alone; a factor typed and entered.
    Keys({Key::Control, Key::Right});
    ASSERT_EQ(Selected(), 0);
    auto& field = *Named("Retime Field").GetComponent<engine::InputField>();
    field.SetText("4");
    Tap("Retime Button");
    // Only the selected card changes: 3 s times 4 is 12 s, which is held at the upper limit of 10
    // s.
    EXPECT_EQ(playTimes(), (std::vector<float> {10, 3, 3}));
    EXPECT_EQ(status(), "Retimed the selected scene by 4; scene 1 kept within 1 to 10 s.");
    // 9 is outside the accepted factors, so the request is refused as a whole instead of being
    // limited. The single undo below goes straight back to 3 s, so the refused try left no undo
    // step.
    field.SetText("9");
    Tap("Retime Button");
    EXPECT_NE(status().find("Type a factor from 0.25 to 4"), std::string::npos) << status();
    EXPECT_EQ(playTimes(), (std::vector<float> {10, 3, 3}));
    Tap("Undo Button");
    EXPECT_EQ(playTimes(), (std::vector<float> {3, 3, 3}));

    // Nothing changes while the motion plays.
    Tap("Mirror Button");
    Tap("Play Button");
    Tap("Reverse Button");
    EXPECT_EQ(status(), "Stop the motion first.");
}

TEST_F(RecordingStripTest, ACardHeldNearAnEndOfTheStripScrollsItSoItCanBeDroppedOutOfSight)
{
    Open();
    Record({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    auto& scroll = *Named("Scroll View").GetComponent<engine::ScrollRect>();
    scroll.SetHorizontalNormalizedPosition(0);
    Step();
    // Twelve cards of 3 s are about three times the strip's length, so roughly a third is visible.
    // The drop target is thus out of sight at the start.
    ASSERT_LT(scroll.VisibleFraction(), 0.5f);
    const engine::RectF view = scroll.ViewScreenRect();
    engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
    const engine::Vec2 from = engine::RectTransform::Of(*Cards().front()).ScreenRect().Center();
    // Three pixels inside the right end of the view, close enough for a held card to make the
    // strip scroll.
    const engine::Vec2 nearEnd {view.x + view.width - 3, from.y};
    input.MouseDown(from);
    Step();
    // The drag begins with a move across the strip, before the card is taken along it. The frame
    // after each event lets the press, the start of the drag and the move be handled one by one.
    input.MouseMove(from + engine::Vec2(0, 30));
    Step();
    input.MouseMove(nearEnd);
    Step();
    // Held still there, the strip runs on to its end.
    float before = scroll.HorizontalNormalizedPosition();
    // No mouse event is queued in these frames, so the scrolling must go on with time while the
    // pointer rests.
    for (int frame = 0; frame < 240; ++frame)
        Step();
    EXPECT_GT(scroll.HorizontalNormalizedPosition(), before);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);
    input.MouseUp(nearEnd);
    Step();
    // The first card, 10, was dropped after the last one; the others keep their order and move up
    // by one.
    EXPECT_EQ(CardAxes(), (std::vector<float> {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 10}));

    // Away from the ends nothing scrolls by itself.
    before = scroll.HorizontalNormalizedPosition();
    const engine::Vec2 middle {view.x + view.width / 2, from.y};
    input.MouseDown(middle);
    Step();
    input.MouseMove(middle + engine::Vec2(0, 30));
    Step();
    // The same press and sideways start, but with the pointer in the middle of the view: a held
    // drag alone must not move the strip.
    for (int frame = 0; frame < 60; ++frame)
        Step();
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), before);
    input.MouseUp(middle + engine::Vec2(0, 30));
    Step();
}

TEST_F(RecordingStripTest, ScenesCopiedFromOneMotionArePastedIntoAnotherWithTheirPicturesUnderNewNames)
{
    CapturingRenderer renderer;
    const auto rendering = world.Systems().render.Install(renderer);
    testing_support::FakeClipboard clipboard;
    const auto copying = world.Systems().clipboard.Install(clipboard);
    Open();
    // One plain colour for each scene, so a stored picture can be traced back to its scene by
    // reading one pixel.
    const engine::Color32 colours[] = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}};
    for (int i = 0; i < 3; ++i) {
        // Must be set before Record, since the picture is taken while the scene is being recorded.
        renderer.colour = colours[i];
        Record({30.0f + 10.0f * static_cast<float>(i)});
    }
    // The names are kept now because these cards leave the strip once another motion is open; the
    // pasted names are compared with them later.
    std::vector<std::string> originalNames;
    for (engine::GameObject* card : Cards())
        originalNames.push_back(card->GetComponent<SceneController>()->SceneInfo()->ImageFilename);

    Keys({Key::Control, Key::C});
    EXPECT_EQ(Status(), "Select scenes to copy first.");
    EXPECT_EQ(clipboard.text, "");
    // The first and the last card: a range, then the middle one taken out again.
    Keys({Key::Control, Key::Right});
    // Control+Right selected index 0. The Shift click extends that to 0, 1 and 2, and the Control
    // click takes 1 out, which leaves the scenes at 30 and 50 to be copied.
    ClickCardHolding(2, Key::Shift);
    ClickCardHolding(1, Key::Control);
    Keys({Key::Control, Key::C});
    EXPECT_EQ(Status(), "Copied 2 scenes.");
    EXPECT_TRUE(Shown("Strip Status Text"));
    EXPECT_TRUE(clipboard.text.starts_with("KELO Companion scenes 1\n")) << clipboard.text.substr(0, 40);

    // Another motion, opened from the Motions panel; the keys wait until the panel is closed.
    Tap("Motions Button");
    Tap("New Motion Button");
    Keys({Key::Control, Key::V});
    EXPECT_TRUE(Cards().empty()) << "no strip key while a panel is open";
    Tap("Motions Close Button");
    // The new motion's folder name is asked for, not assumed, and is used below for both the
    // motion file and the pictures.
    const std::string folder = Named("Recording").GetComponent<QuarnSerializer>()->OpenFolder();
    ASSERT_NE(folder, "my_motion");
    Keys({Key::Control, Key::V});
    Step();
    EXPECT_EQ(Status(), "Pasted 2 scenes.");
    EXPECT_EQ(CardAxes(), (std::vector<float> {30, 50}));
    EXPECT_EQ(Selected(), 1) << "the last scene pasted is the anchor";

    // Stored in the new motion's own folder, each picture under a name of its own.
    const auto document = nlohmann::json::parse(
        engine::AtomicFile::ReadFile(QuarnSerializer::MotionFolder(paths, folder) / (folder + ".quarn"), 1 << 26)
            .bytes);
    const auto& list = document["_eventTimelineList"][0]["_sceneList"];
    ASSERT_EQ(list.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = list[i]["ImageFilename"].get<std::string>();
        EXPECT_EQ(std::count(originalNames.begin(), originalNames.end(), name), 0) << name;
        engine::Texture2D stored(1, 1);
        ASSERT_TRUE(
            stored.LoadImageFile(QuarnMotionFolder::ImagesFolder(QuarnSerializer::MotionFolder(paths, folder)) / name)
                .ok)
            << name;
        EXPECT_EQ(stored.Width(), RecordingStrip::kPictureWidth);
        // Pasted scene 1 came from the third original, since the middle one was not copied; hence
        // colour 2. A picture of one colour can be checked at one pixel.
        EXPECT_EQ(stored.GetPixel(5, 5), colours[i == 0 ? 0 : 2]) << "scene " << i;
    }
    EXPECT_EQ(list[1]["ControlInfo"]["Pose"][0].get<float>(), 50);

    // One undo step takes the paste back.
    Keys({Key::Control, Key::Z});
    EXPECT_TRUE(Cards().empty());
    Keys({Key::Control, Key::Shift, Key::Z});
    EXPECT_EQ(CardAxes(), (std::vector<float> {30, 50}));

    // Cut: copied, then gone from the strip, as one undo step.
    Keys({Key::Escape});
    // Selects the first card, 30. Cutting it leaves 50, and pasting puts it back after 50.
    Keys({Key::Control, Key::Right});
    Keys({Key::Control, Key::X});
    EXPECT_EQ(Status(), "Cut 1 scene.");
    EXPECT_EQ(CardAxes(), (std::vector<float> {50}));
    Keys({Key::Control, Key::V});
    EXPECT_EQ(CardAxes(), (std::vector<float> {50, 30})) << "no anchor after the cut: pasted at the end";
    // The first undo removes the pasted card, the second brings the cut one back to its old place
    // in front.
    Keys({Key::Control, Key::Z});
    Keys({Key::Control, Key::Z});
    EXPECT_EQ(CardAxes(), (std::vector<float> {30, 50}));
}

TEST_F(RecordingStripTest, OtherClipboardTextIsLeftAloneAndTheStatusSaysWhy)
{
    testing_support::FakeClipboard clipboard;
    const auto copying = world.Systems().clipboard.Install(clipboard);
    Open();
    Record({60});
    const struct {
        const char* text;
        const char* status;
    } cases[] = {
        {"Pick blue", "No scenes on the clipboard."},
        {"", "No scenes on the clipboard."},
        {"KELO Companion scenes 1\nscene time=3 speed=9 sound=0 pose=1,2,3,4,5,6\n",
            "Not pasted: line 2: speed 9 is outside 1 to 5."},
    };
    for (const auto& c : cases) {
        clipboard.text = c.text;
        Keys({Key::Control, Key::V});
        EXPECT_EQ(Status(), c.status) << c.text;
        EXPECT_EQ(CardAxes(), (std::vector<float> {60})) << c.text;
        EXPECT_EQ(clipboard.text, c.text) << "the clipboard stays as it was";
    }
    // The status goes after a few seconds.
    EXPECT_TRUE(Shown("Strip Status Text"));
    // Runs past the display time in steps of 0.1 s. The two extra steps cover the part lost in the
    // cast and the moment of the limit itself.
    Step(static_cast<int>(SceneClipboard::kStatusSeconds / 0.1) + 2, 0.1);
    EXPECT_FALSE(Shown("Strip Status Text"));

    // A text field with focus takes the keys: the strip neither copies nor pastes.
    Keys({Key::Control, Key::Right});
    Tap("Motion Tools Button");
    engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
    const engine::Vec2 field = engine::RectTransform::Of(Named("Retime Field")).ScreenRect().Center();
    // A real press and release on the field gives it the focus; setting its text from code, as
    // another test does, would not show who receives the keys.
    input.MouseDown(field);
    input.MouseUp(field);
    Step();
    ASSERT_TRUE(engine::EventSystem::Current(world)->WantsTextInput());
    clipboard.text = "2";
    Keys({Key::Control, Key::C});
    EXPECT_EQ(clipboard.text, "2");
    Keys({Key::Control, Key::V});
    EXPECT_EQ(CardAxes(), (std::vector<float> {60}));
}

} // namespace kelo
