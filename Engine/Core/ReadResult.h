#pragma once

#include <string>
#include <utility>

namespace engine {

// Why a file could not be read. The difference matters to callers that keep a file they could
// not read: a file that was never opened says nothing about its content.
enum class ReadFailure {
    None,
    Unavailable, // cannot be opened or read, or is not a regular file
    OverLimit, // larger than the caller accepts
};

// The bytes of a file read whole, or why they could not be read.
struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string message;
    ReadFailure failure = ReadFailure::None;

    static ReadResult Success(std::string bytes) { return {true, std::move(bytes), {}, ReadFailure::None}; }
    static ReadResult Failure(std::string message, ReadFailure failure = ReadFailure::Unavailable)
    {
        return {false, {}, std::move(message), failure};
    }
    explicit operator bool() const { return ok; }
};

} // namespace engine
