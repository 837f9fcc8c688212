/*
 * Keeps two lists in step, the timeline's scenes and the cards on the strip. Most edits change
 * both and end in Commit, which records a snapshot for undo and tells the listeners; undo, redo
 * and tool edits change the timeline first and let Restore fit the cards to it. Selection runs
 * through the cards' toggles: a toggle event finds the anchor, ends the group, hangs the update
 * button on the card and sends the scene's control info to the robot. A group therefore has to be
 * set after the toggle, and the button taken off a card before that card is removed.
 */
#include "Motions/EventTimeLine/EventTimelineController.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Motions/EventTimeLine/CardGroup.h"
#include "Motions/Scene/SceneController.h"
#include "Motions/TimeText.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace kelo {
namespace {

// Sets the flag for as long as it lives.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : _flag(flag)
        , _was(flag)
    {
        _flag = true;
    }
    // Puts back the value found, not false, so a scope inside another does not end the outer one
    // early.
    ~FlagScope() { _flag = _was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
    bool _was;
};

SceneController* CardController(engine::GameObject* card)
{
    return card ? card->GetComponentInChildren<SceneController>(true) : nullptr;
}

} // namespace

void EventTimelineController::Start()
{
    if (auto* thumb = dragThumb.Get())
        thumb->SetActive(false);
    // Before a timeline is set, Commit records nothing and only raises the change. While
    // SetEventTimeline sets the toggle, the restoring flag keeps this handler from recording a
    // step.
    _repeatChanged = repeat->OnValueChanged().Subscribe([this](bool isOn) {
        if (_eventTimeLine)
            _eventTimeLine->SetRepeat(isOn);
        Commit();
    });
}

void EventTimelineController::SetRobotController(engine::Ref<AbstractRobotController> robotController)
{
    _robotController = robotController;
}

// The timeline must not be null, nor the one already shown: ClearAll empties the old timeline
// before the new one takes its place, so the order of these two steps matters. The history starts
// once the cards stand, with the loaded state as its base.
void EventTimelineController::SetEventTimeline(std::shared_ptr<kelo::EventTimeline> timeline)
{
    FlagScope restoring(_restoring);
    ClearAll();
    _eventTimeLine = std::move(timeline);
    repeat->SetIsOn(_eventTimeLine->Repeat());
    for (int i = 0; i < _eventTimeLine->SceneCount(); ++i)
        AddSceneObject(_eventTimeLine->GetSceneInfo(i));
    UpdateTotalTime();
    _history.Reset(TimelineSnapshot::Of(*_eventTimeLine));
    TellChanged(_eventTimeLine->SceneCount() > 0 ? Change::ToSave : Change::Passing);
}

float EventTimelineController::TotalTime() const
{
    float total = 0;
    if (_eventTimeLine)
        for (const auto& scene : _eventTimeLine->SceneList())
            total += SceneLimits::PlayTime(scene->PlayTime);
    return total;
}

void EventTimelineController::UpdateTotalTime()
{
    totalTimeText->SetText("Total Time : " + TimeText::Seconds(TotalTime()));
}

void EventTimelineController::Commit()
{
    // During a restore no snapshot is taken, but the listeners are still told.
    if (!_restoring && _eventTimeLine)
        _history.Record(TimelineSnapshot::Of(*_eventTimeLine));
    TellChanged(Change::ToSave);
}

void EventTimelineController::ClearAll()
{
    UnselectAllSceneObject();
    ParkSceneUpdateButton();
    // A copy of the list, because RemoveCard takes each card out of the strip's children while the
    // loop runs.
    const auto cards = timelineContent->Children();
    for (auto* card : cards)
        RemoveCard(*card);
    _cards.clear();
    if (_eventTimeLine)
        _eventTimeLine->RemoveAllSceneInfo();
    UpdateTotalTime();
}

void EventTimelineController::Clear()
{
    ClearAll();
    Commit();
}

// OnSelectedSceneChanged makes the button a child of the selected card. Without this call before
// the card is removed, the button would be destroyed along with it.
void EventTimelineController::ParkSceneUpdateButton()
{
    auto& button = sceneUpdateButton.Required();
    button.SetActive(false);
    button.SetParent(&GetGameObject(), false);
}

// Makes the card at the end of the strip and leaves the timeline alone; callers see to the scene's
// place there. PlaceScenes and Restore rely on that end position to find the new card as the last
// child.
void EventTimelineController::AddSceneObject(std::shared_ptr<SceneInfo> sceneInfo)
{
    auto& card = GetWorld().Instantiate(sceneFactory, &timelineContent.Required());
    card.SetAsLastSibling();
    CardConnections bound {&card, {}};
    auto* controller = CardController(&card);
    // Checked once here, so the other methods can use a strip card's controller without a null
    // check.
    if (!controller)
        throw engine::MissingObjectError("a scene card has no SceneController");
    controller->SetSceneInfo(std::move(sceneInfo));
    // Each step of a play-time change refreshes the total and is told as Passing, without an undo
    // step. The scene-updated callback is the one that commits.
    controller->SetPlayTimeUpdated([this](const auto&) {
        UpdateTotalTime();
        TellChanged(Change::Passing);
    });
    controller->SetSceneUpdated([this](const auto&) { Commit(); });
    // The callback holds a Ref instead of the reference, so a click heard after the card is gone
    // finds null and does nothing.
    controller->SetModifiedClick([this, clicked = engine::Ref<engine::GameObject>(card)](engine::KeyModifiers keys) {
        if (engine::GameObject* target = clicked.Get())
            OnModifiedClick(*target, keys);
    });
    if (auto* toggle = card.GetComponentInChildren<engine::Toggle>(true)) {
        // Switched off before the subscription below, so a template that comes switched on does
        // not run OnSelectedSceneChanged.
        toggle->SetIsOn(false);
        toggle->passModifiedClicks = true;
        bound.connections.push_back(toggle->OnValueChanged().Subscribe([this](bool) { OnSelectedSceneChanged(); }));
    }
    if (auto* trigger = card.GetComponentInChildren<engine::EventTrigger>(true)) {
        using Type = engine::EventTrigger::Type;
        bound.connections.push_back(
            trigger->Entry(Type::BeginDrag).Subscribe([this](auto& data) { OnSceneDragBegin(data); }));
        bound.connections.push_back(trigger->Entry(Type::Drag).Subscribe([this](auto& data) { OnSceneDrag(data); }));
        bound.connections.push_back(
            trigger->Entry(Type::EndDrag).Subscribe([this](auto& data) { OnSceneDragEnd(data); }));
    }
    // RemoveCard leaves a card's entry in place. Entries whose card has gone are dropped here,
    // when the next card is made.
    std::erase_if(_cards, [](const CardConnections& entry) { return !entry.card; });
    _cards.push_back(std::move(bound));
}

void EventTimelineController::AddScene(std::shared_ptr<SceneInfo> sceneInfo)
{
    // The scene goes to the end of both strip and timeline, which keeps them in step. The first
    // call gets a copy of the pointer because the second one moves it away.
    AddSceneObject(sceneInfo);
    _eventTimeLine->AddSceneInfo(std::move(sceneInfo));
    UnselectAllSceneObject();
    UpdateTotalTime();
    Commit();
}

// Writes to the anchor's scene alone, even when a group is selected. Without an anchor nothing
// changes and no undo step is made.
void EventTimelineController::UpdateScene(std::shared_ptr<IControlInfo> controlInfo, SceneInfo::Picture picture)
{
    auto* card = _selectedScene.Get();
    if (!card)
        return;
    CardController(card)->UpdateSceneInfo(std::move(controlInfo), std::move(picture));
    Commit();
    UpdateTotalTime();
}

engine::GameObject* EventTimelineController::GetSelectedSceneObject() const
{
    // Reads the toggles themselves, while _selectedScene only keeps the answer of the last lookup.
    // If several were on, the first in strip order would be taken.
    for (auto* child : timelineContent->Children()) {
        if (auto* toggle = child->GetComponentInChildren<engine::Toggle>(true); toggle && toggle->IsOn())
            return child;
    }
    return nullptr;
}

void EventTimelineController::UnselectAllSceneObject()
{
    if (auto* card = GetSelectedSceneObject())
        card->GetComponentInChildren<engine::Toggle>(true)->SetIsOn(false);
    // Switching the toggle off ends the group through its event, but no event comes when no card
    // is on. EditScenes can leave a group without an anchor, so the group is emptied here as well.
    _group.Set({});
}

std::vector<engine::GameObject*> EventTimelineController::SelectedCards() const
{
    return _group.Selected(timelineContent.Required(), _selectedScene.Get());
}

std::vector<std::shared_ptr<SceneInfo>> EventTimelineController::SelectedScenes() const
{
    std::vector<std::shared_ptr<SceneInfo>> scenes;
    for (engine::GameObject* card : SelectedCards())
        scenes.push_back(CardController(card)->SceneInfo());
    return scenes;
}

std::vector<int> EventTimelineController::SelectedPositions() const
{
    std::vector<int> positions;
    for (engine::GameObject* card : SelectedCards())
        positions.push_back(card->SiblingIndex());
    return positions;
}

// With A as anchor, Ctrl+click on B gives the group A, B. A second Ctrl+click on B leaves A alone,
// which GroupOf turns into no group. Ctrl+click on A instead leaves the group B, while A stays the
// anchor.
void EventTimelineController::OnModifiedClick(engine::GameObject& card, engine::KeyModifiers modifiers)
{
    const auto cards
        = CardGroup::AfterClick(timelineContent.Required(), SelectedCards(), _selectedScene.Get(), card, modifiers);
    if (!cards)
        SelectCards({&card});
    else if (cards->empty())
        UnselectAllSceneObject();
    else
        _group.Set(CardGroup::GroupOf(*cards, _selectedScene.Get()));
}

void EventTimelineController::SelectCards(const std::vector<engine::GameObject*>& cards)
{
    if (cards.empty())
        return;
    engine::GameObject& anchor = *cards.back();
    // The anchor first: a new anchor ends the group it would otherwise join. A card made this
    // frame has not joined the toggle group yet, so the old anchor is let go here.
    if (_selectedScene.Get() != &anchor)
        UnselectAllSceneObject();
    anchor.GetComponentInChildren<engine::Toggle>(true)->SetIsOn(true);
    // Set after the toggle, whose event empties the group.
    _group.Set(cards.size() > 1 ? cards : std::vector<engine::GameObject*>());
    // The layout comes before the scroll, which goes by the card's rectangle.
    CardController(&anchor)->LayOutStrip();
    ScrollIntoView(anchor);
}

void EventTimelineController::OnSelectedSceneChanged()
{
    // Runs for a toggle going on as well as off, so code that wants a group must set it
    // afterwards, as SelectCards and EditScenes do.
    _group.Set({});
    auto* card = GetSelectedSceneObject();
    _selectedScene = card;
    auto& button = sceneUpdateButton.Required();
    if (!card) {
        button.SetActive(false);
        return;
    }
    button.SetParent(card, false);
    engine::RectTransform::Of(button).SetAnchoredPosition({30, -30});
    button.SetActive(true);
    _robotController->SetControlInfo(CardController(card)->SceneInfo()->ControlInfo);
}

void EventTimelineController::OnSceneDragBegin(engine::PointerEventData& data)
{
    auto* card = data.selectedObject.Get();
    if (!card)
        return;
    auto* controller = card->GetComponent<SceneController>();
    if (!controller)
        return;
    // A card dragged from outside the selection is selected alone first, as a tap would, and the
    // robot moves to its scene; one of the selection carries all of it.
    std::vector<engine::GameObject*> carried = SelectedCards();
    if (!CardGroup::Contains(carried, card)) {
        if (auto* toggle = card->GetComponent<engine::Toggle>(); toggle && !toggle->IsOn())
            toggle->SetIsOn(true);
        carried = {card};
    }
    // Kept as Refs, since a card may be removed before the drop; OnSceneDragEnd sorts out those
    // that are gone.
    _dragged.assign(carried.begin(), carried.end());
    auto& thumb = dragThumb.Required();
    if (auto* image = thumb.GetComponentInChildren<engine::RawImage>(true))
        image->texture = controller->SceneInfo()->Texture();
    // A group says how many scenes go with the one pictured.
    if (auto* count = thumb.GetComponentInChildren<engine::Text>(true))
        count->SetText(carried.size() > 1 ? std::to_string(carried.size()) + " scenes" : "");
    ShowThumbAt(data.position);
    thumb.SetActive(true);
    // Letting go of a dragged card is a drop, never also a tap that would unselect it and
    // switch its drag receiver off before the drop is heard.
    data.eligibleForClick = false;
}

void EventTimelineController::OnSceneDrag(engine::PointerEventData& data)
{
    // An active thumb stands for a drag that OnSceneDragBegin took up. One it turned down neither
    // scrolls the strip nor ends in a drop.
    if (!dragThumb->ActiveSelf())
        return;
    ShowThumbAt(data.position);
    _dragPoint = data.position;
}

void EventTimelineController::Update()
{
    if (!_dragPoint)
        return;
    auto* scroll = timelineContent->GetComponentInParent<engine::ScrollRect>(true);
    if (!scroll)
        return;
    const engine::RectF view = scroll->ViewScreenRect();
    // Above or below the view there is no scrolling, so a card can be carried out of the strip to
    // delete it without the strip running along.
    if (_dragPoint->y < view.y || _dragPoint->y >= view.y + view.height)
        return;
    // In a view 1000 wide the zone is 80: the strip scrolls back below 80 from the left edge and
    // on from 920. A frame of 0.016 s scrolls 1.2 * 0.016 = 0.0192 strip widths.
    const float zone = view.width * kEdgeZone;
    const float towardsEnd = _dragPoint->x < view.x + zone ? -1.0f
        : _dragPoint->x >= view.x + view.width - zone      ? 1.0f
                                                           : 0.0f;
    if (towardsEnd == 0)
        return;
    scroll->ScrollBy(towardsEnd * kEdgeSpeed * GetTime().UnscaledDeltaTime());
    // Held still, the pointer sends nothing: the scroll asks for its own frames.
    GetWorld().Frames().RequestFrame();
}

void EventTimelineController::ShowThumbAt(engine::Vec2 point)
{
    dragThumb->GetTransform().SetPosition({point.x, point.y, 0});
}

void EventTimelineController::OnSceneDragEnd(engine::PointerEventData& data)
{
    // Cleared ahead of every early return, or Update would go on scrolling after the drag.
    _dragPoint.reset();
    auto& thumb = dragThumb.Required();
    std::vector<engine::GameObject*> cards;
    // Cards deleted or taken off the strip during the drag are left out, so the drop acts on those
    // that remain.
    for (const auto& carried : _dragged)
        if (engine::GameObject* card = carried.Get(); card && card->Parent() == timelineContent.Get())
            cards.push_back(card);
    _dragged.clear();
    if (!thumb.ActiveSelf())
        return;
    thumb.SetActive(false);
    if (cards.empty())
        return;
    const engine::Vec2 point = data.position;
    // The place of the drop decides: outside this rectangle deletes, on the add button appends
    // copies, elsewhere moves. As the outside test comes first, the button counts only where it
    // lies within the rectangle.
    if (!engine::RectTransform::Of(GetGameObject()).ContainsScreenPoint(point)) {
        DeleteCards(cards);
    } else if (engine::RectTransform::Of(addSceneButton.Required()).ContainsScreenPoint(point)) {
        PlaceScenes(CopiesOf(cards), _eventTimeLine->SceneCount());
    } else {
        // A move changes neither the selection nor the total time, so it commits by itself and
        // skips CommitCardListEdit. A drop that finds no place records nothing.
        if (MoveCards(cards, point))
            Commit();
        return;
    }
    CommitCardListEdit();
}

void EventTimelineController::CommitCardListEdit()
{
    UnselectAllSceneObject();
    Commit();
    UpdateTotalTime();
}

std::vector<std::shared_ptr<SceneInfo>> EventTimelineController::CopiesOf(const std::vector<engine::GameObject*>& cards)
{
    std::vector<std::shared_ptr<SceneInfo>> copies;
    // Each copy is an object of its own. Restore matches cards to scenes by pointer, so a second
    // card with the same SceneInfo would be missed there and stay on the strip.
    for (engine::GameObject* card : cards)
        copies.push_back(std::make_shared<SceneInfo>(*CardController(card)->SceneInfo()));
    return copies;
}

// Two scenes at place 2 land on 2 and 3: each is added at the end of strip and timeline, then
// moved to its place in both. The place must lie between 0 and the scene count, and committing is
// left to the caller.
std::vector<engine::GameObject*> EventTimelineController::PlaceScenes(
    const std::vector<std::shared_ptr<SceneInfo>>& scenes, int place)
{
    std::vector<engine::GameObject*> placed;
    for (const auto& scene : scenes) {
        const int at = place + static_cast<int>(placed.size());
        AddSceneObject(scene);
        engine::GameObject& card = *timelineContent->Children().back();
        card.SetSiblingIndex(at);
        _eventTimeLine->AddSceneInfo(scene);
        _eventTimeLine->MoveSceneInfo(scene, at);
        placed.push_back(&card);
    }
    UpdateTotalTime();
    return placed;
}

bool EventTimelineController::DeleteSelectedScenes()
{
    const auto cards = SelectedCards();
    if (cards.empty())
        return false;
    DeleteCards(cards);
    CommitCardListEdit();
    return true;
}

std::vector<int> EventTimelineController::EditScenes(const ScenesEdit& edit)
{
    if (!_eventTimeLine)
        return {};
    // The selection is remembered by scene, because the edit may change positions and Restore
    // unselects everything and may remove cards. Scenes the edit drops simply find no card
    // afterwards.
    const auto selected = SelectedScenes();
    const SceneController* anchor = CardController(_selectedScene.Get());
    const auto anchorScene = anchor ? anchor->SceneInfo() : nullptr;
    const bool grouped = !_group.Empty();
    auto result = edit(*_eventTimeLine, SelectedPositions());
    // The cards follow the timeline as after an undo, the same scenes stay selected, then the
    // edit is recorded.
    Restore(TimelineSnapshot::Of(*_eventTimeLine));
    std::vector<engine::GameObject*> group;
    for (engine::GameObject* card : timelineContent->Children()) {
        const auto& scene = CardController(card)->SceneInfo();
        if (scene == anchorScene)
            card->GetComponentInChildren<engine::Toggle>(true)->SetIsOn(true);
        if (grouped && std::find(selected.begin(), selected.end(), scene) != selected.end())
            group.push_back(card);
    }
    // Follows the loop because switching the anchor on empties the group. If there was no group
    // before, the list is empty and none is made.
    _group.Set(group);
    Commit();
    return result;
}

bool EventTimelineController::DuplicateSelectedScenes()
{
    // The cards come in strip order, so the last one is the furthest along: copies of the cards at
    // 1 and 3 go to 4 and 5.
    const auto originals = SelectedCards();
    if (originals.empty())
        return false;
    // The copies become the cards the keys work on, in sight even at the far end of a long strip.
    SelectCards(PlaceScenes(CopiesOf(originals), originals.back()->SiblingIndex() + 1));
    Commit();
    return true;
}

bool EventTimelineController::InsertScenes(const std::vector<std::shared_ptr<SceneInfo>>& scenes)
{
    if (!_eventTimeLine || scenes.empty())
        return false;
    // The new scenes go behind the anchor even if a group reaches further. They are put in without
    // copying, so they must not be in the timeline already.
    const engine::GameObject* anchor = _selectedScene.Get();
    SelectCards(PlaceScenes(scenes, anchor ? anchor->SiblingIndex() + 1 : _eventTimeLine->SceneCount()));
    Commit();
    return true;
}

void EventTimelineController::SelectNeighbour(int step)
{
    const auto cards = timelineContent->Children();
    const int count = static_cast<int>(cards.size());
    if (count == 0 || step == 0)
        return;
    const auto* selected = _selectedScene.Get();
    // With five cards and none selected, step 1 gives -1 + 1 = 0 and step -1 gives 5 - 1 = 4. From
    // card 4, step 1 gives 5, which is clamped back to 4.
    const int from = selected ? selected->SiblingIndex() : (step > 0 ? -1 : count);
    engine::GameObject& card = *cards[static_cast<std::size_t>(std::clamp(from + step, 0, count - 1))];
    if (auto* toggle = card.GetComponentInChildren<engine::Toggle>(true))
        toggle->SetIsOn(true);
    // The strip follows the keys to the card they picked.
    ScrollIntoView(card);
}

void EventTimelineController::ScrollIntoView(engine::GameObject& card)
{
    if (auto* scroll = timelineContent->GetComponentInParent<engine::ScrollRect>(true))
        scroll->ScrollIntoView(engine::RectTransform::Of(card));
}

void EventTimelineController::DeleteCards(const std::vector<engine::GameObject*>& cards)
{
    // One of the cards may hold the update button, so it is parked before any of them goes.
    // Committing is left to the callers.
    ParkSceneUpdateButton();
    _group.Set({});
    for (engine::GameObject* card : cards) {
        _eventTimeLine->RemoveSceneInfo(CardController(card)->SceneInfo());
        RemoveCard(*card);
    }
    // The deleted cards are off the strip by now, so this finds a remaining card that is on, or
    // null if the anchor was among the deleted.
    _selectedScene = GetSelectedSceneObject();
}

void EventTimelineController::RemoveCard(engine::GameObject& card)
{
    // Out of the strip at once, so that the strip's children are the timeline's scenes again
    // before the card's end-of-frame destruction.
    card.SetActive(false);
    card.SetParent(&GetGameObject(), false);
    GetWorld().Destroy(card);
}

bool EventTimelineController::MoveCards(const std::vector<engine::GameObject*>& cards, engine::Vec2 point)
{
    const auto& children = timelineContent->Children();
    const auto hit = std::find_if(children.begin(), children.end(),
        [point](engine::GameObject* child) { return engine::RectTransform::Of(*child).ContainsScreenPoint(point); });
    if (hit == children.end())
        return false;
    // A pointer to the right of the hit card's position drops behind that card, otherwise in
    // front. If the hit card is itself carried, DropOrder gives no order and nothing moves.
    const auto order = CardGroup::DropOrder(children, cards, **hit, (*hit)->GetTransform().Position().x < point.x);
    if (!order)
        return false;
    // Filling the places upwards from 0 shifts only cards behind the current place, so those
    // already set stay put. The order is a separate vector, unaffected as the strip's children
    // change.
    for (int place = 0; place < static_cast<int>(order->size()); ++place) {
        engine::GameObject& card = *(*order)[static_cast<std::size_t>(place)];
        _eventTimeLine->MoveSceneInfo(CardController(&card)->SceneInfo(), place);
        card.SetSiblingIndex(place);
    }
    return true;
}

bool EventTimelineController::Undo()
{
    auto snapshot = _history.Undo();
    if (!snapshot)
        return false;
    Restore(*snapshot);
    return true;
}

bool EventTimelineController::Redo()
{
    auto snapshot = _history.Redo();
    if (!snapshot)
        return false;
    Restore(*snapshot);
    return true;
}

void EventTimelineController::Restore(const TimelineSnapshot& snapshot)
{
    // With the flag set, a Commit reached from a toggle or card callback adds no step, so an undo
    // or redo does not record itself.
    FlagScope restoring(_restoring);
    UnselectAllSceneObject();
    ParkSceneUpdateButton();
    snapshot.Restore(*_eventTimeLine);
    // Set without notice, so the repeat handler does not run for a value that comes from the
    // snapshot.
    repeat->SetIsOn(snapshot.Repeat(), engine::Notify::No);
    // The cards of scenes that stay are kept, shown again and put in order; only the others are
    // made or removed, so that a step back on a long strip does not rebuild every card.
    std::unordered_map<const SceneInfo*, engine::GameObject*> unplaced;
    for (auto* card : timelineContent->Children())
        unplaced.emplace(CardController(card)->SceneInfo().get(), card);
    // From cards A B C to scenes C A D: C goes to 0, A to 1, D is made at the end and moved to 2,
    // and B is left over for removal. A kept card is given its scene again because the values in
    // it may have changed.
    for (int i = 0; i < _eventTimeLine->SceneCount(); ++i) {
        auto scene = _eventTimeLine->GetSceneInfo(i);
        if (const auto kept = unplaced.find(scene.get()); kept != unplaced.end()) {
            CardController(kept->second)->SetSceneInfo(std::move(scene));
            kept->second->SetSiblingIndex(i);
            unplaced.erase(kept);
        } else {
            AddSceneObject(std::move(scene));
            timelineContent->Children().back()->SetSiblingIndex(i);
        }
    }
    for (const auto& [scene, card] : unplaced) {
        // Until the frame ends the card's Ref is still live, so the clean-up in AddSceneObject
        // would keep this entry. Dropping it here ends the card's connections at once.
        std::erase_if(_cards, [card](const CardConnections& entry) { return entry.card.Get() == card; });
        RemoveCard(*card);
    }
    UpdateTotalTime();
    TellChanged(Change::ToSave);
}

} // namespace kelo
