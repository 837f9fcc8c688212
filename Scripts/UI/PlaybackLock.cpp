/*
 * Watches the motion each frame and acts only when playing starts or stops, keeping in _usable and
 * _dimmed what Unlock needs to put back.
 */
#include "Scripts/UI/PlaybackLock.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Motions/MotionController.h"

namespace kelo {

void PlaybackLock::Update()
{
    const MotionController* motion = motionController.Get();
    const bool playing = motion != nullptr && motion->IsPlaying();
    // Locking twice would store the dimmed state as the original one.
    if (playing && !_locked)
        Lock();
    else if (!playing && _locked)
        Unlock();
}

void PlaybackLock::Lock()
{
    _locked = true;
    // Panels close before the controls are read, so the stored state is the one after closing.
    for (const auto& close : closePanels)
        close();
    for (const auto& ref : lockedControls) {
        engine::Selectable* control = ref.Get();
        if (control == nullptr)
            continue;
        _usable.emplace_back(*control, control->interactable);
        control->interactable = false;
        for (engine::Graphic* graphic : control->GetGameObject().GetComponentsInChildren<engine::Graphic>(true)) {
            _dimmed.push_back({*graphic, graphic->color});
            // Only alpha changes: 0.5 with a dimming of 0.4 becomes 0.2.
            graphic->color.w *= dimming;
        }
    }
}

void PlaybackLock::Unlock()
{
    _locked = false;
    for (const auto& [ref, usable] : _usable)
        if (engine::Selectable* control = ref.Get())
            control->interactable = usable;
    _usable.clear();
    for (const Dimmed& dimmed : _dimmed)
        if (engine::Graphic* graphic = dimmed.graphic.Get())
            graphic->color = dimmed.color;
    _dimmed.clear();
}

} // namespace kelo
