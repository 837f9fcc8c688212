#pragma once

#include <string>
#include <utility>

namespace engine {

// Outcome of a file operation: environmental failures are values with a message, not exceptions.
struct IoResult {
    bool ok = false;
    std::string message;

    static IoResult Success() { return {true, {}}; }
    static IoResult Failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

} // namespace engine
