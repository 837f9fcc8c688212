#pragma once

#include "Engine/Core/IoResult.h"

#include <string>

namespace engine {

// Why a file operation failed, in words for a person rather than a log: "the disk is full".
class IoFailureCause {
public:
    // The cause behind the failure's errno value; the failure's own message when the system
    // gave none or one without plainer words.
    static std::string Of(const IoResult& failure);
};

} // namespace engine
