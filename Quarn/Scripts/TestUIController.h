#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <locale>
#include <optional>
#include <string>

namespace engine {
class InputField;
}

namespace kelo {

class QuarnModelFrameGenerator;

// A test panel that sends a typed angle to axis 0 of the kinematic model.
class TestUIController : public engine::Component {
public:
    void SetInputField(engine::Ref<engine::InputField> inputField) { _inputField = inputField; }
    void SetGenerator(engine::Ref<QuarnModelFrameGenerator> generator) { _generator = generator; }
    // The number format typed texts follow; the user's locale unless set.
    void SetNumberLocale(const std::locale& locale) { _numberLocale = locale; }

    // The panel's button: an unparsable text does nothing.
    void OnButtonClicked();

    // The whole text as a number in the locale's format or with a '.' decimal point.
    static std::optional<float> ParseNumber(const std::string& text, const std::locale& locale);

private:
    static std::locale UserLocale();

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<QuarnModelFrameGenerator> _generator;
    std::locale _numberLocale = UserLocale();
};

} // namespace kelo
