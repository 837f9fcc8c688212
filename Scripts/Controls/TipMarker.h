#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <optional>

namespace kelo {

// Shows where the arm's tip is over the table, so its depth can be judged from any view: a dot
// on the table under the tip and a thin drop line from the dot up to the tip. The dot and the
// line are moved only in the frames the tip moved.
class TipMarker : public engine::Component {
public:
    // The arm's tip, and the world height of the table's top under it.
    engine::Ref<engine::GameObject> tip;
    float tableHeight = 0;
    // A flat mark resting on the table, and a line one world unit long along y, centred on its
    // object: it is stretched to the tip's height.
    engine::Ref<engine::GameObject> dot;
    engine::Ref<engine::GameObject> line;

protected:
    void Start() override { Update(); }
    void Update() override;

private:
    std::optional<engine::Vec3> _shownTip;
};

} // namespace kelo
