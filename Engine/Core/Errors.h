/*
 * Exception types that tell kinds of misuse apart; std::out_of_range is itself a std::logic_error,
 * so catching that base takes all four.
 */
#pragma once

#include <stdexcept>

namespace engine {

// Programming errors, thrown before anything changes.
struct RangeError : std::out_of_range {
    using std::out_of_range::out_of_range;
};
struct TypeError : std::logic_error {
    using std::logic_error::logic_error;
};
struct MissingObjectError : std::logic_error {
    using std::logic_error::logic_error;
};
struct NotSupportedError : std::logic_error {
    using std::logic_error::logic_error;
};

} // namespace engine
