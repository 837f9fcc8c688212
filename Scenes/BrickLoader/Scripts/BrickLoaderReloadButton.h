#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// The reload button's own press animation: each click plays the animator on the button's
// object again from its initial state.
class BrickLoaderReloadButton : public engine::Component {
public:
    void OnClick();
};

} // namespace kelo
