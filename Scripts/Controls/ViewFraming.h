#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectF.h"

#include <span>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace kelo {

// Frames the camera on its object in the largest part of the window the screen's panels leave
// free, so the scene the camera looks at is not hidden under them: the projection's centre
// moves to that part and its size spans the part's height. The orbit and the zoom work from
// there as before. A panel counts while its own object is active, so what a parent hides for a
// moment (a game's intro, the layouts while a motion plays) keeps its place; a collapsed panel
// frees its place.
class ViewFraming : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> panels;
    // Width to height of the box the camera's size spans; a free part narrower than that
    // frames the box across its width, centred in its height.
    float aspect = 1;
    // Pixels kept between the box and the panels.
    float margin = 8;

    // Adds the panels under `layer` not added yet: its active descendants that do not stretch
    // over their parent, looking through the stretched layers between, except modal backdrops
    // (shown, they take the whole window).
    void KeepClearOf(engine::GameObject& layer);

    // The framed part, in the pixels of `window` (x right, y up from the bottom-left): the
    // largest free rectangle between `covers`, by the height of the box it holds.
    static engine::RectF Frame(engine::RectF window, std::span<const engine::RectF> covers, float aspect, float margin);

protected:
    void Start() override { Update(); }
    void Update() override;

private:
    std::vector<engine::RectF> Covers() const;

    std::vector<engine::RectF> _covers;
    engine::RectF _window;
};

} // namespace kelo
