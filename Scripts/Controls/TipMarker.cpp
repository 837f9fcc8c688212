/*
 * Projects the tip straight down to the table's height, then places the dot and stretches the line
 * from those two points.
 */
#include "Scripts/Controls/TipMarker.h"

#include "Engine/Core/GameObject.h"

#include <cmath>

namespace kelo {

void TipMarker::Update()
{
    const engine::GameObject* target = tip.Get();
    if (target == nullptr)
        return;
    const engine::Vec3 at = target->GetTransform().Position();
    // Holds no value before the first placement, so that one is never skipped.
    if (_shownTip == at)
        return;
    _shownTip = at;
    const engine::Vec3 foot {at.x, tableHeight, at.z};
    if (engine::GameObject* mark = dot.Get())
        mark->GetTransform().SetPosition(foot);
    if (engine::GameObject* drop = line.Get()) {
        // A tip below the table's top (pressed into it) draws its line downwards.
        drop->GetTransform().SetPosition((foot + at) * 0.5f);
        const engine::Vec3 scale = drop->GetTransform().LocalScale();
        // A tip at 0.5 over a table at 0.2 gives length 0.3, centred at 0.35.
        drop->GetTransform().SetLocalScale({scale.x, std::abs(at.y - tableHeight), scale.z});
    }
}

} // namespace kelo
