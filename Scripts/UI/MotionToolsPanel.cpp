/*
 * Runs the bulk edits of the strip's scenes. Each tool asks CanEdit, words its target with Scenes,
 * passes a MotionTools function to the strip's EditScenes and reports through Say. The positions a
 * tool gets back from EditScenes are the scenes named as kept within a limit. Refusals and results
 * share one status text, so a new message replaces the one before.
 */
#include "Scripts/UI/MotionToolsPanel.h"

#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"
#include "Quarn/Scripts/MotionTools.h"

#include <cstdlib>
#include <sstream>

namespace kelo {
namespace {

// "scene 3", "scenes 2, 5"
std::string Numbered(const std::vector<int>& positions)
{
    // Positions count from 0 but are shown from 1: {1, 4} gives "scenes 2, 5".
    std::string text = positions.size() == 1 ? "scene " : "scenes ";
    for (std::size_t i = 0; i < positions.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(positions[i] + 1);
    return text;
}

} // namespace

void MotionToolsPanel::Start()
{
    if (engine::GameObject* shown = panel.Get())
        shown->SetActive(false);
}

void MotionToolsPanel::Toggle()
{
    if (engine::GameObject* shown = panel.Get()) {
        // The status is emptied on opening and on closing, so the panel never opens with the
        // result of an earlier edit.
        shown->SetActive(!shown->ActiveSelf());
        if (engine::Text* status = statusText.Get())
            status->SetText("");
    }
}

bool MotionToolsPanel::IsShown() const
{
    const engine::GameObject* shown = panel.Get();
    return shown != nullptr && shown->ActiveSelf();
}

bool MotionToolsPanel::CanEdit()
{
    const EventTimelineController* strip = editor.Get();
    const MotionController* player = motion.Get();
    std::string why;
    // The null tests come first because the scene count is read through both pointers. A missing
    // player counts as not playing.
    if (strip == nullptr || !strip->EventTimeline() || strip->EventTimeline()->SceneCount() == 0)
        why = "The motion has no scene to change yet.";
    else if (player != nullptr && player->IsPlaying())
        why = "Stop the motion first.";
    if (!why.empty())
        if (engine::Text* status = statusText.Get())
            status->SetText(why);
    return why.empty();
}

std::string MotionToolsPanel::Scenes() const
{
    // Uses editor without a null test, so call this only after CanEdit has returned true.
    const std::size_t count = editor->SelectedScenes().size();
    return count == 0 ? "every scene"
        : count == 1  ? "the selected scene"
                      : "the " + std::to_string(count) + " selected scenes";
}

void MotionToolsPanel::Say(const std::string& done, const std::vector<int>& clamped, const std::string& limit)
{
    // With clamped {0, 2} and limit "10 to 170", "Mirrored every scene" becomes "Mirrored every
    // scene; scenes 1, 3 kept within 10 to 170."
    if (engine::Text* status = statusText.Get())
        status->SetText(done + (clamped.empty() ? "." : "; " + Numbered(clamped) + " kept within " + limit + "."));
}

void MotionToolsPanel::Mirror()
{
    if (!CanEdit())
        return;
    // Worded before the edit, so the message describes the selection as it was when the tool was
    // pressed.
    const std::string which = Scenes();
    const auto clamped = editor->EditScenes(&MotionTools::Mirror);
    Say("Mirrored " + which, clamped, "10 to 170");
}

void MotionToolsPanel::Reverse()
{
    if (!CanEdit())
        return;
    const std::string which = Scenes();
    editor->EditScenes([](EventTimeline& timeline, std::vector<int> scenes) {
        MotionTools::Reverse(timeline, std::move(scenes));
        // The empty list fits the result the other tools' callbacks give; Say is then told of no
        // clamped scene.
        return std::vector<int>();
    });
    Say("Reversed the order of " + which, {}, "");
}

void MotionToolsPanel::Retime()
{
    const engine::InputField* field = retimeField.Get();
    const std::string typed = field ? field->GetText() : std::string();
    char* end = nullptr;
    const float factor = std::strtof(typed.c_str(), &end);
    // strtof stops at the first character it cannot use, so "2x" leaves end at "x" and is refused.
    // The range tests are negated so that NaN, which fails every comparison, is refused too.
    if (typed.empty() || end == typed.c_str() || *end != '\0' || !(factor >= MotionTools::kMinFactor)
        || !(factor <= MotionTools::kMaxFactor)) {
        if (engine::Text* status = statusText.Get())
            status->SetText("Type a factor from 0.25 to 4 (2 makes every play time twice as long).");
        return;
    }
    if (!CanEdit())
        return;
    const std::string which = Scenes();
    const auto clamped = editor->EditScenes([factor](EventTimeline& timeline, std::vector<int> scenes) {
        return MotionTools::Retime(timeline, std::move(scenes), factor);
    });
    std::ostringstream done;
    // The stream writes a factor of 2 as "2", where std::to_string would give "2.000000".
    done << "Retimed " << which << " by " << factor;
    Say(done.str(), clamped, "1 to 10 s");
}

} // namespace kelo
