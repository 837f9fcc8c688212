#pragma once

#include "DataModel/Motions/EventTimeline.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include "Engine/UI/KeyModifiers.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Motions/EventTimeLine/CardGroup.h"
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
//
// Selection: the anchor is the card whose toggle is on (the robot shows its scene; a plain tap
// sets it). Shift+click selects the cards from the anchor to the clicked one as a group,
// Ctrl+click adds or removes one card; neither moves the anchor, and any change of the anchor
// ends the group. The selected scenes are the group's, else the anchor's; a drag that begins on
// one of them, Delete, Ctrl+D and the copy keys act on them all, in strip order, as one edit.
class EventTimelineController : public engine::Component {
public:
    // One card: its root carries a SceneController, a Toggle, an EventTrigger and a
    // RectTransform; a RawImage in it shows the picture.
    engine::Template sceneFactory;
    // Shows the dragged card's picture in its RawImage and, for a group, the number of scenes
    // in its Text, if it has one.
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

    // The selected scenes and their positions, in strip order; empty when none is selected.
    std::vector<std::shared_ptr<SceneInfo>> SelectedScenes() const;
    std::vector<int> SelectedPositions() const;

    // The keyboard's edits of the selected scenes, each one undo step; false when none is
    // selected. Delete stands for a drop out of the strip. Duplicate, unlike a drop on the
    // add-scene button, puts the copies right after the last selected card and selects them.
    bool DeleteSelectedScenes();
    bool DuplicateSelectedScenes();
    // Puts the scenes (new ones, as read from the clipboard) right after the anchor, or at the
    // end when there is none, and selects them: one undo step. False when there is none to put.
    bool InsertScenes(const std::vector<std::shared_ptr<SceneInfo>>& scenes);
    // A change of several scenes at once (the motion tools): `edit` gets the timeline and the
    // selected positions (none: the tool takes every scene), and what it returns is handed back.
    // The cards show the result, the selection stays, and it is one undo step.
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
    // The selected cards in strip order: the group's, else the anchor alone.
    std::vector<engine::GameObject*> SelectedCards() const;
    void OnModifiedClick(engine::GameObject& card, engine::KeyModifiers modifiers);
    // Selects the cards: the last becomes the anchor, and with more than one they are the group.
    void SelectCards(const std::vector<engine::GameObject*>& cards);
    void DeleteCards(const std::vector<engine::GameObject*>& cards);
    // Adds cards of these scenes from `place` on, in order, to the strip and the timeline; the
    // new cards, in order.
    std::vector<engine::GameObject*> PlaceScenes(const std::vector<std::shared_ptr<SceneInfo>>& scenes, int place);
    static std::vector<std::shared_ptr<SceneInfo>> CopiesOf(const std::vector<engine::GameObject*>& cards);
    // Ends a delete or a duplicate.
    void CommitCardListEdit();
    // Gathers the cards, in strip order, at the drop place under `point`; false when the point
    // is on none of the other cards.
    bool MoveCards(const std::vector<engine::GameObject*>& cards, engine::Vec2 point);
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
    // The cards a drag in progress carries, in strip order.
    std::vector<engine::Ref<engine::GameObject>> _dragged;
    CardGroup _group;
    engine::Event<Change> _timelineChanged {"TimelineChanged"};
    engine::Connection _repeatChanged;
    std::vector<CardConnections> _cards;
};

} // namespace kelo
