/*
 * Moves scenes between the strip and the world's clipboard as text, which SceneClipboardForm
 * writes and reads. Copy and Cut share CopySelection, and every outcome that is announced goes
 * through Say. Say shows the status line and sets the time at which Update hides it again.
 */
#include "Scripts/UI/SceneClipboard.h"

#include "Engine/Core/IClipboard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"
#include "Quarn/Scripts/SceneClipboardForm.h"

namespace kelo {
namespace {

std::string Scenes(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " scene" : " scenes");
}

} // namespace

void SceneClipboard::Copy()
{
    CopySelection("Copied");
}

void SceneClipboard::Cut()
{
    // Deletes only after the text has been handed to the clipboard, so a refused copy removes
    // nothing. A true result also means editor was set.
    if (CopySelection("Cut"))
        editor->DeleteSelectedScenes();
}

bool SceneClipboard::CopySelection(const std::string& done)
{
    EventTimelineController* strip = editor.Get();
    engine::IClipboard* clipboard = GetWorld().Systems().clipboard.Get();
    // A missing strip gives an empty list and so the same message as an empty selection.
    const auto scenes = strip ? strip->SelectedScenes() : std::vector<std::shared_ptr<SceneInfo>>();
    if (scenes.empty()) {
        Say("Select scenes to copy first.");
        return false;
    }
    if (clipboard == nullptr) {
        Say("No clipboard to copy to.");
        return false;
    }
    clipboard->SetText(SceneClipboardForm::Write(scenes));
    Say(done + " " + Scenes(scenes.size()) + ".");
    return true;
}

void SceneClipboard::Paste()
{
    EventTimelineController* strip = editor.Get();
    const engine::IClipboard* clipboard = GetWorld().Systems().clipboard.Get();
    if (strip == nullptr || !strip->EventTimeline())
        return;
    if (clipboard == nullptr)
        return Say("No clipboard to paste from.");
    const auto read = SceneClipboardForm::Read(clipboard->GetText());
    if (!read.isScenes)
        return Say("No scenes on the clipboard.");
    // The text was recognised as scenes but yielded none; the reader's message says why, and the
    // strip stays unchanged.
    if (read.scenes.empty()) {
        engine::Log::Info("scenes on the clipboard not pasted: " + read.message);
        return Say("Not pasted: " + read.message + ".");
    }
    strip->InsertScenes(read.scenes);
    Say("Pasted " + Scenes(read.scenes.size()) + ".");
}

void SceneClipboard::Say(const std::string& text)
{
    if (engine::Text* status = statusText.Get()) {
        status->SetText(text);
        status->GetGameObject().SetActive(true);
    }
    // Said at time 10, a message is due to go at 14. A newer message moves the time on, and the
    // requested frame lets Update run when it is reached.
    _clearAt = GetWorld().Frames().Now() + kStatusSeconds;
    GetWorld().Frames().RequestFrameAt(_clearAt);
}

void SceneClipboard::Update()
{
    engine::Text* status = statusText.Get();
    if (status == nullptr || !status->GetGameObject().ActiveSelf())
        return;
    // Playing hides the line at once, before its time is up; without a player only the time
    // counts.
    const MotionController* player = motion.Get();
    if (GetWorld().Frames().Now() >= _clearAt || (player != nullptr && player->IsPlaying()))
        status->GetGameObject().SetActive(false);
}

} // namespace kelo
