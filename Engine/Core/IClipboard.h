#pragma once

#include <string>

namespace engine {

// The desktop's clipboard, as text fields copy to and paste from it. UTF-8.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

} // namespace engine
