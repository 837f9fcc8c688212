#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// Marks the strip's drag-and-drop area in a layout; the timeline editor does the dropping.
class SceneDragDropController : public engine::Component { };

} // namespace kelo
