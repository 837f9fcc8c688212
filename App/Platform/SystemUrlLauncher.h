#pragma once

#include "Engine/Core/IUrlLauncher.h"
#include "Engine/Platform/UrlOpener.h"

namespace kelo {

// Web links open in the desktop's browser, started without a shell.
class SystemUrlLauncher : public engine::IUrlLauncher {
public:
    bool Launch(const std::string& url) override { return _opener.Open(url); }

private:
    engine::UrlOpener _opener;
};

} // namespace kelo
