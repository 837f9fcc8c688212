#pragma once

#include <string>
#include <utility>

namespace engine {

// Outcome of a file operation: environmental failures are values with a message, not exceptions.
struct IoResult {
    bool ok = false;
    std::string message;
    // The errno value behind a failure of the system, 0 when there is none (or it is not known).
    int error = 0;

    static IoResult Success() { return {true, {}, 0}; }
    static IoResult Failure(std::string message, int error = 0) { return {false, std::move(message), error}; }
    explicit operator bool() const { return ok; }
};

} // namespace engine
