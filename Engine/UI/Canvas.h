#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"

namespace engine {

class RectTransform;

// A screen-space overlay: the root of a UI tree. Its RectTransform covers the whole screen in
// canvas units, and its scale maps canvas units to pixels, so everything below it has screen
// pixels as world coordinates. Without a reference resolution one canvas unit is one pixel;
// with one, the canvas scales with the screen like a "scale with screen size" scaler.
// Canvases are root objects. A canvas lays out what changed below it at the end of every frame.
class Canvas : public Component {
public:
    // Higher orders are drawn later and hit first.
    int sortingOrder = 0;

    // The window's drawable size in pixels, reported by the platform.
    void SetScreenSize(int width, int height);
    Vec2 ScreenSize() const { return _screenSize; }
    // (0, 0) turns scaling off.
    void SetReferenceResolution(Vec2 resolution);
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    // 0 follows the width, 1 the height, values between blend them logarithmically.
    void SetMatchWidthOrHeight(float match);
    float MatchWidthOrHeight() const { return _match; }
    float ScaleFactor() const;

    RectTransform& GetRectTransform() const;
    // Brings the canvas rectangle in line with the screen and lays out what changed below it:
    // the event system does before its hit tests, the renderer before it draws.
    void SyncLayout();

protected:
    void Awake() override { SyncLayout(); }
    // What the frame changed is laid out at its end, before it is drawn.
    void OnEnable() override;
    void OnDisable() override { _endOfFrame.Reset(); }

private:
    Connection _endOfFrame;
    Vec2 _screenSize {1280, 800};
    Vec2 _referenceResolution {0, 0};
    float _match = 0;
};

} // namespace engine
