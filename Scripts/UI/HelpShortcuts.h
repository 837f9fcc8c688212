#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <functional>

namespace kelo {

// F1 opens the screen's help panel and Escape closes it. Built after the screen's other
// shortcuts: where they close the panel on Escape themselves (it is their topmost modal panel),
// they come first and this one finds it closed.
class HelpShortcuts : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    // Fills the panel in and shows it.
    std::function<void()> show;

protected:
    void Update() override;
};

} // namespace kelo
