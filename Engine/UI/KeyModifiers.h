#pragma once

namespace engine {

// The modifier keys the platform reports held at a key event, either side of each pair.
struct KeyModifiers {
    bool control = false;
    bool shift = false;

    bool operator==(const KeyModifiers&) const = default;
};

} // namespace engine
