#include "UIControls/PeltoGauge.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace kelo {

void PeltoGauge::Start()
{
    SetNameSide(isNameLeft);
    if (engine::Text* label = nameText.Get())
        label->SetText(Name);
    SetValue(Value);
}

void PeltoGauge::SetValue(float value)
{
    Value = value;
    const float fraction = Fraction(value);
    if (engine::Image* sizer = sizerImage.Get())
        sizer->SetFillAmount(fraction);
    // The two fills add up to 1: 45 in a range of 0 to 360 gives 0.125 and 0.875.
    if (engine::Image* inner = innerImage.Get())
        inner->SetFillAmount(1 - fraction);
    if (engine::Text* label = valueText.Get())
        label->SetText(ValueLabel(value));
}

void PeltoGauge::SetNameSide(bool isLeft)
{
    isNameLeft = isLeft;
    engine::Text* label = nameText.Get();
    if (label == nullptr)
        return;
    // Its local y is the laid-out one, which a change of this frame may not have placed yet.
    if (auto* rect = label->GetComponent<engine::RectTransform>())
        rect->LayOutChanges();
    engine::Transform& transform = label->GetTransform();
    const engine::Vec3 at = transform.LocalPosition();
    transform.SetLocalPosition({isLeft ? -kNameOffset : kNameOffset, at.y, at.z});
    label->alignment = isLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
}

std::string PeltoGauge::ValueLabel(float value) const
{
    // Saturated, so a value beyond int's range (or not a number) still prints.
    constexpr float kLimit = 2e9f;
    // The limit also fits a 32-bit long, which keeps the cast below defined where long is that
    // short.
    const float whole = std::isnan(value) ? 0 : std::clamp(std::trunc(value), -kLimit, kLimit);
    return std::to_string(static_cast<long>(whole)) + ValueExt;
}

float PeltoGauge::Fraction(float value) const
{
    // Measured from the bottom of the range, so a range that does not start at 0 fills right.
    const float span = MaxValue - MinValue;
    // The negated comparison also catches a NaN span. A reversed range passes and still works:
    // from 100 down to 0, the value 25 gives -75 / -100 = 0.75.
    if (!(std::fabs(span) > 0))
        return 0;
    return std::clamp((value - MinValue) / span, 0.0f, 1.0f);
}

} // namespace kelo
