/*
 * Types text into an input field, calls the controller's click handler and reads back the target
 * position of the generator's axis 0. The field, the generator and the controller sit on one
 * object, and one step runs before a test acts. No step follows a click, so the new target has to
 * be there at once.
 */
#include "Quarn/Scripts/TestUIController.h"

#include "Engine/UI/InputField.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

// A locale that writes numbers with a decimal comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class TestUIControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& panel = world.CreateObject("Panel");
        input = &panel.AddComponent<engine::InputField>();
        generator = &panel.AddComponent<QuarnModelFrameGenerator>();
        testPanel = &panel.AddComponent<TestUIController>();
        testPanel->SetInputField(input);
        testPanel->SetGenerator(generator);
        // The locale owns the facet made with new and deletes it, so the test must not.
        testPanel->SetNumberLocale(std::locale(std::locale::classic(), new CommaDecimal));
        Step();
    }

    float Target() const { return generator->AxisStatuses()[0].TargetPosition(); }

    engine::InputField* input = nullptr;
    QuarnModelFrameGenerator* generator = nullptr;
    TestUIController* testPanel = nullptr;
};

TEST_F(TestUIControllerTest, SendsTheTypedAngleToAxisZero)
{
    // Rows run in order on one generator. Out-of-range angles are clamped, -5 to 0 and 200 to 180,
    // and text that isn't wholly a number leaves the 30 set by the row before.
    const struct {
        const char* text;
        float target;
    } cases[] = {
        {"45,5", 45.5f},
        {"12.25", 12.25f},
        {"-5", 0},
        {"200", 180},
        {" 30 ", 30},
        {"abc", 30},
        {"", 30},
        {"12x", 30},
        {"1,2.3", 30},
    };
    for (const auto& c : cases) {
        input->SetText(c.text, engine::Notify::No);
        testPanel->OnButtonClicked();
        EXPECT_EQ(Target(), c.target) << '"' << c.text << '"';
    }
}

TEST_F(TestUIControllerTest, DoesNothingWithoutAGenerator)
{
    testPanel->SetGenerator(nullptr);
    input->SetText("10", engine::Notify::No);
    testPanel->OnButtonClicked();
    // The axis starts at 90, so the typed 10 went nowhere.
    EXPECT_EQ(Target(), 90);
}

} // namespace
} // namespace kelo
