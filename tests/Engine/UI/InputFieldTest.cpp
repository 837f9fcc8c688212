/*
 * Follows an input field from a click through typing to submit or loss of focus. The field's three
 * notifications go into the shared log, so tests can tell a change, a submit and the end of an
 * edit apart. Type and Hit each run a frame, and what they send reaches the field only after a
 * click has begun the edit.
 */
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::InputField;
using engine::Key;
using engine::Notify;

class InputFieldTest : public testing_support::EventFixture {
protected:
    InputFieldTest()
    {
        field.textComponent = label;
        field.placeholder = hint;
        field.OnValueChanged().AddListener([this](const std::string& text) { heard.push_back("changed " + text); });
        field.OnSubmit().AddListener([this](const std::string& text) { heard.push_back("submit " + text); });
        field.OnEndEdit().AddListener([this](const std::string& text) { heard.push_back("end " + text); });
        // Runs a first frame with the listeners already attached. The expected logs hold no entry
        // from it, so an empty field must start silently.
        Step();
    }

    void Type(const std::string& text)
    {
        input().TextInput(text);
        Step();
    }
    void Hit(Key key)
    {
        input().KeyDown(key);
        Step();
    }

    engine::GameObject& box = MakeBox("Field", {0, 0}, {300, 40});
    InputField& field = box.AddComponent<InputField>();
    // Label and hint cover the whole field, so a click hits one of these children and has to
    // bubble up to the field.
    engine::Text& label = MakeBox("Label", box, {0, 0}, {300, 40}).AddComponent<engine::Text>();
    engine::Text& hint = MakeBox("Hint", box, {0, 0}, {300, 40}).AddComponent<engine::Text>();
};

TEST_F(InputFieldTest, TakesTypedTextWhileEditingAndSubmitsOnEnter)
{
    Type("ignored");
    EXPECT_FALSE(events.WantsTextInput());
    Click({10, 10});
    EXPECT_TRUE(events.WantsTextInput());
    Type("a");
    Type("bé");
    EXPECT_EQ(label.GetText(), "abé");
    EXPECT_FALSE(hint.Enabled());
    Hit(Key::Backspace); // removes the whole two-byte character
    Hit(Key::Enter);
    // Enter has ended the edit, so this text is dropped and the field keeps "ab".
    Type("after");
    EXPECT_EQ(field.GetText(), "ab");
    EXPECT_FALSE(events.WantsTextInput());
    EXPECT_EQ(heard, (testing_support::EventLog {"changed a", "changed abé", "changed ab", "submit ab", "end ab"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditWithoutSubmitting)
{
    Click({10, 10});
    Type("x");
    Click({500, 500});
    Type("y");
    EXPECT_EQ(heard, (testing_support::EventLog {"changed x", "end x"}));
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, CodeSetsTheTextWithOrWithoutNotifying)
{
    field.SetText("robot", Notify::No);
    EXPECT_EQ(label.GetText(), "robot");
    // Repeats the text already set silently above, so no change is reported. Only clearing it on
    // the next line notifies, which is why the log holds a single "changed " entry.
    field.SetText("robot");
    field.SetText("");
    EXPECT_TRUE(hint.Enabled());
    Click({10, 10});
    Hit(Key::Backspace); // nothing to remove, no change
    EXPECT_EQ(heard, (testing_support::EventLog {"changed "}));
}

} // namespace
