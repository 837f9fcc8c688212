/*
 * Switches the hint and the scene buttons between two looks, depending on whether the editor's
 * timeline has a scene. Start records the graphics' colours before the first Refresh, and Show
 * derives the dimmed look from that record.
 */
#include "Scripts/UI/EmptyMotionLook.h"

#include "DataModel/Motions/EventTimeline.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Motions/EventTimeLine/EventTimelineController.h"

namespace kelo {

void EmptyMotionLook::Start()
{
    for (const auto& ref : needScenes)
        if (engine::Button* button = ref.Get())
            for (engine::Graphic* graphic : button->GetGameObject().GetComponentsInChildren<engine::Graphic>(true))
                _shades.push_back({*graphic, graphic->color});
    if (EventTimelineController* strip = editor.Get())
        _timelineChanged = strip->OnTimelineChanged().Subscribe([this](EventTimelineController::Change) { Refresh(); });
    Refresh();
}

void EmptyMotionLook::Refresh()
{
    const EventTimelineController* strip = editor.Get();
    const bool hasScenes = strip != nullptr && strip->EventTimeline() && strip->EventTimeline()->SceneCount() > 0;
    // _hasScenes starts empty, which differs from both true and false, so the first call always
    // applies a look; later ones act only on a change.
    if (_hasScenes != hasScenes)
        Show(hasScenes);
}

void EmptyMotionLook::Show(bool hasScenes)
{
    _hasScenes = hasScenes;
    if (engine::GameObject* text = hint.Get())
        text->SetActive(!hasScenes);
    for (const auto& ref : needScenes)
        if (engine::Button* button = ref.Get())
            button->interactable = hasScenes;
    // Works from the recorded alpha, not the current one, so repeated dimming does not add up: 0.8
    // becomes 0.28 and returns to 0.8.
    for (const Shade& shade : _shades)
        if (engine::Graphic* graphic = shade.graphic.Get())
            graphic->color.w = hasScenes ? shade.color.w : shade.color.w * dimming;
}

} // namespace kelo
