#pragma once

namespace engine {

// The keys the UI core acts on; the platform maps everything else to Unknown.
enum class Key { Unknown, Backspace, Enter, Escape };

} // namespace engine
