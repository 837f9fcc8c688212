/*
 * Pairs the cards with their scenes by position, has the move needs worked out over the whole
 * list, and hands each card's warning its own result. Each change recomputes every card, whatever
 * kind of change it was.
 */
#include "Motions/EventTimeLine/TimelineMoveCheck.h"

#include "Motions/Scene/SceneController.h"
#include "Motions/Scene/SceneMoveWarning.h"
#include "Motions/SceneMoveNeed.h"

#include <vector>

namespace kelo {

void TimelineMoveCheck::Start()
{
    _timelineChanged = editor->OnTimelineChanged().Subscribe([this](EventTimelineController::Change) { Check(); });
    // Covers the timeline as it stands now, because the subscription above only runs for later
    // changes.
    Check();
}

void TimelineMoveCheck::Check()
{
    auto& strip = editor.Required();
    const auto& timeline = strip.EventTimeline();
    auto* content = strip.timelineContent.Get();
    if (!timeline || !content)
        return;
    // The cards are in playing order; each knows its own scene.
    const auto& cards = content->Children();
    std::vector<std::shared_ptr<SceneInfo>> scenes;
    scenes.reserve(cards.size());
    for (auto* card : cards) {
        const auto* controller = card->GetComponent<SceneController>();
        // A card without a controller still takes a slot, so `needs[i]` stays aligned with
        // `cards[i]`.
        scenes.push_back(controller ? controller->SceneInfo() : nullptr);
    }
    const auto needs = SceneMoveNeed::OfScenes(scenes, timeline->Repeat());
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (auto* warning = cards[i]->GetComponent<SceneMoveWarning>())
            warning->ShowNeed(needs[i]);
}

} // namespace kelo
