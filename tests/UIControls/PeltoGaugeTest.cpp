/*
 * Builds a PeltoGauge by hand on a UI fixture and checks what it shows. SetUp wires the images and
 * texts the gauge draws into; one test then sets the range and calls SetValue directly, the other
 * sets the public fields first and lets Step() run the start-up path that reads them.
 */
#include "UIControls/PeltoGauge.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/UI/UiFixture.h"

namespace kelo {
namespace {

class PeltoGaugeTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        engine::GameObject& root = MakeObject("Gauge", {});
        gauge = &root.AddComponent<PeltoGauge>();
        gauge->innerImage = MakeObject("Inner", root, {}).AddComponent<engine::Image>();
        gauge->sizerImage = MakeObject("Sizer", root, {}).AddComponent<engine::Image>();
        gauge->valueText = MakeObject("Value", root, {}).AddComponent<engine::Text>();
        // Placed at (0, 90) so the side test can see that only x moves, to 100 or -100, while y
        // stays 90.
        name = &MakeObject("Name", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {160, 20}})
                    .AddComponent<engine::Text>();
        gauge->nameText = *name;
    }

    std::string ValueText() const { return gauge->valueText->GetText(); }

    PeltoGauge* gauge = nullptr;
    engine::Text* name = nullptr;
};

TEST_F(PeltoGaugeTest, ShowsTruncatedValuesAndComplementaryFills)
{
    struct Case {
        float min, max, value;
        const char* text;
        float sizer;
    };
    // The fill is (value - min) / (max - min) held to 0..1: 135 in 0..90 would be 1.5 and becomes
    // 1. The text is cut toward zero and not held to the range, so -0.7 reads 0 without a minus
    // sign.
    const Case cases[] = {
        {0, 360, 90, "90\u02DA", 0.25f},
        {0, 360, 90.7f, "90\u02DA", 90.7f / 360},
        {0, 360, -10.5f, "-10\u02DA", 0},
        {0, 360, -0.7f, "0\u02DA", 0},
        {0, 180, 180, "180\u02DA", 1},
        {0, 90, 135, "135\u02DA", 1},
        // Measured from the bottom of the range.
        {-90, 90, 0, "0\u02DA", 0.5f},
        // An empty range shows nothing filled rather than dividing by zero.
        {10, 10, 10, "10\u02DA", 0},
    };
    for (const Case& c : cases) {
        gauge->MinValue = c.min;
        gauge->MaxValue = c.max;
        gauge->SetValue(c.value);
        EXPECT_EQ(ValueText(), c.text) << c.value;
        EXPECT_NEAR(gauge->sizerImage->FillAmount(), c.sizer, 1e-5) << c.value;
        EXPECT_NEAR(gauge->innerImage->FillAmount(), 1 - c.sizer, 1e-5) << c.value;
        // The stored value stays as given, neither truncated nor held to the range.
        EXPECT_EQ(gauge->Value, c.value);
    }
}

TEST_F(PeltoGaugeTest, StartShowsTheNameOnItsSideAndTheValue)
{
    gauge->Name = "Elbow";
    gauge->ValueExt = " deg";
    gauge->isNameLeft = false;
    // No value is set in this test, so the 45 below is what a fresh gauge starts with.
    Step();
    EXPECT_EQ(name->GetText(), "Elbow");
    EXPECT_EQ(ValueText(), "45 deg");
    EXPECT_EQ(name->GetTransform().LocalPosition(), engine::Vec3(100, 90, 0));
    EXPECT_EQ(name->alignment, engine::TextAnchor::MiddleRight);
    gauge->SetNameSide(true);
    EXPECT_EQ(name->GetTransform().LocalPosition(), engine::Vec3(-100, 90, 0));
    EXPECT_EQ(name->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_TRUE(gauge->isNameLeft);
}

} // namespace
} // namespace kelo
