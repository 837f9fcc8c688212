#pragma once

#include <string>
#include <utility>

namespace engine {

// The bytes of a file read whole, or why they could not be read.
struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string message;

    static ReadResult Success(std::string bytes) { return {true, std::move(bytes), {}}; }
    static ReadResult Failure(std::string message) { return {false, {}, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

} // namespace engine
