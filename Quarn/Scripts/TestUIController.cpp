#include "Quarn/Scripts/TestUIController.h"

#include "Engine/UI/InputField.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"

#include <sstream>

namespace kelo {
namespace {

std::optional<float> ParseIn(const std::string& text, const std::locale& locale)
{
    std::istringstream stream(text);
    stream.imbue(locale);
    float value = 0;
    stream >> value;
    if (stream.fail())
        return std::nullopt;
    // Trailing blanks are fine, anything else is not a number.
    stream >> std::ws;
    if (!stream.eof())
        return std::nullopt;
    return value;
}

} // namespace

void TestUIController::OnButtonClicked()
{
    engine::InputField* inputField = _inputField.Get();
    QuarnModelFrameGenerator* generator = _generator.Get();
    if (!inputField || !generator)
        return;
    if (const auto value = ParseNumber(inputField->GetText(), _numberLocale))
        generator->SetAxisPosition(0, *value);
}

std::optional<float> TestUIController::ParseNumber(const std::string& text, const std::locale& locale)
{
    if (auto value = ParseIn(text, locale))
        return value;
    return ParseIn(text, std::locale::classic());
}

std::locale TestUIController::UserLocale()
{
    // An environment naming a locale this machine lacks falls back to the classic format.
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

} // namespace kelo
