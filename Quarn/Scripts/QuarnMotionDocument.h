#pragma once

#include "DataModel/Motions/MotionInfoT.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kelo {

using StoredMotionInfo = MotionInfoT<QuarnControlInfo>;

// The JSON text of a stored motion: one object without whitespace, keys in the order of the
// stored fields. Reading is strict about types and bounded in size and depth.
class QuarnMotionDocument {
public:
    static constexpr std::size_t kMaxBytes = std::size_t {16} << 20;
    static constexpr int kMaxDepth = 64;

    struct ReadResult {
        std::shared_ptr<StoredMotionInfo> motion; // null when the text is not a motion
        std::string message; // why not: the JSON error with its position, or the wrong value
    };

    static std::string Write(const StoredMotionInfo& motion);
    static ReadResult Read(std::string_view text);
};

} // namespace kelo
