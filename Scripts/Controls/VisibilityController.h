#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// Shows and hides its own object (a panel), for buttons to call.
class VisibilityController : public engine::Component {
public:
    void Show();
    void Hide();
};

} // namespace kelo
