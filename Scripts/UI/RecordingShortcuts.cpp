/*
 * Polls the keys each frame and turns them into calls on the player, the strip and the scene
 * clipboard. The tests run from the broadest to the narrowest: whether keys count at all, then
 * Space, then the keys without Ctrl, then those with it. An early return ends the frame's handling
 * at each stage.
 */
#include "Scripts/UI/RecordingShortcuts.h"

#include "Engine/UI/EventSystem.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/SceneClipboard.h"

namespace kelo {

using engine::Key;

void RecordingShortcuts::Update()
{
    const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    MotionController* motion = motionController.Get();
    EventTimelineController* strip = editor.Get();
    if (input == nullptr || input->WantsTextInput() || motion == nullptr || strip == nullptr)
        return;
    if (const ControlShortcuts* panels = controlShortcuts.Get(); panels && panels->PanelOpen())
        return;
    // Handled before the playing test below, since Space must also stop a running motion.
    if (input->KeyPressed(Key::Space)) {
        if (motion->IsPlaying())
            motion->StopMotion();
        else
            motion->PlayMotion();
        return;
    }
    if (motion->IsPlaying())
        return;
    const bool ctrl = input->KeyHeld(Key::Control);
    // Returning here keeps a plain C, X, V, D, Y or Z from acting as a shortcut.
    if (!ctrl) {
        if (input->KeyPressed(Key::Insert))
            motion->AddScene();
        if (input->KeyPressed(Key::Delete))
            strip->DeleteSelectedScenes();
        return;
    }
    if (input->KeyPressed(Key::Left))
        strip->SelectNeighbour(-1);
    if (input->KeyPressed(Key::Right))
        strip->SelectNeighbour(1);
    if (input->KeyPressed(Key::D))
        strip->DuplicateSelectedScenes();
    if (SceneClipboard* scenes = clipboard.Get()) {
        if (input->KeyPressed(Key::C))
            scenes->Copy();
        if (input->KeyPressed(Key::X))
            scenes->Cut();
        if (input->KeyPressed(Key::V))
            scenes->Paste();
    }
    // Ctrl+Shift+Z also counts as a press of Z, so redo is decided first and undo is left to the
    // else branch.
    const bool redo = input->KeyPressed(Key::Y) || (input->KeyPressed(Key::Z) && input->KeyHeld(Key::Shift));
    if (redo)
        strip->Redo();
    else if (input->KeyPressed(Key::Z))
        strip->Undo();
}

} // namespace kelo
