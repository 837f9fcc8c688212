#pragma once

#include "DataModel/Motions/SceneInfo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/KeyModifiers.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <memory>

namespace kelo {

// One card of the timeline strip: shows its scene's picture and play time, is as wide as the
// play time, and while selected shows its play-time bar. Its drag receiver is always on: the
// editor selects a card whose drag begins unselected. A play time outside
// the scene limits (read from a file) is shown clamped and stored as it is until it is set.
// A click with Shift or Ctrl held is the editor's (its toggle lets those pass), to select a
// range or a group of cards.
class SceneController : public engine::Component, public engine::IPointerClickHandler {
public:
    using SceneCallback = std::function<void(const std::shared_ptr<kelo::SceneInfo>& sceneInfo)>;
    using ModifiedClickCallback = std::function<void(engine::KeyModifiers modifiers)>;

    engine::Ref<engine::GameObject> playtimeControlBar;
    engine::Ref<engine::Text> durationText;
    // Shown while the scene has no picture to show: its file is missing or unreadable, or none
    // was taken.
    engine::Ref<engine::GameObject> noPictureMark;
    // Shown while the card belongs to a group of selected cards.
    engine::Ref<engine::GameObject> groupMark;

    const std::shared_ptr<kelo::SceneInfo>& SceneInfo() const { return _sceneInfo; }
    void SetSceneInfo(std::shared_ptr<kelo::SceneInfo> sceneInfo);
    // Re-records the scene: new snapshot and picture; play time, width and text stay.
    void UpdateSceneInfo(std::shared_ptr<IControlInfo> controlInfo, kelo::SceneInfo::Picture picture);
    // Clamped to the scene limits; lays the strip out again at once.
    void SetPlayTime(float time);
    // Places the strip's cards and bounds its scroll view again now, not at the next update.
    void LayOutStrip();
    void OnSelectionChanged();
    void SceneUpdate();
    void SetInGroup(bool inGroup);
    bool InGroup() const { return _inGroup; }

    void OnPointerClick(engine::PointerEventData& data) override;
    void SetModifiedClick(ModifiedClickCallback callback) { _modifiedClick = std::move(callback); }

    // Raised after every play-time change.
    const SceneCallback& PlayTimeUpdated() const { return _playTimeUpdated; }
    void SetPlayTimeUpdated(SceneCallback callback) { _playTimeUpdated = std::move(callback); }
    // Raised when an edit of the card is complete.
    const SceneCallback& SceneUpdated() const { return _sceneUpdated; }
    void SetSceneUpdated(SceneCallback callback) { _sceneUpdated = std::move(callback); }

    // Card width in canvas units per second of play time, unless a layout sets another.
    static constexpr float kPlayTimeMagnitude = 150.0f;
    float PlayTimeMagnitude() const { return _playTimeMagnitude; }
    void SetPlayTimeMagnitude(float magnitude) { _playTimeMagnitude = magnitude; }

protected:
    void Start() override;

private:
    void ShowWidth();
    void ShowDuration();
    void ShowPicture();
    // The picture keeps its aspect in the card's new width or with its new texture.
    void FitPicture();

    std::shared_ptr<kelo::SceneInfo> _sceneInfo;
    float _playTimeMagnitude = kPlayTimeMagnitude;
    SceneCallback _playTimeUpdated;
    SceneCallback _sceneUpdated;
    ModifiedClickCallback _modifiedClick;
    bool _inGroup = false;
    engine::Connection _selection;
};

} // namespace kelo
