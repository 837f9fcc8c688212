#pragma once

#include "Engine/UI/Graphic.h"

#include <algorithm>
#include <memory>

namespace engine {

class Texture2D;

// A coloured rectangle, optionally textured, optionally partly filled (gauges, timers).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial360 };

    FillMethod fillMethod = FillMethod::None;
    // Where filling starts. Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    std::shared_ptr<Texture2D> sprite; // none draws the plain colour

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

    void Draw(UiDrawList& list) const override;

private:
    float _fillAmount = 1;
};

} // namespace engine
