#pragma once

#include "Engine/Core/Component.h"

#include <string>
#include <string_view>

namespace kelo {

class IUrlLauncher;

// Opens a web page in the system browser, for a button to call. Only http and https
// addresses are handed on; anything else is refused with a log line.
class OpenURL : public engine::Component {
public:
    // The process's browser launcher; none (the default) refuses every address with a log line.
    static void SetLauncher(IUrlLauncher* launcher) { _launcher = launcher; }
    static IUrlLauncher* Launcher() { return _launcher; }

    // An absolute http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // True when the browser was started.
    bool Open(const std::string& url);

private:
    static inline IUrlLauncher* _launcher = nullptr;
};

} // namespace kelo
