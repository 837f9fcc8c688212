#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace kelo {

// The time bar: slides left by its own width as the time runs out; a mask on the track hides
// what has slid out.
class BrickLoaderProgressBar : public engine::Component {
public:
    // 1: full, at its start position; 0: shifted left by its whole width; below 0 further.
    void SetProgress(float progress);

protected:
    void Start() override;

private:
    // The start position is taken once, also when the bar is set before its first frame
    // shown (it may start hidden).
    void TakeOrigin();

    engine::Vec3 _origin {0};
    bool _hasOrigin = false;
};

} // namespace kelo
