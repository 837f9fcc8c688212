#pragma once

#include "DataModel/Motions/EventTimeline.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Motions/EventTimeLine/TimelineHistory.h"
#include "Scripts/AbstractRobotController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kelo {

// The strip of scene cards: shows timeline 0 of the motion being edited as one card per scene
// in playing order, lets the user select, re-record, reorder, duplicate, delete and stretch
// scenes, switch repeat, undo and redo, and tells its listeners which changes are to be saved
// (the serializer listens). The cards
// under timelineContent are always in the order of the timeline's scene list.
// Its own rectangle is the strip's drop area.
class EventTimelineController : public engine::Component {
public:
    // One card: its root carries a SceneController, a Toggle, an EventTrigger and a
    // RectTransform; a RawImage in it shows the picture.
    engine::Template sceneFactory;
    engine::Ref<engine::GameObject> dragThumb;
    engine::Ref<engine::GameObject> addSceneButton;
    engine::Ref<engine::GameObject> sceneUpdateButton;
    engine::Ref<engine::GameObject> timelineContent;
    engine::Ref<engine::Toggle> repeat;
    engine::Ref<engine::Text> totalTimeText;

    void SetRobotController(engine::Ref<AbstractRobotController> robotController);
    // Shows `timeline` (emptying the one shown before) and starts a new edit history.
    void SetEventTimeline(std::shared_ptr<kelo::EventTimeline> timeline);
    const std::shared_ptr<kelo::EventTimeline>& EventTimeline() const { return _eventTimeLine; }
    float TotalTime() const;

    void AddScene(std::shared_ptr<SceneInfo> sceneInfo);
    void UpdateScene(std::shared_ptr<IControlInfo> controlInfo, SceneInfo::Picture picture);
    void UnselectAllSceneObject();
    void Clear();

    // Each restores the timeline and its cards, then saves once. False when there is no step.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return _history.CanUndo(); }
    bool CanRedo() const { return _history.CanRedo(); }

    // Whether a change is one to keep on disk: every finished edit, undo and redo, and a timeline
    // shown with scenes (the rebuild of its cards writes back what was read); not each step of a
    // play-time drag, nor an empty timeline shown.
    enum class Change { ToSave, Passing };
    // Raised after every change of the timeline shown or of its history: a new timeline, an
    // edit (each step of a play-time drag too), an undo or a redo. What derives from the
    // timeline listens rather than looking every frame.
    engine::EventSink<Change> OnTimelineChanged() { return _timelineChanged; }

    // The keyboard's edits of the selected card, each one undo step; false when no card is
    // selected. Delete stands for a drop out of the strip. Duplicate, unlike a drop on the
    // add-scene button, puts the copy right after the original and selects it.
    bool DeleteSelectedScene();
    bool DuplicateSelectedScene();
    // A change of several scenes at once (the motion tools): `edit` gets the timeline and the
    // selected card's position (none: the tool takes every scene), and what it returns is
    // handed back. The cards show the result, and it is one undo step.
    using ScenesEdit = std::function<std::vector<int>(kelo::EventTimeline& timeline, std::vector<int> scenes)>;
    std::vector<int> EditScenes(const ScenesEdit& edit);
    // Selects the card `step` places from the selected one, or from before the first card
    // (forwards) or after the last (backwards) when none is; stops at the ends. The strip's
    // scroll view, if any, scrolls to show it.
    void SelectNeighbour(int step);

    engine::GameObject* GetSelectedSceneObject() const;
    engine::GameObject* SelectedScene() const { return _selectedScene.Get(); }

    // Drag listeners of every card; `data` carries the pointer's screen position.
    void OnSceneDragBegin(engine::PointerEventData& data);
    void OnSceneDrag(engine::PointerEventData& data);
    void OnSceneDragEnd(engine::PointerEventData& data);

    // A dragged card held this near either end of the strip (a share of its width) scrolls it,
    // this many strip widths a second, so a drop can reach a place out of sight.
    static constexpr float kEdgeZone = 0.08f;
    static constexpr float kEdgeSpeed = 1.2f;

protected:
    void Start() override;
    void Update() override;

private:
    struct CardConnections {
        engine::Ref<engine::GameObject> card;
        std::vector<engine::Connection> connections;
    };

    void ClearAll();
    void AddSceneObject(std::shared_ptr<SceneInfo> sceneInfo);
    void OnSelectedSceneChanged();
    void UpdateTotalTime();
    void TellChanged(Change change) const { _timelineChanged.Raise(change); }
    // Ends an edit: to be saved, and one undo step.
    void Commit();
    void Restore(const TimelineSnapshot& snapshot);
    void ParkSceneUpdateButton();
    void RemoveCard(engine::GameObject& card);
    void DeleteCard(engine::GameObject& card, const std::shared_ptr<SceneInfo>& scene);
    void Duplicate(const std::shared_ptr<SceneInfo>& scene);
    // Ends a delete or a duplicate.
    void CommitCardListEdit();
    bool MoveCard(engine::GameObject& card, const std::shared_ptr<SceneInfo>& scene, engine::Vec2 point);
    void ShowThumbAt(engine::Vec2 point);
    // Scrolls the strip's scroll view, if any, to show the card.
    void ScrollIntoView(engine::GameObject& card);

    engine::Ref<AbstractRobotController> _robotController;
    std::shared_ptr<kelo::EventTimeline> _eventTimeLine;
    engine::Ref<engine::GameObject> _selectedScene;
    TimelineHistory _history;
    // Set while a restore rebuilds the cards: their saves and toggles are no edits.
    bool _restoring = false;
    std::optional<engine::Vec2> _dragPoint; // the pointer of a card drag in progress
    engine::Event<Change> _timelineChanged {"TimelineChanged"};
    engine::Connection _repeatChanged;
    std::vector<CardConnections> _cards;
};

} // namespace kelo
