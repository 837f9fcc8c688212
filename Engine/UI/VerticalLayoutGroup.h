#pragma once

#include "Engine/UI/LinearLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup()
        : LinearLayoutGroup(RectTransform::Axis::Vertical)
    {
    }
};

} // namespace engine
