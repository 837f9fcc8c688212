#pragma once

namespace engine {

// Whether a setter raises the widget's change event; code that mirrors a value into a widget
// passes No so that it does not hear its own write back.
enum class Notify { Yes, No };

} // namespace engine
