#pragma once

#include "Engine/UI/LinearLayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup()
        : LinearLayoutGroup(RectTransform::Axis::Horizontal)
    {
    }
};

} // namespace engine
