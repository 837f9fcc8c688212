#pragma once

namespace engine {

// Touches report as Left.
enum class PointerButton { Left, Right, Middle };

} // namespace engine
