/*
 * Recomputes both buttons from the strip and the player whenever either reports a change, keeping
 * no state of its own besides the two subscriptions. Refresh decides what is usable and Show
 * applies it to one button.
 */
#include "Scripts/UI/UndoRedoButtons.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"

namespace kelo {

void UndoRedoButtons::Start()
{
    if (EventTimelineController* strip = editor.Get())
        _timelineChanged = strip->OnTimelineChanged().Subscribe([this](EventTimelineController::Change) { Refresh(); });
    if (MotionController* motion = motionController.Get())
        _playingChanged = motion->OnPlayingChanged().Subscribe([this](bool) { Refresh(); });
    // The subscriptions only report later changes, so the first state is set here.
    Refresh();
}

void UndoRedoButtons::Refresh()
{
    const EventTimelineController* strip = editor.Get();
    const MotionController* motion = motionController.Get();
    // A missing player counts as not playing. A missing strip makes editing false, which also
    // keeps the calls below from reaching a null pointer.
    const bool editing = strip != nullptr && (motion == nullptr || !motion->IsPlaying());
    Show(undoButton.Get(), editing && strip->CanUndo());
    Show(redoButton.Get(), editing && strip->CanRedo());
}

void UndoRedoButtons::Show(engine::Button* button, bool usable) const
{
    if (button == nullptr)
        return;
    button->interactable = usable;
    if (engine::Graphic* face = button->TargetGraphic())
        face->color = usable ? usableColor : unusableColor;
    if (auto* caption = button->GetGameObject().GetComponentInChildren<engine::Text>(true))
        caption->color = usable ? usableTextColor : unusableTextColor;
}

} // namespace kelo
