#pragma once

#include "Engine/Core/Component.h"

#include <string>
#include <string_view>

namespace kelo {

// Opens a web page in the system browser through its world's launcher, for a button to call.
// Only http and https addresses are handed on; anything else, or any address in a world
// without a launcher, is refused with a log line.
class OpenURL : public engine::Component {
public:
    // An absolute http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // True when the browser was started.
    bool Open(const std::string& url);
};

} // namespace kelo
