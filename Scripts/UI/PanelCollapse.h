#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace kelo {

// Folds a panel away to the bar its button is, and opens it again; the caption says what a
// press does. The bar heads the open panel and lies at the foot of the panel's place while it is
// folded, so the place is free for the 3D view.
class PanelCollapse : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> caption;
    // This object's rectangle, anchored where it stands open and folded.
    engine::Vec2 openPosition {0, 0};
    engine::Vec2 foldedPosition {0, 0};
    std::string collapseCaption = "Hide";
    std::string expandCaption = "Show";

    void Toggle() { SetCollapsed(!Collapsed()); }
    void SetCollapsed(bool collapsed);
    bool Collapsed() const;

protected:
    void Start() override { SetCollapsed(Collapsed()); }
};

} // namespace kelo
