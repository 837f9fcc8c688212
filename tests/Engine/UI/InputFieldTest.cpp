/*
 * Drives a text input field through queued mouse, key and text input and checks its text, caret,
 * selection, scrolling, events and drawing. The fixture installs a fixed-width text measure and a
 * fake clipboard, so pixel positions translate directly into characters and clipboard contents can
 * be read back. Its helpers queue input and then step a frame, after which the tests look at the
 * field, its label or the event log. A click has to start an edit before typing has an effect, and
 * Enter, Escape or a press elsewhere ends it.
 */
#include "Engine/UI/InputField.h"
#include "Engine/Core/IClipboard.h"
#include "Engine/Core/IRenderSystem.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDrawList.h"
#include "Engine/UI/UiDrawListBuilder.h"
#include "tests/Engine/UI/EventFixture.h"
#include "tests/Support/FakeClipboard.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using engine::InputField;
using engine::Key;
using engine::Notify;

// Every character 10 pixels wide, so positions in the field are easy to name.
class MonospaceRenderer : public engine::IRenderSystem {
public:
    static constexpr float kAdvance = 10;
    bool Capture(engine::Camera&) override { return false; }
    std::optional<float> TextWidth(std::string_view text, float, bool) const override
    {
        // Counts the bytes that are not UTF-8 continuation bytes, which have the form 10xxxxxx.
        // The three bytes of "bé" therefore measure 20 pixels, not 30.
        const auto characters = std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        return kAdvance * static_cast<float>(characters);
    }
};

// A key with the modifiers held around it, pressed and released within one frame as a
// desktop's automation tools do; or typed text.
struct Stroke {
    // Ctrl, Shift and the test tables fill this struct by position, so the order of the fields
    // matters.
    std::variant<Key, std::string> what;
    bool control = false;
    bool shift = false;
};
Stroke Ctrl(Key key)
{
    return {key, true};
}
Stroke Shift(Key key)
{
    return {key, false, true};
}

// Holds a field with a label and a hint, and logs its three events into one list, so a test can
// check their order relative to each other as well as their contents.
class InputFieldTest : public testing_support::EventFixture {
protected:
    InputFieldTest()
    {
        field.textComponent = label;
        field.placeholder = hint;
        field.OnValueChanged().AddListener([this](const std::string& text) { heard.push_back("changed " + text); });
        field.OnSubmit().AddListener([this](const std::string& text) { heard.push_back("submit " + text); });
        field.OnEndEdit().AddListener([this](const std::string& text) { heard.push_back("end " + text); });
        Step();
    }

    void Type(const std::string& text)
    {
        input().TextInput(text);
        Step();
    }
    // Queues only the press; Do also queues the release.
    void Hit(Key key)
    {
        input().KeyDown(key);
        Step();
    }
    // Queues the whole chord before stepping: modifiers go down before the key and up after it,
    // all within one frame. Ctrl+X arrives as Control down, X down, X up, Control up.
    void Do(const Stroke& stroke)
    {
        if (const auto* text = std::get_if<std::string>(&stroke.what)) {
            Type(*text);
            return;
        }
        const Key key = std::get<Key>(stroke.what);
        if (stroke.control)
            input().KeyDown(Key::Control);
        if (stroke.shift)
            input().KeyDown(Key::Shift);
        input().KeyDown(key);
        input().KeyUp(key);
        if (stroke.shift)
            input().KeyUp(Key::Shift);
        if (stroke.control)
            input().KeyUp(Key::Control);
        Step();
    }
    // Clicks into the field (not a double press of an earlier click).
    void ClickAt(float x)
    {
        Step(1, 1.0);
        Click({x, 20});
    }
    // The draw commands of the field's own look in this frame's colour.
    std::size_t RectsOf(engine::Vec4 color)
    {
        // Builds a fresh list from the whole world and matches colours exactly, so a count is only
        // meaningful for a colour that nothing else in the scene draws with.
        engine::UiDrawList list;
        engine::UiDrawListBuilder::Build(world, list);
        return static_cast<std::size_t>(
            std::count_if(list.Commands().begin(), list.Commands().end(), [&](const engine::UiDrawCommand& command) {
                return command.kind == engine::UiDrawCommand::Kind::Triangles && command.color == color;
            }));
    }

    // Members are destroyed in reverse order, so each connection goes before the renderer or
    // clipboard it installed. Keep each connection below its object.
    MonospaceRenderer renderer;
    engine::Connection rendererInstalled = world.Systems().render.Install(renderer);
    testing_support::FakeClipboard clipboard;
    engine::Connection clipboardInstalled = world.Systems().clipboard.Install(clipboard);

    // The field and both texts share one box at the screen's origin, so without scrolling a click
    // at x = 42 falls 4.2 characters into the text.
    engine::GameObject& box = MakeBox("Field", {0, 0}, {300, 40});
    InputField& field = box.AddComponent<InputField>();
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
    Type("after");
    EXPECT_EQ(field.GetText(), "ab");
    EXPECT_FALSE(events.WantsTextInput());
    // "ignored" and "after" leave no entry, since they arrive before and after the edit. Text sent
    // in one piece gives one change, and the submit comes before the end.
    EXPECT_EQ(heard, (testing_support::EventLog {"changed a", "changed abé", "changed ab", "submit ab", "end ab"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditWithoutSubmitting)
{
    Click({10, 10});
    Type("x");
    // Far outside the 300 x 40 field, where the fixture has no box to click.
    Click({500, 500});
    Type("y");
    EXPECT_EQ(heard, (testing_support::EventLog {"changed x", "end x"}));
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, CodeSetsTheTextWithOrWithoutNotifying)
{
    field.SetText("robot", Notify::No);
    EXPECT_EQ(label.GetText(), "robot");
    field.SetText("robot");
    field.SetText("");
    EXPECT_TRUE(hint.Enabled());
    Click({10, 10});
    Hit(Key::Backspace); // nothing to remove, no change
    // One entry for three calls: the first was told not to notify, the second set the text already
    // there, and only the clearing was a change to report.
    EXPECT_EQ(heard, (testing_support::EventLog {"changed "}));
}

TEST_F(InputFieldTest, KeysEditAroundTheCaretAsOnADesktop)
{
    struct Case {
        const char* name;
        const char* start;
        std::vector<Stroke> strokes;
        const char* text;
        std::size_t caret;
        const char* selected;
    };
    // Each case begins with the whole text selected by the click, so typing at once replaces it
    // and a first Left only collapses to the start. In the Shift+Home case seven Lefts go from 14
    // to 7, just before "motion!"; the selection "Oh! My " is then replaced by "Your ", leaving
    // the caret at 5. In the case with é, "x" gives "Cafxé", Right steps over the é and Backspace
    // removes both its bytes. In the last case the newline and the tab become spaces and the
    // control byte is dropped.
    const Case cases[] = {
        {"typing replaces the name a click selected", "Oh! My motion!", {{"Pick blue"}}, "Pick blue", 9, ""},
        {"End, then typing appends", "Oh! My motion!", {{Key::End}, {" 2"}}, "Oh! My motion! 2", 16, ""},
        {"Home, then typing goes in front", "Oh! My motion!", {{Key::Home}, {"A "}}, "A Oh! My motion!", 2, ""},
        {"an arrow first collapses the selection", "robot", {{Key::Left}, {Key::Right}, {Key::Right}}, "robot", 2, ""},
        {"Shift+arrows select, Backspace erases the selection", "robot",
            {{Key::Home}, Shift(Key::Right), Shift(Key::Right), {Key::Backspace}}, "bot", 0, ""},
        {"Backspace and Delete erase one character each side", "robot",
            {{Key::Home}, {Key::Right}, {Key::Right}, {Key::Backspace}, {Key::Delete}}, "rot", 1, ""},
        {"Shift+Home selects to the start", "Oh! My motion!",
            {{Key::End}, {Key::Left}, {Key::Left}, {Key::Left}, {Key::Left}, {Key::Left}, {Key::Left}, {Key::Left},
                Shift(Key::Home), {"Your "}},
            "Your motion!", 5, ""},
        {"Shift+End selects to the end", "robot", {{Key::Home}, {Key::Right}, Shift(Key::End)}, "robot", 5, "obot"},
        {"Ctrl+A selects everything again", "robot", {{Key::End}, Ctrl(Key::A)}, "robot", 5, "robot"},
        {"A without Ctrl selects nothing", "robot", {{Key::End}, {Key::A}}, "robot", 5, ""},
        {"a character of several bytes moves and goes as one", "Caf\u00e9",
            {{Key::End}, {Key::Left}, {"x"}, {Key::Right}, {Key::Backspace}}, "Cafx", 4, ""},
        {"arrows stop at the ends", "ab", {{Key::Home}, {Key::Left}, {Key::End}, {Key::Right}, {Key::Delete}}, "ab", 2,
            ""},
        {"pasted line breaks become spaces", "", {{"a\nb\tc\x01"}}, "a b c", 5, ""},
    };
    for (const Case& c : cases) {
        field.SetText(c.start);
        ClickAt(10);
        for (const Stroke& stroke : c.strokes)
            Do(stroke);
        EXPECT_EQ(field.GetText(), c.text) << c.name;
        EXPECT_EQ(field.CaretPosition(), c.caret) << c.name;
        EXPECT_EQ(field.SelectedText(), c.selected) << c.name;
        EXPECT_EQ(label.GetText(), c.text) << c.name;
        // Ends the edit, so the next case's click is a first click again and selects everything.
        Hit(Key::Escape);
    }
}

TEST_F(InputFieldTest, CutCopyAndPasteGoThroughTheClipboard)
{
    field.SetText("pick blue");
    ClickAt(10);
    Do(Ctrl(Key::C));
    EXPECT_EQ(clipboard.text, "pick blue");
    // Home and five Shift+Rights select "pick " with its blank, so the cut leaves "blue" with the
    // caret in front of it.
    for (const Stroke& stroke : {Stroke {Key::Home}, Shift(Key::Right), Shift(Key::Right), Shift(Key::Right),
             Shift(Key::Right), Shift(Key::Right), Ctrl(Key::X)})
        Do(stroke);
    EXPECT_EQ(clipboard.text, "pick ");
    EXPECT_EQ(field.GetText(), "blue");
    clipboard.text = "red\nor green";
    Do(Shift(Key::End));
    Do(Ctrl(Key::V));
    EXPECT_EQ(field.GetText(), "red or green");
    // Nothing selected: copying keeps what the clipboard had, cutting cuts nothing.
    Do(Ctrl(Key::C));
    Do(Ctrl(Key::X));
    // The line break is still there: pasting turned it into a space in the field only, and neither
    // Ctrl+C nor Ctrl+X overwrote the clipboard.
    EXPECT_EQ(clipboard.text, "red\nor green");
    EXPECT_EQ(field.GetText(), "red or green");
    // C and V alone are only keys; their letters come as text.
    Do({Key::V});
    EXPECT_EQ(field.GetText(), "red or green");

    clipboardInstalled.Reset(); // headless: no clipboard, nothing pasted
    Do(Ctrl(Key::V));
    EXPECT_EQ(field.GetText(), "red or green");
}

TEST_F(InputFieldTest, ThePointerPlacesTheCaretAndSelects)
{
    field.SetText("Oh! My motion!");
    ClickAt(42);
    EXPECT_EQ(field.SelectedText(), "Oh! My motion!") << "a first click selects all";
    ClickAt(42);
    EXPECT_EQ(field.CaretPosition(), 4u) << "nearest boundary to 4.2 characters";
    EXPECT_EQ(field.SelectedText(), "");
    input().KeyDown(Key::Shift);
    // 9.8 characters rounds to boundary 10, while the other end stays at the caret's 4; characters
    // 4 to 9 are "My mot".
    ClickAt(98);
    input().KeyUp(Key::Shift);
    EXPECT_EQ(field.SelectedText(), "My mot") << "Shift extends";

    ClickAt(52);
    Click({52, 20}); // a double press
    EXPECT_EQ(field.SelectedText(), "My");
    ClickAt(32);
    // One pixel away from the first press and still a double press.
    Click({33, 20});
    EXPECT_EQ(field.SelectedText(), " ") << "a run of blanks is a word of its own";

    Step(1, 1.0);
    // The one-second frame before this keeps the press from pairing with the last click. The drag
    // runs from 0.2 to 6.1 characters, boundaries 0 to 6, and the caret ends on the moving side.
    Press({2, 20});
    MoveTo({30, 20});
    MoveTo({61, 20});
    Release({61, 20});
    EXPECT_EQ(field.SelectedText(), "Oh! My");
    EXPECT_EQ(field.CaretPosition(), 6u);
}

TEST_F(InputFieldTest, ALongLineScrollsToKeepTheCaretInView)
{
    // 40 characters, 400 pixels, in a 300 pixel field.
    const std::string name(40, 'm');
    field.SetText(name);
    ClickAt(10);
    Do({Key::End});
    // The text scrolls just far enough for the caret, drawn after the last character at 400, to
    // fit inside the right edge.
    EXPECT_FLOAT_EQ(field.ScrollOffset(), 400 - (300 - InputField::kCaretWidth));
    EXPECT_FLOAT_EQ(label.scrollX, field.ScrollOffset());
    EXPECT_FALSE(label.wrap);
    // Back a little: still in view, no scroll.
    for (int i = 0; i < 5; ++i)
        Do({Key::Left});
    EXPECT_FLOAT_EQ(field.ScrollOffset(), 400 - (300 - InputField::kCaretWidth));
    // A click lands where the scrolled text is shown.
    ClickAt(150);
    // The view starts at 100 plus the caret's width, so a click at 150 lands just past 250 pixels
    // into the text, nearest to boundary 25.
    EXPECT_EQ(field.CaretPosition(), 25u);
    Do({Key::Home});
    EXPECT_FLOAT_EQ(field.ScrollOffset(), 0);
    Do({Key::End});
    Hit(Key::Enter);
    EXPECT_FLOAT_EQ(label.scrollX, 0) << "shown from its start once the edit ends";
}

TEST_F(InputFieldTest, TheFocusTheSelectionAndABlinkingCaretAreDrawnAndWakeTheScreen)
{
    // Colours no image of the fixture has.
    field.caretColor = {1, 0, 0, 1};
    field.selectionColor = {0, 1, 0, 0.5f};
    field.focusColor = {0, 0, 1, 1};
    field.SetText("robot");
    EXPECT_EQ(RectsOf(field.focusColor), 0u);
    ClickAt(10);
    // The focus colour accounts for four commands, and the selection for one, since the first
    // click selected all of "robot".
    EXPECT_EQ(RectsOf(field.focusColor), 4u);
    EXPECT_EQ(RectsOf(field.selectionColor), 1u);
    Do({Key::End});
    EXPECT_EQ(RectsOf(field.selectionColor), 0u);
    EXPECT_TRUE(field.CaretVisible());
    EXPECT_EQ(RectsOf(field.caretColor), 1u);

    // Resting: the next frame is asked for at the blink's turn, and the caret is off after it.
    const double turn = world.Frames().NextRequestedTime().value();
    // Without this request a screen that draws only on demand would not show the caret's next
    // blink.
    EXPECT_NEAR(turn - world.Frames().Now(), InputField::kBlinkSeconds, 0.05);
    Step(1, InputField::kBlinkSeconds);
    EXPECT_FALSE(field.CaretVisible());
    EXPECT_EQ(RectsOf(field.caretColor), 0u);
    Step(1, InputField::kBlinkSeconds);
    EXPECT_TRUE(field.CaretVisible());
    // Typing shows the caret at once.
    Step(1, InputField::kBlinkSeconds);
    // Three blink periods have passed since the caret was first seen, which leaves it off, so it
    // is the typing that brings it back.
    Type("s");
    EXPECT_TRUE(field.CaretVisible());

    Hit(Key::Escape);
    EXPECT_EQ(RectsOf(field.focusColor), 0u);
    EXPECT_FALSE(field.CaretVisible());
}

} // namespace
