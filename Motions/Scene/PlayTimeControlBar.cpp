/*
 * Turns the movement of a card's handle into a new play time for that card's scene. Start hooks
 * both drag events of the handle; while dragging, each movement goes from screen pixels through
 * canvas units to seconds and into the card's SetPlayTime, which clamps and redraws. Releasing the
 * handle raises the card's completed-edit callback.
 */
#include "Motions/Scene/PlayTimeControlBar.h"

#include "Engine/UI/Canvas.h"
#include "Motions/Scene/SceneController.h"

namespace kelo {

// The two factors of 100 cancel, leaving offset / magnitude seconds: 75 units at 150 per second
// turn 3.0 into 3.5.
float PlayTimeControlBar::DraggedPlayTime(float playTime, float offset, float magnitude)
{
    const float change = offset * 0.01f / magnitude * 100.0f;
    return playTime + change;
}

void PlayTimeControlBar::Start()
{
    auto& handle = sceneTimeControl.Required();
    // The card's edge follows the finger only if no frame's movement is left out.
    handle.reportEveryMove = true;
    handle.SetDragging([this](float offset) { OnDragging(offset); });
    handle.SetDragEnded([this](float offset) { OnDragEnded(offset); });
}

void PlayTimeControlBar::OnDragging(float /*offset*/)
{
    auto* target = targetScene.Get();
    const float offset = sceneTimeControl->Offset();
    if (!target || offset == 0)
        return;
    auto* card = target->GetComponent<SceneController>();
    if (!card || !card->SceneInfo())
        return;
    // Adds to the play time already changed by earlier moves, so the offset has to be the latest
    // movement, not the total.
    card->SetPlayTime(DraggedPlayTime(card->SceneInfo()->PlayTime, CanvasUnits(offset), card->PlayTimeMagnitude()));
}

void PlayTimeControlBar::OnDragEnded(float /*offset*/)
{
    auto* target = targetScene.Get();
    auto* card = target ? target->GetComponent<SceneController>() : nullptr;
    if (card && card->SceneUpdated())
        card->SceneUpdate();
}

float PlayTimeControlBar::CanvasUnits(float pixels) const
{
    // With a scale factor of 2, 150 pixels become 75 units.
    const auto* canvas = GetComponentInParent<engine::Canvas>(true);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0 ? pixels / scale : pixels;
}

} // namespace kelo
