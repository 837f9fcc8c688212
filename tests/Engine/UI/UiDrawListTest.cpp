/*
 * Checks how a world of canvases becomes one flat list of draw commands: their order, the clips
 * that masks open and close, what is left out, and the numbers each command carries. Tests place
 * objects under the fixture's canvas, then call Kinds(), Colors() or Build(), which rebuild the
 * one shared list from the world's present state, so a change shows only after another such call.
 * Colours mark which box a command came from, so most boxes get one chosen to tell them apart from
 * their neighbours.
 */
#include "Engine/UI/UiDrawList.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDrawListBuilder.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::UiDrawCommand;
using engine::Vec2;
using engine::Vec4;
using Kind = UiDrawCommand::Kind;

class UiDrawListTest : public testing_support::EventFixture {
protected:
    // Without a parent the box hangs from the fixture's canvas. `min` is a screen position even
    // under a parent, so nested boxes need no subtraction of the parent's corner.
    engine::Image& Box(const std::string& name, Vec2 min, Vec2 size, Vec4 color, engine::GameObject* parent = nullptr)
    {
        auto& image
            = *MakeBox(name, parent ? *parent : canvas.GetGameObject(), min, size).GetComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Returns the fixture's own list, not a copy: the next build replaces what it holds, so read a
    // command before building again.
    const engine::UiDrawList& Build()
    {
        list.Clear();
        engine::UiDrawListBuilder::Build(world, list);
        return list;
    }
    // One letter a command: T triangles, C circle, X text, [ and ] a clip.
    std::string Kinds()
    {
        std::string kinds;
        // The kind's number picks the letter, so the string must keep the order of the Kind
        // enumerators; a kind added between them needs its letter at the same place.
        for (const UiDrawCommand& command : Build().Commands())
            kinds += "TCX[]"[static_cast<int>(command.kind)];
        return kinds;
    }
    // One entry a command, clip commands included, so with a mask the indices count the brackets
    // as well.
    std::vector<Vec4> Colors()
    {
        std::vector<Vec4> colors;
        for (const UiDrawCommand& command : Build().Commands())
            colors.push_back(command.color);
        return colors;
    }
    // The screen bounds of a triangles command's vertices.
    engine::RectF Bounds(const UiDrawCommand& command) const
    {
        // Starting inside out lets the first vertex set both corners. Vertices are looked up in
        // the shared list, so the command must come from the latest build.
        Vec2 low(INFINITY), high(-INFINITY);
        for (std::size_t i = 0; i < command.vertexCount; ++i) {
            low = glm::min(low, list.Vertices()[command.firstVertex + i].position);
            high = glm::max(high, list.Vertices()[command.firstVertex + i].position);
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    engine::UiDrawList list;
};

const Vec4 kRed {1, 0, 0, 1}, kGreen {0, 1, 0, 1}, kBlue {0, 0, 1, 1};

TEST_F(UiDrawListTest, CanvasesByOrderThenHierarchyOrderMasksAroundTheirChildren)
{
    engine::Image& back = Box("Back", {0, 0}, {800, 600}, kRed);
    Box("Front", {10, 10}, {50, 50}, kGreen, &back.GetGameObject());
    auto& upper = world.CreateObject("Upper").AddComponent<engine::Canvas>();
    upper.SetScreenSize(kScreenWidth, kScreenHeight);
    upper.sortingOrder = 1;
    Box("Top", {0, 0}, {10, 10}, kBlue, &upper.GetGameObject());
    // Drawn first even though created last: the lower order.
    auto& lower = world.CreateObject("Lower").AddComponent<engine::Canvas>();
    lower.sortingOrder = -1;
    Box("Bottom", {0, 0}, {10, 10}, kGreen, &lower.GetGameObject());
    // Order -1 gives Bottom, then the fixture's canvas gives Back and its child Front, then order
    // 1 gives Top.
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kGreen, kRed, kGreen, kBlue}));

    back.GetGameObject().AddComponent<engine::RectMask>();
    // Back's own triangles come before the clip opens: Bottom, Back, [ Front ], Top.
    EXPECT_EQ(Kinds(), "TT[T]T");
    back.GetGameObject().GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(Kinds(), "TTTT");

    // A disabled graphic is skipped alone; an inactive object with everything below it.
    back.SetEnabled(false);
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kGreen, kGreen, kBlue}));
    back.SetEnabled(true);
    back.GetGameObject().SetActive(false);
    // Front goes along with its inactive parent, where disabling Back's image alone had kept it.
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kGreen, kBlue}));
    upper.SetEnabled(false);
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kGreen}));
}

TEST_F(UiDrawListTest, UnderAMaskWhatLiesWhollyOutsideTheClipIsLeftOut)
{
    // Screen positions throughout; the mask clips to x 100..300, y 100..200.
    engine::Image& view = Box("View", {100, 100}, {200, 100}, kRed);
    view.GetGameObject().AddComponent<engine::RectMask>();
    engine::GameObject& list = view.GetGameObject();
    Box("Inside", {110, 110}, {50, 50}, kGreen, &list);
    // Covers x 280 to 330, past the clip's edge at 300, yet keeps its command: overlapping the
    // clip is enough.
    Box("Across the edge", {280, 110}, {50, 50}, kBlue, &list);
    // Left out with its part, which lies inside the clip: rows keep their parts inside them.
    engine::Image& beyond = Box("Beyond", {20, 110}, {50, 50}, kGreen, &list);
    Box("Beyond's part", {110, 110}, {20, 20}, kBlue, &beyond.GetGameObject());
    // A holder without area, far outside, is walked through.
    auto& holder = MakeObject("Holder", list, {{0, 0}, {0, 0}, {0, 0}, {-500, 0}, {0, 0}});
    Box("Held", {120, 120}, {20, 20}, kRed, &holder);
    EXPECT_EQ(Kinds(), "T[TTT]");
    // Entry 0 is View and entry 1 the opening clip, so the boxes inside the mask start at 2.
    const std::vector<Vec4> colors = Colors();
    EXPECT_EQ((std::vector<Vec4> {colors[2], colors[3], colors[4]}), (std::vector<Vec4> {kGreen, kBlue, kRed}));
    // Outside any mask nothing is left out.
    Box("Off screen", {-100, -100}, {10, 10}, kBlue);
    EXPECT_EQ(Kinds(), "T[TTT]T");
}

TEST_F(UiDrawListTest, ImagesFillTheirRectangleOnScreenEvenRotated)
{
    engine::Image& image = Box("Image", {100, 200}, {200, 100}, kRed);
    const struct {
        const char* name;
        float turn; // degrees about the screen normal
        float fill;
        engine::RectF bounds;
    } cases[] = {
        {"whole", 0, 1, {100, 200, 200, 100}},
        {"left half", 0, 0.5f, {100, 200, 100, 100}},
        {"quarter turn about the bottom-left pivot", 90, 1, {0, 200, 100, 200}},
    };
    // Filling sideways makes the width follow the amount: half of 200 leaves x 100 to 200, at full
    // height.
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned by 90 degrees about (100, 200), the 200 width points up and the 100 height points
        // left, giving x 0 to 100 and y 200 to 400.
        image.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.turn), engine::Vec3(0, 0, 1)));
        image.SetFillAmount(c.fill);
        const auto& commands = Build().Commands();
        ASSERT_EQ(commands.size(), 1u);
        const engine::RectF bounds = Bounds(commands[0]);
        EXPECT_NEAR(bounds.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(bounds.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(bounds.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(bounds.height, c.bounds.height, 1e-3f);
        // Vertices are listed three to a triangle, so a remainder would mean a broken one.
        EXPECT_EQ(commands[0].vertexCount % 3, 0u);
    }
    // With nothing filled there is no command at all, rather than one without vertices.
    image.SetFillAmount(0);
    EXPECT_EQ(Kinds(), "");
}

TEST_F(UiDrawListTest, TextCarriesItsScreenRectScaledSizeAndLook)
{
    canvas.SetReferenceResolution({400, 300}); // twice as large on the 800 x 600 screen
    auto& label = MakeObject("Label", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 30}}).AddComponent<engine::Text>();
    label.SetText("Speed");
    label.fontSize = 16;
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleRight;
    label.color = kBlue;
    const auto& commands = Build().Commands();
    ASSERT_EQ(commands.size(), 1u);
    const UiDrawCommand& text = commands[0];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.text, "Speed");
    // Font size and rectangle are both in screen pixels: 16 x 2 = 32, left edge 10 x 2 = 20, width
    // 100 x 2 = 200.
    EXPECT_FLOAT_EQ(text.fontSize, 32);
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(text.color, kBlue);
    EXPECT_NEAR(text.rect.x, 20, 1e-3f);
    EXPECT_NEAR(text.rect.width, 200, 1e-3f);
    label.SetText("");
    EXPECT_EQ(Kinds(), "");
}

TEST_F(UiDrawListTest, AJoystickDrawsDiscsOnlyForPartsWithoutGraphics)
{
    engine::GameObject& base = world.CreateObject("Stick", &canvas.GetGameObject());
    Place(engine::RectTransform::Of(base), {{0, 0}, {0, 0}, {0, 0}, {300, 200}, {200, 200}});
    auto& stick = base.AddComponent<engine::Joystick>();
    stick.backgroundColor = kRed;
    stick.handleColor = kGreen;
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kRed, kGreen}));
    const auto& discs = list.Commands();
    // The middle of the 200 x 200 rectangle at (300, 200); the background's radius is half its
    // width.
    EXPECT_EQ(discs[0].centre, Vec2(400, 300));
    EXPECT_FLOAT_EQ(discs[0].radius, 100);
    EXPECT_FLOAT_EQ(discs[1].radius, 40);

    engine::GameObject& knob = MakeBox("Knob", base, {380, 280}, {40, 40});
    knob.GetComponent<engine::Image>()->color = kBlue;
    stick.handle = engine::RectTransform::Of(knob);
    // The knob's own image now stands for the handle, so the green disc goes, while the
    // background, still without a graphic, keeps its red one.
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kRed, kBlue}));

    // Components draw in their order: a background image first, then the stick's own knob.
    base.SetActive(false);
    engine::Image& pad = Box("Pad", {0, 0}, {100, 100}, kBlue);
    auto& second = pad.GetGameObject().AddComponent<engine::Joystick>();
    second.handleColor = kGreen;
    // Pad's image takes the place of the background disc; no handle is assigned, so that disc is
    // still drawn.
    EXPECT_EQ(Colors(), (std::vector<Vec4> {kBlue, kGreen}));
}

TEST_F(UiDrawListTest, AButtonIsShadedWhileHeld)
{
    engine::Image& face = Box("Button", {100, 100}, {200, 80}, {0.2f, 0.4f, 0.8f, 1});
    auto& button = face.GetGameObject().AddComponent<engine::Button>();
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1};
    // Copied before the press, to compare with once the button is let go.
    const Vec4 normal = face.color;
    const Vec4 pressed {0.1f, 0.2f, 0.4f, 1};
    Press({200, 140});
    EXPECT_TRUE(button.IsPressed());
    // The tint multiplies the colour channel by channel: 0.2, 0.4, 0.8 become 0.1, 0.2, 0.4.
    // Halving a float is exact, so comparing for equality holds.
    EXPECT_EQ(Colors(), std::vector<Vec4> {pressed});
    Release({200, 140});
    EXPECT_EQ(Colors(), std::vector<Vec4> {normal});
    // Disabled while held, it does not stay dark.
    Press({200, 140});
    button.SetEnabled(false);
    EXPECT_EQ(Colors(), std::vector<Vec4> {normal});
    // Not interactable: no pressed look.
    button.SetEnabled(true);
    button.interactable = false;
    Press({200, 140});
    EXPECT_EQ(Colors(), std::vector<Vec4> {normal});
    Release({200, 140});
    // A target graphic elsewhere takes the shade instead.
    button.interactable = true;
    engine::Image& other = Box("Other", {400, 400}, {10, 10}, kRed);
    button.targetGraphic = other;
    Press({200, 140});
    // The press still lands on the button's face, which keeps its normal colour; only Other is
    // halved, from red 1 to 0.5.
    EXPECT_EQ(Colors(), (std::vector<Vec4> {normal, Vec4(0.5f, 0, 0, 1)}));
}

} // namespace
