#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/DegreeMark.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace kelo {

// A round gauge: a caption, the value as whole units with a unit mark, and two complementary
// fills that show where the value sits in the range.
class PeltoGauge : public engine::Component {
public:
    // Local x of the caption on its side of the gauge.
    static constexpr float kNameOffset = 100;

    // Filled with the part of the range above the value.
    engine::Ref<engine::Image> innerImage;
    // Filled with the part of the range up to the value.
    engine::Ref<engine::Image> sizerImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;
    std::string Name = "Axis";
    float MinValue = 0;
    float MaxValue = 360;
    float Value = 45;
    std::string ValueExt = engine::kDegreeMark;
    bool isNameLeft = true;

    void SetValue(float value);
    void SetNameSide(bool isLeft);
    // The value label's text: the value truncated toward zero, then the unit mark.
    std::string ValueLabel(float value) const;
    // Where the value sits in the range, 0..1 (0 for an empty range).
    float Fraction(float value) const;

protected:
    void Start() override;
};

} // namespace kelo
