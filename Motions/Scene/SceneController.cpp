/*
 * Keeps a card of the strip in step with its scene: each setter changes the scene or the card's
 * state, then refreshes the parts that depend on it. Width and duration text both come from the
 * clamped play time, so they agree whatever value is stored. Play-time changes, completed edits
 * and modified clicks go out through callbacks, which may be unset. SetSceneInfo must have
 * supplied a scene before the methods that show or change it are called.
 */
#include "Motions/Scene/SceneController.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Motions/TimeText.h"
#include "Scripts/Controls/ThumbnailFit.h"

namespace kelo {

void SceneController::Start()
{
    if (auto* bar = playtimeControlBar.Get())
        bar->SetActive(false);
    // SetInGroup may have run before this, so the mark is set from the remembered flag.
    if (auto* mark = groupMark.Get())
        mark->SetActive(_inGroup);
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle)
        return;
    if (auto* parent = GetGameObject().Parent())
        if (auto* group = parent->GetComponentInParent<engine::ToggleGroup>(true))
            toggle->SetGroup(group);
    _selection = toggle->OnValueChanged().Subscribe([this](bool) { OnSelectionChanged(); });
    // Brings the bar in line with a toggle that is already on, since the subscription only reports
    // later changes.
    OnSelectionChanged();
}

void SceneController::SetSceneInfo(std::shared_ptr<kelo::SceneInfo> sceneInfo)
{
    _sceneInfo = std::move(sceneInfo);
    ShowWidth();
    ShowPicture();
    ShowDuration();
}

void SceneController::UpdateSceneInfo(std::shared_ptr<IControlInfo> controlInfo, kelo::SceneInfo::Picture picture)
{
    _sceneInfo->SetSceneInfo(std::move(controlInfo), std::move(picture));
    ShowPicture();
}

void SceneController::SetPlayTime(float time)
{
    _sceneInfo->PlayTime = SceneLimits::PlayTime(time);
    ShowWidth();
    // The strip follows the edge at once, not at the layout's next update.
    LayOutStrip();
    ShowDuration();
    // Told last, so the listener finds scene, card and strip already at the new play time.
    if (_playTimeUpdated)
        _playTimeUpdated(_sceneInfo);
}

void SceneController::LayOutStrip()
{
    auto* content = GetGameObject().Parent();
    if (!content)
        return;
    // The cards are placed first, because the scroll bounds depend on where they end up.
    if (auto* layout = content->GetComponent<engine::HorizontalLayoutGroup>())
        layout->Rebuild();
    // Expects the scroll view two levels above the content, with the viewport between; in another
    // hierarchy the bounds are left alone.
    auto* viewport = content->Parent();
    if (auto* scrollView = viewport ? viewport->Parent() : nullptr)
        if (auto* scroll = scrollView->GetComponent<engine::ScrollRect>())
            scroll->UpdateBounds();
}

void SceneController::OnSelectionChanged()
{
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle)
        return;
    if (auto* bar = playtimeControlBar.Get())
        bar->SetActive(toggle->IsOn());
}

void SceneController::SceneUpdate()
{
    if (_sceneUpdated)
        _sceneUpdated(_sceneInfo);
}

void SceneController::SetInGroup(bool inGroup)
{
    _inGroup = inGroup;
    if (auto* mark = groupMark.Get())
        mark->SetActive(inGroup);
}

void SceneController::OnPointerClick(engine::PointerEventData& data)
{
    if (data.button != engine::PointerButton::Left || !(data.modifiers.control || data.modifiers.shift))
        return;
    if (_modifiedClick)
        _modifiedClick(data.modifiers);
}

void SceneController::ShowWidth()
{
    // At the default 150 units per second, a play time of 2 s within the limits makes the card 300
    // units wide.
    engine::RectTransform::Of(GetGameObject())
        .SetSizeWithCurrentAnchors(
            engine::RectTransform::Axis::Horizontal, SceneLimits::PlayTime(_sceneInfo->PlayTime) * _playTimeMagnitude);
    FitPicture();
}

void SceneController::FitPicture()
{
    if (auto* fit = GetGameObject().GetComponentInChildren<ThumbnailFit>(true))
        fit->Fit();
}

void SceneController::ShowDuration()
{
    if (auto* text = durationText.Get())
        text->SetText(TimeText::Seconds(SceneLimits::PlayTime(_sceneInfo->PlayTime)));
}

void SceneController::ShowPicture()
{
    if (auto* image = GetGameObject().GetComponentInChildren<engine::RawImage>(true))
        image->texture = _sceneInfo->Texture();
    // Any state other than Present shows the mark, so the card tells a missing picture from a
    // blank one.
    if (auto* mark = noPictureMark.Get())
        mark->SetActive(_sceneInfo->GetPictureState() != PictureState::Present);
    FitPicture();
}

} // namespace kelo
