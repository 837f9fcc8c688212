#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Controls/LinearDragController.h"

namespace kelo {

// The play-time bar of a card: its handle stretches or shrinks the card's play time, so that
// the card's edge follows the finger, and the end of a drag completes the card's edit.
class PlayTimeControlBar : public engine::Component {
public:
    // The card's root, which carries its SceneController.
    engine::Ref<engine::GameObject> targetScene;
    engine::Ref<LinearDragController> sceneTimeControl;

    // The play time a handle movement of `offset` canvas units gives a scene of `playTime` on
    // a card of `magnitude` units per second, in single precision as the card computes it.
    static float DraggedPlayTime(float playTime, float offset, float magnitude);

protected:
    void Start() override;

private:
    void OnDragging(float offset);
    void OnDragEnded(float offset);
    // The handle reports screen pixels; the card's width is in canvas units.
    float CanvasUnits(float pixels) const;
};

} // namespace kelo
