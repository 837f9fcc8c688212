/*
 * Compares the seconds a scene's move needs with the card's current play time and switches the
 * mark and text to match. Nothing here watches the card, so ShowNeed has to be called again after
 * a change of play time or selection.
 */
#include "Motions/Scene/SceneMoveWarning.h"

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
    // Keeps the result of a ShowNeed call made before Start; the text waits for the next call.
    Show(mark.Get(), _tooShort);
    Show(needText ? &needText->GetGameObject() : nullptr, false);
}

void SceneMoveWarning::ShowNeed(std::optional<float> seconds)
{
    const auto* card = GetComponent<SceneController>();
    const auto* toggle = GetComponent<engine::Toggle>();
    // Strictly greater: a need of exactly the play time is not too short, and no need or no scene
    // clears the mark.
    _tooShort = seconds && card && card->SceneInfo() && *seconds > card->SceneInfo()->PlayTime;
    Show(mark.Get(), _tooShort);
    auto* text = needText.Get();
    if (!text)
        return;
    const bool selected = toggle && toggle->IsOn();
    // The text is rebuilt only when the need differs from the one last written.
    if (_tooShort && seconds != _shownNeed) {
        text->SetText("Move needs " + TimeText::Seconds(*seconds) + " s");
        _shownNeed = seconds;
    }
    Show(&text->GetGameObject(), _tooShort && selected);
}

} // namespace kelo
