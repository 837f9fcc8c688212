#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What the test handlers heard, one "Object event" line each, in order.
using EventLog = std::vector<std::string>;

} // namespace testing_support
