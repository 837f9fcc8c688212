#include "Motions/EventTimeLine/EventTimelineController.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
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
    if (!_restoring && _eventTimeLine)
        _history.Record(TimelineSnapshot::Of(*_eventTimeLine));
    TellChanged(Change::ToSave);
}

void EventTimelineController::ClearAll()
{
    UnselectAllSceneObject();
    ParkSceneUpdateButton();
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

void EventTimelineController::ParkSceneUpdateButton()
{
    auto& button = sceneUpdateButton.Required();
    button.SetActive(false);
    button.SetParent(&GetGameObject(), false);
}

void EventTimelineController::AddSceneObject(std::shared_ptr<SceneInfo> sceneInfo)
{
    auto& card = GetWorld().Instantiate(sceneFactory, &timelineContent.Required());
    card.SetAsLastSibling();
    CardConnections bound {&card, {}};
    auto* controller = CardController(&card);
    if (!controller)
        throw engine::MissingObjectError("a scene card has no SceneController");
    controller->SetSceneInfo(std::move(sceneInfo));
    controller->SetPlayTimeUpdated([this](const auto&) {
        UpdateTotalTime();
        TellChanged(Change::Passing);
    });
    controller->SetSceneUpdated([this](const auto&) { Commit(); });
    if (auto* toggle = card.GetComponentInChildren<engine::Toggle>(true)) {
        toggle->SetIsOn(false);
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
    std::erase_if(_cards, [](const CardConnections& entry) { return !entry.card; });
    _cards.push_back(std::move(bound));
}

void EventTimelineController::AddScene(std::shared_ptr<SceneInfo> sceneInfo)
{
    AddSceneObject(sceneInfo);
    _eventTimeLine->AddSceneInfo(std::move(sceneInfo));
    UnselectAllSceneObject();
    UpdateTotalTime();
    Commit();
}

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
}

void EventTimelineController::OnSelectedSceneChanged()
{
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
    // A card dragged without a tap first is selected alone, as a tap would, and the robot moves
    // to its scene before the drag goes on.
    if (auto* toggle = card->GetComponent<engine::Toggle>(); toggle && !toggle->IsOn())
        toggle->SetIsOn(true);
    auto& thumb = dragThumb.Required();
    if (auto* image = thumb.GetComponentInChildren<engine::RawImage>(true))
        image->texture = controller->SceneInfo()->Texture();
    ShowThumbAt(data.position);
    thumb.SetActive(true);
    // Letting go of a dragged card is a drop, never also a tap that would unselect it and
    // switch its drag receiver off before the drop is heard.
    data.eligibleForClick = false;
}

void EventTimelineController::OnSceneDrag(engine::PointerEventData& data)
{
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
    if (_dragPoint->y < view.y || _dragPoint->y >= view.y + view.height)
        return;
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
    _dragPoint.reset();
    auto* card = data.selectedObject.Get();
    auto& thumb = dragThumb.Required();
    if (!card || !thumb.ActiveSelf())
        return;
    thumb.SetActive(false);
    auto* controller = card->GetComponent<SceneController>();
    if (!controller)
        return;
    const auto scene = controller->SceneInfo();
    const engine::Vec2 point = data.position;
    if (!engine::RectTransform::Of(GetGameObject()).ContainsScreenPoint(point)) {
        DeleteCard(*card, scene);
    } else if (engine::RectTransform::Of(addSceneButton.Required()).ContainsScreenPoint(point)) {
        Duplicate(scene);
    } else {
        if (MoveCard(*card, scene, point))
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

void EventTimelineController::Duplicate(const std::shared_ptr<SceneInfo>& scene)
{
    // One undo step: the duplicate's own AddScene is part of this edit.
    FlagScope duplicating(_restoring);
    AddScene(std::make_shared<SceneInfo>(*scene));
}

bool EventTimelineController::DeleteSelectedScene()
{
    auto* card = _selectedScene.Get();
    if (!card)
        return false;
    DeleteCard(*card, CardController(card)->SceneInfo());
    CommitCardListEdit();
    return true;
}

std::vector<int> EventTimelineController::EditScenes(const ScenesEdit& edit)
{
    if (!_eventTimeLine)
        return {};
    std::vector<int> scenes;
    if (engine::GameObject* card = _selectedScene.Get())
        scenes.push_back(card->SiblingIndex());
    auto result = edit(*_eventTimeLine, std::move(scenes));
    // The cards follow the timeline as after an undo, then the edit is recorded.
    Restore(TimelineSnapshot::Of(*_eventTimeLine));
    Commit();
    return result;
}

bool EventTimelineController::DuplicateSelectedScene()
{
    auto* original = _selectedScene.Get();
    if (!original)
        return false;
    const int next = original->SiblingIndex() + 1;
    auto copy = std::make_shared<SceneInfo>(*CardController(original)->SceneInfo());
    AddSceneObject(copy);
    auto& card = *timelineContent->Children().back();
    card.SetSiblingIndex(next);
    _eventTimeLine->AddSceneInfo(copy);
    _eventTimeLine->MoveSceneInfo(copy, next);
    UpdateTotalTime();
    // The copy becomes the card the keys work on, in sight even at the far end of a long strip.
    UnselectAllSceneObject();
    card.GetComponentInChildren<engine::Toggle>(true)->SetIsOn(true);
    CardController(&card)->LayOutStrip();
    ScrollIntoView(card);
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

void EventTimelineController::DeleteCard(engine::GameObject& card, const std::shared_ptr<SceneInfo>& scene)
{
    ParkSceneUpdateButton();
    _eventTimeLine->RemoveSceneInfo(scene);
    RemoveCard(card);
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

bool EventTimelineController::MoveCard(
    engine::GameObject& card, const std::shared_ptr<SceneInfo>& scene, engine::Vec2 point)
{
    const auto& children = timelineContent->Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        auto* child = children[static_cast<std::size_t>(i)];
        if (!engine::RectTransform::Of(*child).ContainsScreenPoint(point))
            continue;
        if (child == &card)
            return false;
        const int s = card.SiblingIndex();
        const int b = child->GetTransform().Position().x < point.x ? 1 : 0;
        const int n = i + b;
        _eventTimeLine->MoveSceneInfo(scene, n);
        card.SetSiblingIndex(s < n ? n - 1 : n);
        return true;
    }
    return false;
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
    FlagScope restoring(_restoring);
    UnselectAllSceneObject();
    ParkSceneUpdateButton();
    snapshot.Restore(*_eventTimeLine);
    repeat->SetIsOn(snapshot.Repeat(), engine::Notify::No);
    // The cards of scenes that stay are kept, shown again and put in order; only the others are
    // made or removed, so that a step back on a long strip does not rebuild every card.
    std::unordered_map<const SceneInfo*, engine::GameObject*> unplaced;
    for (auto* card : timelineContent->Children())
        unplaced.emplace(CardController(card)->SceneInfo().get(), card);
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
        std::erase_if(_cards, [card](const CardConnections& entry) { return entry.card.Get() == card; });
        RemoveCard(*card);
    }
    UpdateTotalTime();
    TellChanged(Change::ToSave);
}

} // namespace kelo
