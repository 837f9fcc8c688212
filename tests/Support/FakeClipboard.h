#pragma once

#include "Engine/Core/IClipboard.h"

#include <string>

namespace testing_support {

// The desktop's clipboard as a string the test reads and sets.
class FakeClipboard : public engine::IClipboard {
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& copied) override { text = copied; }
    std::string text;
};

} // namespace testing_support
