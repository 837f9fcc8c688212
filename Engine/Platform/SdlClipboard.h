#pragma once

#include "Engine/Core/IClipboard.h"

namespace engine {

// The desktop's clipboard through SDL; needs SDL's video subsystem (the window's).
class SdlClipboard final : public IClipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& text) override;
};

} // namespace engine
