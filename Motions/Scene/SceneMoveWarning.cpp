/*
 * Shows on a scene card that its play time is too short for the move into it. ShowNeed compares
 * the two times and stores the verdict, which ShowLine combines with the card's toggle. ShowLine
 * therefore runs after each new verdict and on each toggle change.
 */
#include "Motions/Scene/SceneMoveWarning.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/UI/Toggle.h"
#include "Motions/Scene/SceneController.h"
#include "Motions/TimeText.h"

namespace kelo {
namespace {

void Show(engine::GameObject* object, bool shown)
{
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

} // namespace

void SceneMoveWarning::Start()
{
    Show(mark.Get(), _tooShort);
    if (auto* toggle = GetComponent<engine::Toggle>())
        _selection = toggle->OnValueChanged().Subscribe([this](bool) { ShowLine(); });
    ShowLine();
}

void SceneMoveWarning::ShowNeed(std::optional<float> seconds)
{
    const auto* card = GetComponent<SceneController>();
    _tooShort = seconds && card && card->SceneInfo() && *seconds > SceneLimits::PlayTime(card->SceneInfo()->PlayTime);
    Show(mark.Get(), _tooShort);
    // The text is rewritten only for a need other than the one last written; hiding the line
    // leaves its text in place.
    if (auto* text = needText.Get(); text && _tooShort && seconds != _shownNeed) {
        text->SetText("Move needs " + TimeText::Seconds(*seconds) + " s");
        _shownNeed = seconds;
    }
    ShowLine();
}

void SceneMoveWarning::ShowLine()
{
    const auto* toggle = GetComponent<engine::Toggle>();
    if (auto* text = needText.Get())
        Show(&text->GetGameObject(), _tooShort && toggle && toggle->IsOn());
}

} // namespace kelo
