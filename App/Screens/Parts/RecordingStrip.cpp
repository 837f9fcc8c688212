/*
 * Builds the motion recording strip and connects it to the components that run it. Build makes the
 * canvas and the strip, adds the timeline editor, motion controller and serializer, then lays out
 * the cards and the toolbar, and last hands those widgets to the components. The builders return
 * plain references bundled in small structs, which the wiring steps read, so every widget must
 * exist before its wiring. Creation order matters twice: a later sibling is drawn over an earlier
 * one, and components on the "Recording" object depend on the order they are added in.
 */
#include "App/Screens/Parts/RecordingStrip.h"

#include "App/Screens/Parts/MotionToolsLayout.h"
#include "App/Screens/Parts/SceneCardTemplate.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/RenderTexture.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/ScrollViewPictures.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Motions/DriveRecorder.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/EventTimeLine/TimelineMoveCheck.h"
#include "Motions/MotionController.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/Controls/CameraLensFollower.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/EmptyMotionLook.h"
#include "Scripts/UI/RecordingShortcuts.h"
#include "Scripts/UI/SceneClipboard.h"
#include "Scripts/UI/SetAsideNotice.h"
#include "Scripts/UI/UndoRedoButtons.h"
#include "Scripts/UI/UnsavedEditsBanner.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace kelo {
namespace {

// Lengths here are units of the strip's own canvas, 2250 by 1406.25, not pixels. Heights stack
// upward from the strip's bottom edge.
constexpr float kMargin = 12;
// Below the cards, the scrollbar.
constexpr float kScrollbarBottom = 8;
constexpr float kScrollbarHeight = 18;
// 8 + 18 + 4 = 30: the cards start 4 units above the scrollbar.
constexpr float kCardsBottom = kScrollbarBottom + kScrollbarHeight + 4;
// The toolbar starts 38 units plus a card's height above the bottom and is 56 high. It fits the
// strip's 300 units while a card is at most 206 high, so a taller card needs a taller strip.
constexpr float kToolbarBottom = kCardsBottom + SceneCardTemplate::kHeight + 8;
constexpr float kToolbarHeight = 56;
constexpr float kAddSceneWidth = 200;
// The toolbar's texts and banners end this far from the strip's right edge, short of the
// Motion Tools button there.
constexpr float kToolsReach = kMargin + MotionToolsLayout::kButtonWidth + 12;
constexpr int kButtonTextSize = 32;
constexpr int kTextSize = 30;

// Anchored from `anchorMin` to `anchorMax`, its edges `offsetMin` and `offsetMax` away from them.
engine::RectTransform& Span(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
    engine::Vec2 offsetMin, engine::Vec2 offsetMax)
{
    // The pivot goes to the lower left corner so that the anchored position is that corner's
    // offset. The size delta is added to the distance between the anchors: the card view, with
    // offsets 12 and -224 on a canvas 2250 wide, gets -236 and so a width of 2014.
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(offsetMin);
    rect.SetSizeDelta(offsetMax - offsetMin);
    return rect;
}

// A toolbar button `width` wide at `x` from the strip's left; the wiring gives it its action.
UiFactory::Captioned<engine::Button> ToolButton(engine::GameObject& strip, const std::string& name, float x,
    float width, const std::string& caption, engine::Vec4 color)
{
    // No action is passed here, because the controllers' listeners are added in WireButtons once
    // the whole toolbar exists.
    const UiFactory::Captioned<engine::Button> button = UiFactory::MakeCaptionedButton(
        strip, name, {{0, 0}, {x, kToolbarBottom}, {width, kToolbarHeight}, {0, 0}}, caption, nullptr, color);
    button.caption.fontSize = kButtonTextSize;
    return button;
}

// An empty text in the toolbar's row. It is filled by whichever component receives the reference
// in WireRecorder.
engine::Text& ToolText(engine::GameObject& strip, const std::string& name, float x, float width)
{
    engine::Text& text
        = UiFactory::Label(strip, name, {{0, 0}, {x, kToolbarBottom}, {width, kToolbarHeight}, {0, 0}}, "", kTextSize);
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// Under the cards, as wide as their view: where the strip is and how much of it shows.
void BuildScrollbar(engine::GameObject& strip, engine::ScrollRect& scroll)
{
    engine::Image& track = UiFactory::Panel(strip, "Strip Scrollbar", {}, {0, 0, 0, 0.25f});
    // The left and right offsets repeat those of the card view in BuildCards. Change both
    // together, or the track no longer lines up with the cards it scrolls.
    Span(track.GetGameObject(), {0, 0}, {1, 0}, {kMargin, kScrollbarBottom},
        {-(2 * kMargin + kAddSceneWidth), kScrollbarBottom + kScrollbarHeight});
    engine::Image& handle = UiFactory::Panel(track.GetGameObject(), "Strip Scrollbar Handle", {}, Theme::kTextDim);
    auto& bar = track.GetGameObject().AddComponent<engine::Scrollbar>();
    bar.scrollRect = scroll;
    bar.handle = engine::RectTransform::Of(handle.GetGameObject());
}

// Builds the picture that follows a dragged card, with a count under it. It has its own canvas, so
// the viewport's mask cannot cut it off, but uses the strip's reference resolution, so a unit is
// the same size on both.
engine::GameObject& BuildDragThumb(engine::World& world)
{
    engine::GameObject& canvas
        = UiFactory::MakeCanvas(world, "Drag Canvas", Theme::Layer::Drag, RecordingStrip::kReferenceResolution)
              .GetGameObject();
    // 192 by 160 keeps the 6:5 shape of a scene's 240 by 200 picture, so the picture is not
    // distorted.
    engine::GameObject& thumb = UiFactory::Empty(canvas, "Drag Thumb", {{0, 0}, {0, 0}, {192, 160}});
    auto& picture = thumb.AddComponent<engine::RawImage>();
    // The thumb lies near the pointer during a drag. If it took raycasts, it would hide the cards
    // below from the pointer.
    picture.raycastTarget = false;
    picture.color = {1, 1, 1, 0.85f};
    engine::Text& count
        = UiFactory::Label(thumb, "Drag Count", {{0.5f, 0}, {0, 0}, {192, 44}, {0.5f, 0}}, "", kTextSize);
    // Dark on the picture's light sky.
    count.color = Theme::kTextDark;
    count.alignment = engine::TextAnchor::MiddleCenter;
    count.raycastTarget = false;
    return thumb;
}

// Rides on the view camera and takes its lens: a scene's picture is the view the user sees.
engine::Camera& ThumbnailCamera(engine::Camera& view)
{
    // As a child of the view camera's object it moves and turns with the view, with no code to
    // copy the position.
    engine::GameObject& object = view.GetWorld().CreateObject("Thumbnail Camera", &view.GetGameObject());
    auto& camera = object.AddComponent<engine::Camera>();
    object.AddComponent<CameraLensFollower>().source = view;
    // The camera draws into a texture of the scene picture's size instead of the window.
    camera.targetTexture
        = std::make_shared<engine::RenderTexture>(RecordingStrip::kPictureWidth, RecordingStrip::kPictureHeight);
    return camera;
}

} // namespace

RecordingStrip::Built RecordingStrip::Build(engine::World& world, const Inputs& inputs)
{
    engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Recording Canvas", Theme::Layer::View, kReferenceResolution);
    engine::GameObject& strip = world.CreateObject("Timeline", &canvas.GetGameObject());
    // Anchored to both lower corners, so the strip follows the canvas's width and keeps its height
    // of 300.
    Span(strip, {0, 0}, {1, 0}, {0, 0}, {0, kHeight});
    strip.AddComponent<engine::Image>().color = Theme::kPanel;
    auto& editor = strip.AddComponent<EventTimelineController>();
    const Cards cards = BuildCards(strip);
    // A separate object outside the canvas holds the components that have nothing to draw. The
    // editor sits on the strip itself.
    engine::GameObject& recording = world.CreateObject("Recording");
    auto& motion = recording.AddComponent<MotionController>();
    // Braced initializers run from left to right, and the motion controller was added above, so
    // the serializer comes after it on the object. Both are there before BuildToolbar and the
    // wiring use them.
    const Recorder recorder {strip, recording, editor, motion, recording.AddComponent<QuarnSerializer>()};
    const Toolbar toolbar = BuildToolbar(recorder);
    WireButtons(recorder, cards, toolbar, inputs);
    WireBanners(recorder, toolbar);
    WireRecorder(recorder, cards, toolbar, inputs);
    return {motion, recorder.serializer, canvas.GetGameObject()};
}

RecordingStrip::Cards RecordingStrip::BuildCards(engine::GameObject& strip)
{
    engine::World& world = strip.GetWorld();
    engine::GameObject& view = world.CreateObject("Scroll View", &strip);
    // The right edge leaves room for the add button: the view ends 224 units from the strip's
    // right edge and the button begins 212 from it, a gap of 12.
    Span(view, {0, 0}, {1, 0}, {kMargin, kCardsBottom},
        {-(2 * kMargin + kAddSceneWidth), kCardsBottom + SceneCardTemplate::kHeight});
    engine::GameObject& viewport = world.CreateObject("Viewport", &view);
    Span(viewport, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Catches the drags between and beyond the cards, which scroll the strip.
    viewport.AddComponent<engine::Image>().color = {0, 0, 0, 0.18f};
    // Cuts off cards that are scrolled past the view's ends, which would otherwise run under the
    // add button.
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = world.CreateObject("Timeline Content", &viewport);
    auto& contentRect = engine::RectTransform::Of(content);
    // Anchor and pivot are both at the left, so the content grows to the right as cards are added
    // and the first card keeps its place.
    contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, SceneCardTemplate::kHeight});
    contentRect.SetAnchoredPosition({0, 0});
    // No spacing: the time bar's place along the strip is the elapsed time at the cards' scale.
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    // The content starts with no width and takes that of its cards. The scroll view needs this
    // width to know how far it can move.
    row.fitSizeToChildren = true;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    // Lets the strip have no card selected, which Escape relies on when it unselects them all.
    content.AddComponent<engine::ToggleGroup>().allowSwitchOff = true;
    engine::Text& hint = UiFactory::Label(viewport, "Empty Strip Hint", {{0.5f, 0.5f}, {0, 0}, {900, 60}},
        "Pose the robot, then press + Scene to record it", kTextSize);
    hint.color = Theme::kTextDim;
    hint.alignment = engine::TextAnchor::MiddleCenter;
    hint.raycastTarget = false;
    // The time bar is a child of the viewport, not of the content: there the layout group would
    // line it up as one more card. Coming after the content, it is drawn over the cards. It does
    // not move with the content, so its position has to allow for the scroll.
    engine::Image& bar
        = UiFactory::Panel(viewport, "Time Bar", {{0, 0.5f}, {0, 0}, {6, SceneCardTemplate::kHeight}}, Theme::kAccent);
    bar.raycastTarget = false;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = contentRect;
    scroll.viewport = engine::RectTransform::Of(viewport);
    // A wheel notch moves the strip by a card of the default play time.
    scroll.scrollSensitivity = SceneCardTemplate::kDefaultWidth;
    // A long motion keeps only the pictures of the cards near sight decoded.
    view.AddComponent<engine::ScrollViewPictures>().scroll = scroll;
    BuildScrollbar(strip, scroll);

    // Placed on the strip rather than in the scroll view, so it stays reachable however far the
    // cards are scrolled.
    const UiFactory::Captioned<engine::Button> add = UiFactory::MakeCaptionedButton(strip, "Add Scene Button",
        {{1, 0}, {-kMargin, kCardsBottom}, {kAddSceneWidth, SceneCardTemplate::kHeight}, {1, 0}}, "+ Scene", nullptr,
        Theme::kButton);
    add.caption.fontSize = kButtonTextSize;
    // Shown on the selected card only; the editor moves it there.
    const UiFactory::Captioned<engine::Button> update = UiFactory::MakeCaptionedButton(
        strip, "Scene Update Button", {{0, 1}, {0, 0}, {56, 48}}, "\u21BB", nullptr, Theme::kButton);
    update.caption.fontSize = kButtonTextSize;
    // Hidden at first, since no card is selected yet.
    update.widget.GetGameObject().SetActive(false);
    return {content, bar.GetGameObject(), hint.GetGameObject(), add.widget, update.widget};
}

// Lays the row out by fixed places, 12 units apart from Play to Clear: Play 12 to 182, Repeat 194
// to 384, Undo 396 to 546, Redo 558 to 708, Clear 720 to 870. Widening one means moving those
// after it. The order of creation also decides what the protector covers.
RecordingStrip::Toolbar RecordingStrip::BuildToolbar(const Recorder& recorder)
{
    engine::GameObject& strip = recorder.strip;
    const UiFactory::Captioned<engine::Toggle> repeat = UiFactory::MakeCaptionedToggle(
        strip, "Repeat Toggle", {{0, 0}, {194, kToolbarBottom}, {190, kToolbarHeight}, {0, 0}}, "Repeat");
    repeat.caption.fontSize = kTextSize;
    engine::Button& undo = ToolButton(strip, "Undo Button", 396, 150, "\u21B6 Undo", Theme::kButtonQuiet).widget;
    engine::Button& redo = ToolButton(strip, "Redo Button", 558, 150, "Redo \u21B7", Theme::kButtonQuiet).widget;
    engine::Button& clear = ToolButton(strip, "Clear Button", 720, 150, "Clear", Theme::kButtonQuiet).widget;
    MotionToolsLayout::Build(strip,
        {kToolbarBottom, kToolbarHeight, kMargin, kHeight, kButtonTextSize, kReferenceResolution}, recorder.editor,
        recorder.motion);

    // Over everything the strip edits; the texts and Stop stay above it.
    engine::GameObject& protector = UiFactory::Fill(strip, "Protector Panel");
    // The half-clear image dims the strip and, as a raycast target, takes the taps meant for
    // whatever was created before it: the cards, Repeat, Undo, Redo, Clear and the motion tools.
    protector.AddComponent<engine::Image>().color = {0, 0, 0, 0.35f};
    protector.SetActive(false);
    engine::Text& total = ToolText(strip, "Total Time Text", 894, 330);
    // Where the elapsed time shows while a motion plays, when it is hidden.
    const UiFactory::Captioned<engine::Toggle> recordDrive = UiFactory::MakeCaptionedToggle(strip,
        "Record Drive Toggle", {{0, 0}, {1236, kToolbarBottom}, {330, kToolbarHeight}, {0, 0}}, "Record driving");
    recordDrive.caption.fontSize = kTextSize;
    engine::Text& elapsed = ToolText(strip, "Play Time Text", 1236, 0);
    // Replaces the zero width given above: the text now stretches from 1236 up to the tools,
    // whatever the canvas's width.
    Span(elapsed.GetGameObject(), {0, 0}, {1, 0}, {1236, kToolbarBottom},
        {-kToolsReach, kToolbarBottom + kToolbarHeight});
    elapsed.GetGameObject().SetActive(false);
    // Between the record toggle and the tools, in two lines at most.
    engine::Text& clipboardStatus = ToolText(strip, "Strip Status Text", 1578, 448);
    // Two lines at the usual size 30 would need at least 60 units, more than the row's 56. At 24
    // they need about 48.
    clipboardStatus.fontSize = kTextSize - 6;
    clipboardStatus.GetGameObject().SetActive(false);
    engine::Button& play = ToolButton(strip, "Play Button", kMargin, 170, "\u25B6 Play", Theme::kButton).widget;
    // Stop has exactly Play's place and size and lies over it. The motion controller receives both
    // objects in WireRecorder.
    const UiFactory::Captioned<engine::Button> pause
        = ToolButton(strip, "Pause Button", kMargin, 170, "\u25A0 Stop", Theme::kAccent);
    pause.caption.color = Theme::kTextDark;
    // Over the times, a little wider than their boxes.
    const Banner unsaved = BuildBanner(strip, "Unsaved Edits Banner", 880);
    // Made after the unsaved banner, at the same place, so it covers that one when both show. Both
    // start at 880, between Clear's end at 870 and the total time at 894.
    const Banner setAside = BuildBanner(strip, "Set Aside Notice", 880);
    return {play, pause.widget, repeat.widget, recordDrive.widget, undo, redo, clear, total, elapsed, clipboardStatus,
        protector, unsaved, setAside};
}

// From `x` to the Motion Tools button in the toolbar's row, opaque since it lies over the times.
RecordingStrip::Banner RecordingStrip::BuildBanner(engine::GameObject& strip, const std::string& name, float x)
{
    // Takes the theme's banner colour but forces its alpha to 1.
    const engine::Vec4 opaque {Theme::kBanner.x, Theme::kBanner.y, Theme::kBanner.z, 1};
    engine::GameObject& banner = UiFactory::Panel(strip, name, {}, opaque).GetGameObject();
    Span(banner, {0, 0}, {1, 0}, {x, kToolbarBottom}, {-kToolsReach, kToolbarBottom + kToolbarHeight});
    engine::GameObject& line = UiFactory::Fill(banner, "Message");
    engine::Text& message = line.AddComponent<engine::Text>();
    message.fontSize = kTextSize - 4;
    message.color = Theme::kTextDark;
    message.alignment = engine::TextAnchor::MiddleCenter;
    // Taps pass through the text to the banner behind it, which WireBanners turns into a button
    // for the set-aside notice.
    message.raycastTarget = false;
    return {banner, message};
}

void RecordingStrip::WireButtons(
    const Recorder& recorder, const Cards& cards, const Toolbar& toolbar, const Inputs& inputs)
{
    cards.add.OnClick().AddListener(engine::Bind(recorder.motion, &MotionController::AddScene));
    cards.update.OnClick().AddListener(engine::Bind(recorder.motion, &MotionController::UpdateScene));
    toolbar.play.OnClick().AddListener(engine::Bind(recorder.motion, &MotionController::PlayMotion));
    toolbar.pause.OnClick().AddListener(engine::Bind(recorder.motion, &MotionController::StopMotion));
    toolbar.undo.OnClick().AddListener(engine::Bind(recorder.editor, &EventTimelineController::Undo));
    toolbar.redo.OnClick().AddListener(engine::Bind(recorder.editor, &EventTimelineController::Redo));
    // Clear is the one button that does not act at once. The click asks first, and the timeline is
    // emptied by the callback given to the dialog.
    toolbar.clear.OnClick().AddListener(
        [editorRef = engine::Ref<EventTimelineController>(recorder.editor), dialog = inputs.dialog] {
            ConfirmationDialog* question = dialog.Get();
            // With no dialog or no editor left the click does nothing, so the scenes are never
            // removed unasked.
            if (question == nullptr || !editorRef)
                return;
            // The answer comes later, when the editor may be gone, so the callback holds a Ref and
            // looks it up again instead of keeping a pointer.
            question->Ask("Remove every scene of this motion?\nUndo brings them back.", "Clear", [editorRef] {
                if (EventTimelineController* target = editorRef.Get())
                    target->Clear();
            });
        });
}

// The unsaved banner shows while the motion is not saved: what the screen shows must not pass
// for kept. The set-aside notice lies over it, if both show, until a tap hides it: it tells of
// a past event.
void RecordingStrip::WireBanners(const Recorder& recorder, const Toolbar& toolbar)
{
    // Sits on the strip rather than on the banner, so hiding the banner does not switch off the
    // component that has to show it again.
    auto& shower = recorder.strip.AddComponent<UnsavedEditsBanner>();
    shower.serializer = recorder.serializer;
    shower.banner = toolbar.unsaved.banner;
    shower.message = toolbar.unsaved.message;

    // The whole banner becomes the button. A tap hides the object without destroying it, so the
    // notice can use it again.
    auto& hide = toolbar.setAside.banner.AddComponent<engine::Button>();
    hide.OnClick().AddListener([target = engine::Ref<engine::GameObject>(toolbar.setAside.banner)] {
        if (engine::GameObject* shown = target.Get())
            shown->SetActive(false);
    });
    auto& notice = recorder.strip.AddComponent<SetAsideNotice>();
    notice.serializer = recorder.serializer;
    notice.banner = toolbar.setAside.banner;
    notice.message = toolbar.setAside.message;
}

// Makes the links between the components. Editor, motion controller and serializer refer to one
// another, so this can run only after all three exist. Several widgets go to two owners, such as
// the add button and the card content, which both the editor and the motion controller hold.
void RecordingStrip::WireRecorder(
    const Recorder& recorder, const Cards& cards, const Toolbar& toolbar, const Inputs& inputs)
{
    EventTimelineController& editor = recorder.editor;
    MotionController& motion = recorder.motion;
    recorder.serializer.motionContoller = motion;
    recorder.serializer.eventTimelineController = editor;

    // The editor gets a recipe for cards rather than a card, so new scenes share one look and set
    // of parts.
    editor.sceneFactory = SceneCardTemplate::Make();
    editor.dragThumb = BuildDragThumb(recorder.strip.GetWorld());
    editor.addSceneButton = cards.add.GetGameObject();
    editor.sceneUpdateButton = cards.update.GetGameObject();
    editor.timelineContent = cards.content;
    editor.repeat = toolbar.repeat;
    editor.totalTimeText = toolbar.total;

    motion.robotPoseController = inputs.robot;
    // Without a view camera no thumbnail camera is made and the source camera stays unset.
    if (engine::Camera* view = inputs.viewCamera.Get())
        motion.sourceCamera = ThumbnailCamera(*view);
    motion.eventTimelineController = editor;
    // The link goes both ways: the motion controller gets the layer's object, to hide it during
    // playback, and the layer gets the motion controller as its player.
    if (ControlLayer* layer = inputs.controlLayer.Get()) {
        motion.controlLayer = layer->GetGameObject();
        layer->player = motion;
    }
    motion.protectorPanel = toolbar.protector;
    motion.timelineContent = cards.content;
    motion.playButton = toolbar.play.GetGameObject();
    motion.pauseButton = toolbar.pause.GetGameObject();
    motion.timeBar = cards.timeBar;
    motion.addSceneButton = cards.add.GetGameObject();
    motion.playTime = toolbar.elapsed;

    engine::GameObject& recording = recorder.recording;
    recording.AddComponent<TimelineMoveCheck>().editor = editor;
    auto& driveRecorder = recording.AddComponent<DriveRecorder>();
    driveRecorder.motionController = motion;
    driveRecorder.toggle = toolbar.recordDrive;
    auto& history = recording.AddComponent<UndoRedoButtons>();
    history.editor = editor;
    history.motionController = motion;
    history.undoButton = toolbar.undo;
    history.redoButton = toolbar.redo;
    // The usable colour is the one the buttons were built with, so they don't change at the first
    // update. The unusable one is the same colour at alpha 0.35, which fades the button instead of
    // recolouring it.
    history.usableColor = Theme::kButtonQuiet;
    history.unusableColor = {Theme::kButtonQuiet.x, Theme::kButtonQuiet.y, Theme::kButtonQuiet.z, 0.35f};
    history.usableTextColor = Theme::kText;
    history.unusableTextColor = {Theme::kTextDim.x, Theme::kTextDim.y, Theme::kTextDim.z, 0.45f};
    // Created before the shortcuts, which need a reference to it.
    auto& clipboard = recording.AddComponent<SceneClipboard>();
    clipboard.editor = editor;
    clipboard.motion = motion;
    clipboard.statusText = toolbar.clipboardStatus;
    auto& keys = recording.AddComponent<RecordingShortcuts>();
    keys.motionController = motion;
    keys.editor = editor;
    keys.clipboard = clipboard;
    keys.controlShortcuts = inputs.shortcuts;
    // The shortcuts are optional. When given, this assignment takes the handler's single place, so
    // code that sets it later replaces the unselecting. The handler holds a Ref, since the
    // screen's keys may outlive the editor.
    if (ControlShortcuts* screenKeys = inputs.shortcuts.Get())
        screenKeys->escapeOtherwise = [editorRef = engine::Ref<EventTimelineController>(editor)] {
            if (EventTimelineController* target = editorRef.Get())
                target->UnselectAllSceneObject();
        };
    // After the keys, so a scene added or removed by a key shows in the same frame.
    auto& empty = recording.AddComponent<EmptyMotionLook>();
    empty.editor = editor;
    empty.hint = cards.emptyHint;
    // Play and Clear have nothing to act on in an empty motion. Undo is left out, because it can
    // bring cleared scenes back.
    empty.needScenes = {toolbar.play, toolbar.clear};
}

// Converts the strip's 300 units and a 12 unit margin to another canvas's units. A canvas scales
// by the square root of (window width / reference width) times (window height / reference height),
// so between two canvases the window size cancels out and the root of the ratio of reference areas
// remains. For 1125 by 703.125, a quarter of the area, the root is 0.5 and the result 156; for
// 1920 by 1080 it is about 252.6.
float RecordingStrip::HeightOn(engine::Vec2 referenceResolution)
{
    // Canvases blend width and height alike, so their units keep one ratio at any window size.
    return (kHeight + kMargin)
        * std::sqrt(
            (referenceResolution.x * referenceResolution.y) / (kReferenceResolution.x * kReferenceResolution.y));
}

} // namespace kelo
