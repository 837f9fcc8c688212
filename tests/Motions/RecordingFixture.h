#pragma once

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/RenderTexture.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Motions/MotionController.h"
#include "Motions/Scene/PlayTimeControlBar.h"
#include "Motions/Scene/SceneController.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/AbstractRobotController.h"
#include "tests/Engine/UI/EventFixture.h"
#include "tests/Support/TempDir.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Commanded to a pose the test sets; writes down, with the game time, every snapshot applied.
class PoseRobot : public kelo::AbstractRobotController {
public:
    std::shared_ptr<kelo::IControlInfo> ControlInfo() const override
    {
        return std::make_shared<kelo::QuarnControlInfo>(pose, 3, 0);
    }
    void SetControlInfo(std::shared_ptr<kelo::IControlInfo> controlInfo) override
    {
        applied.push_back({GetTime().GameTime(), controlInfo});
    }

    struct Applied {
        double time;
        std::shared_ptr<kelo::IControlInfo> controlInfo;
    };
    // A hand control turning an axis, as the real controllers report it.
    void Drive(int axis, float offset)
    {
        pose.at(static_cast<std::size_t>(axis)) += offset;
        HandDriven();
    }

    std::vector<float> pose {90, 90, 90, 90, 90, 30};
    std::vector<Applied> applied;
};

// Stands in for the renderer: every capture stores a picture of one colour.
class OneColourRenderer : public engine::IRenderSystem {
public:
    bool Capture(engine::Camera& camera) override
    {
        auto& target = *camera.targetTexture;
        engine::Texture2D picture(target.Width(), target.Height(), engine::TextureFormat::RGB24);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixel(x, y, colour);
        target.StoreContents(picture);
        ++captures;
        return true;
    }
    engine::Color32 colour {10, 200, 30, 255};
    int captures = 0;
};

// The recording screen headless on an 800 x 600 canvas, over a fresh data folder: the strip
// (the editor's drop area) along the bottom, 200 high, its content starting at the left, the
// add-scene button inside the strip at x 650..750, and the motion controller with the robot.
class RecordingFixture : public EventFixture {
protected:
    void SetUp() override
    {
        BuildScreen();
        Step();
    }

    // The screen's objects, all under one root so that a restart can replace them.
    void BuildScreen()
    {
        screen = &MakeObject("Screen", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
        auto& strip = MakeBox("Timeline", *screen, {0, 0}, {800, 200});
        auto& viewport = MakeObject("Viewport", strip, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
        auto& content = MakeObject("Timeline Content", viewport, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 150}});
        auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
        layout.fitSizeToChildren = true;
        content.AddComponent<engine::ToggleGroup>().allowSwitchOff = true;
        auto& bar = MakeObject("Time Bar", viewport, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 150}});
        auto& addButton = MakeBox("Add Scene Button", strip, {650, 60}, {100, 100});
        auto& updateButton = MakeBox("Scene Update Button", strip, {0, 0}, {40, 40});
        auto& thumb = MakeObject("Drag Thumb", *screen, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 100}});
        thumb.AddComponent<engine::RawImage>().raycastTarget = false;
        dragCount = &MakeObject("Drag Count", thumb, {}).AddComponent<engine::Text>();
        auto& repeatObject = MakeBox("Repeat Toggle", *screen, {0, 560}, {40, 40});
        repeatToggle = &repeatObject.AddComponent<engine::Toggle>();
        totalText = &MakeObject("Total Time Text", *screen, {}).AddComponent<engine::Text>();
        playText = &MakeObject("Play Time Text", *screen, {}).AddComponent<engine::Text>();
        controlLayer = &world.CreateObject("Control Layer", screen);
        protector = &world.CreateObject("Protector Panel", screen);
        protector->SetActive(false);
        playButton = &world.CreateObject("Play Button", screen);
        pauseButton = &world.CreateObject("Pause Button", screen);

        auto& recording = world.CreateObject("Recording", screen);
        robot = &recording.AddComponent<PoseRobot>();
        auto& editorComponent = strip.AddComponent<kelo::EventTimelineController>();
        auto& motionController = recording.AddComponent<kelo::MotionController>();
        auto& serializerComponent = recording.AddComponent<kelo::QuarnSerializer>();
        serializerComponent.motionContoller = &motionController;
        _saved = serializerComponent.OnSaved().Subscribe([this](const engine::IoResult&) { ++saves; });

        editorComponent.sceneFactory = CardTemplate();
        editorComponent.dragThumb = &thumb;
        editorComponent.addSceneButton = &addButton;
        editorComponent.sceneUpdateButton = &updateButton;
        editorComponent.timelineContent = &content;
        editorComponent.repeat = repeatToggle;
        editorComponent.totalTimeText = totalText;
        serializerComponent.eventTimelineController = &editorComponent;

        motionController.robotPoseController = robot;
        motionController.eventTimelineController = &editorComponent;
        motionController.controlLayer = controlLayer;
        motionController.protectorPanel = protector;
        motionController.timelineContent = &content;
        motionController.playButton = playButton;
        motionController.pauseButton = pauseButton;
        motionController.timeBar = &bar;
        motionController.addSceneButton = &addButton;
        motionController.playTime = playText;

        editor = &editorComponent;
        motion = &motionController;
        serializer = &serializerComponent;
        timelineContent = &content;
        timeBar = &bar;
        addSceneButton = &addButton;
        sceneUpdateButton = &updateButton;
        dragThumb = &thumb;
    }

    // A card: toggle, drag receiver and controller on the root, its picture, its duration text,
    // and the play-time bar with its handle at the card's right edge.
    engine::Template CardTemplate()
    {
        return {"Scene Card", [this](engine::GameObject& root) {
                    Place(engine::RectTransform::Of(root), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {450, 150}});
                    root.AddComponent<engine::Image>();
                    root.AddComponent<engine::Toggle>();
                    root.AddComponent<engine::EventTrigger>();
                    auto& card = root.AddComponent<kelo::SceneController>();
                    card.SetPlayTimeMagnitude(cardMagnitude);
                    MakeObject("Picture", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                        .AddComponent<engine::RawImage>()
                        .raycastTarget
                        = false;
                    card.durationText = &MakeObject("Duration Text", root, {}).AddComponent<engine::Text>();
                    auto& barObject = MakeObject("Play Time Bar", root, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 40}});
                    auto& handleObject
                        = MakeObject("Play Time Handle", barObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
                    handleObject.AddComponent<engine::Image>();
                    // Takes the handle's drags, so that stretching a card does not drag it.
                    handleObject.AddComponent<engine::EventTrigger>();
                    auto& bar = barObject.AddComponent<kelo::PlayTimeControlBar>();
                    bar.targetScene = &root;
                    bar.sceneTimeControl = &handleObject.AddComponent<kelo::LinearDragController>();
                    card.playtimeControlBar = &barObject;
                }};
    }

    // The screen opened again, on the same data folder or (`freshData`) on an empty one.
    void Restart(bool freshData)
    {
        world.Destroy(*screen);
        Step();
        if (freshData)
            std::filesystem::remove_all(data / "save");
        BuildScreen();
        saves = 0;
        Step();
    }

    std::vector<engine::GameObject*> Cards() const { return timelineContent->Children(); }
    engine::GameObject& Card(int index) const { return *Cards().at(static_cast<std::size_t>(index)); }
    kelo::SceneController& CardController(int index) const
    {
        return *Card(index).GetComponent<kelo::SceneController>();
    }
    std::shared_ptr<kelo::EventTimeline> Timeline() const { return editor->EventTimeline(); }

    // Records a scene of the robot at `firstAxis` and lets it be saved.
    void Record(float firstAxis)
    {
        robot->pose[0] = firstAxis;
        motion->AddScene();
        Step();
    }
    // Records scenes of these first axes, each one second long (150 units: four fit the strip).
    void RecordShortScenes(std::initializer_list<float> axes)
    {
        for (float axis : axes) {
            Record(axis);
            CardController(static_cast<int>(Cards().size()) - 1).SetPlayTime(1.0f);
        }
        Step();
    }
    void Select(int index)
    {
        Card(index).GetComponent<engine::Toggle>()->SetIsOn(true);
        Step();
    }
    engine::Vec2 Centre(const engine::GameObject& object) const
    {
        return engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).ScreenRect().Center();
    }
    // A point inside the card, clear of the add-scene button that may lie over its right part.
    engine::Vec2 LeftPart(const engine::GameObject& card) const
    {
        const auto rect = engine::RectTransform::Of(const_cast<engine::GameObject&>(card)).ScreenRect();
        return {rect.x + 20, rect.Center().y};
    }
    // Presses at `from`, moves past the drag threshold and on to `to`, releases there.
    void DragMouse(engine::Vec2 from, engine::Vec2 to)
    {
        Press(from);
        MoveTo(from + engine::Vec2(0, 30));
        MoveTo(to);
        Release(to);
    }

    // First pose axis of each scene, in list order, and of each card, in child order.
    std::vector<float> TimelineAxes() const
    {
        std::vector<float> axes;
        for (int i = 0; i < Timeline()->SceneCount(); ++i)
            axes.push_back(kelo::QuarnControlInfo::From(Timeline()->GetSceneInfo(i)->ControlInfo)->Pose.at(0));
        return axes;
    }
    std::vector<float> CardAxes() const
    {
        std::vector<float> axes;
        for (auto* card : Cards())
            axes.push_back(
                kelo::QuarnControlInfo::From(card->GetComponent<kelo::SceneController>()->SceneInfo()->ControlInfo)
                    ->Pose.at(0));
        return axes;
    }

    std::filesystem::path Folder() const { return data / "save/quarn/my_motion"; }
    nlohmann::json Document() const
    {
        return nlohmann::json::parse(engine::AtomicFile::ReadFile(Folder() / "my_motion.quarn", 1 << 26).bytes);
    }

    TempDir data;
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    engine::GameObject* screen = nullptr;
    PoseRobot* robot = nullptr;
    kelo::EventTimelineController* editor = nullptr;
    kelo::MotionController* motion = nullptr;
    kelo::QuarnSerializer* serializer = nullptr;
    engine::GameObject* timelineContent = nullptr;
    engine::GameObject* timeBar = nullptr;
    engine::GameObject* addSceneButton = nullptr;
    engine::GameObject* sceneUpdateButton = nullptr;
    engine::GameObject* dragThumb = nullptr;
    engine::Text* dragCount = nullptr;
    engine::GameObject* controlLayer = nullptr;
    engine::GameObject* protector = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::Toggle* repeatToggle = nullptr;
    engine::Text* totalText = nullptr;
    engine::Text* playText = nullptr;
    int saves = 0;
    // Card width per second of play time.
    float cardMagnitude = 150;

private:
    engine::Connection _saved;
};

} // namespace testing_support
