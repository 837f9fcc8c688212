#pragma once

#include "Engine/Platform/UrlOpener.h"
#include "Scripts/UI/IUrlLauncher.h"

namespace kelo {

// Web links open in the desktop's browser, started without a shell.
class SystemUrlLauncher : public IUrlLauncher {
public:
    bool Launch(const std::string& url) override { return _opener.Open(url); }

private:
    engine::UrlOpener _opener;
};

} // namespace kelo
