#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
class Toggle;
class World;
} // namespace engine

namespace kelo {

class AbstractRobotController;
class ConfirmationDialog;
class ControlLayer;
class ControlShortcuts;
class EventTimelineController;
class MotionController;
class QuarnSerializer;

// The motion recording strip along the bottom of a screen: the scene cards in a horizontal
// scroll view ("Timeline", "Timeline Content"), the add-scene button at its right end, and
// above the cards Play and Stop, the repeat toggle, Undo, Redo, a confirmed Clear, the total
// and elapsed times; the time bar runs over the cards during playback, under which the
// protector panel keeps the strip's edits out of reach. The motion is kept by the screen's
// serializer, and scene pictures come from a camera riding on the screen's view camera.
class RecordingStrip {
public:
    // The strip's own canvas: a 3 s card (450 units) is about a fifth of the window's width.
    static constexpr engine::Vec2 kReferenceResolution {2250, 1406.25f};
    static constexpr float kHeight = 300;
    // The size of a scene's picture.
    static constexpr int kPictureWidth = 240;
    static constexpr int kPictureHeight = 200;

    struct Inputs {
        engine::Ref<AbstractRobotController> robot;
        // The 3D view the pictures show.
        engine::Ref<engine::Camera> viewCamera;
        // Hidden while a motion plays.
        engine::Ref<ControlLayer> controlLayer;
        // Asks before Clear.
        engine::Ref<ConfirmationDialog> dialog;
        // The screen's keys: Escape unselects once every panel is closed, and the strip's keys
        // act only while none is open.
        engine::Ref<ControlShortcuts> shortcuts;
    };

    struct Built {
        engine::Ref<MotionController> motion;
        engine::Ref<QuarnSerializer> serializer;
        // "Recording Canvas", the strip's own.
        engine::Ref<engine::GameObject> canvas;
    };

    static Built Build(engine::World& world, const Inputs& inputs);
    // The strip's height with a margin above it, in units of a canvas of `referenceResolution`:
    // the room a screen leaves free along the bottom of its other canvases.
    static float HeightOn(engine::Vec2 referenceResolution);

private:
    // What records and keeps the motion, on the "Timeline" and the "Recording" objects.
    struct Recorder {
        engine::GameObject& strip;
        engine::GameObject& recording;
        EventTimelineController& editor;
        MotionController& motion;
        QuarnSerializer& serializer;
    };
    // A banner over the toolbar's times, and its text.
    struct Banner {
        engine::GameObject& banner;
        engine::Text& message;
    };
    // The scroll view of cards with the add-scene button at its right end, and the button a
    // selected card carries.
    struct Cards {
        engine::GameObject& content;
        engine::GameObject& timeBar;
        engine::GameObject& emptyHint;
        engine::Button& add;
        engine::Button& update;
    };
    // The row above the cards, and the protector under its texts and Stop.
    struct Toolbar {
        engine::Button& play;
        engine::Button& pause;
        engine::Toggle& repeat;
        // Records a scene after each drive of the arm by hand.
        engine::Toggle& recordDrive;
        engine::Button& undo;
        engine::Button& redo;
        engine::Button& clear;
        engine::Text& total;
        engine::Text& elapsed;
        // Where the elapsed time goes while a motion plays: what copy and paste did.
        engine::Text& clipboardStatus;
        engine::GameObject& protector;
        Banner unsaved;
        Banner setAside;
    };

    static Cards BuildCards(engine::GameObject& strip);
    static Toolbar BuildToolbar(const Recorder& recorder);
    static Banner BuildBanner(engine::GameObject& strip, const std::string& name, float x);
    static void WireButtons(const Recorder& recorder, const Cards& cards, const Toolbar& toolbar, const Inputs& inputs);
    static void WireBanners(const Recorder& recorder, const Toolbar& toolbar);
    static void WireRecorder(
        const Recorder& recorder, const Cards& cards, const Toolbar& toolbar, const Inputs& inputs);
};

} // namespace kelo
