/*
 * Draws user interface objects through the real renderer and judges the result from the pixels
 * read back. Tests place objects on a canvas as large as the window, so layout coordinates and
 * screen pixels are the same and both count from the bottom-left. Exact colours are checked at
 * chosen points, while text, whose glyph edges are soft, is measured by the box and number of its
 * non-black pixels. Most tests draw again after changing a property, which also shows that the
 * renderer picks up changes between frames.
 */
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/Platform/WindowFixture.h"

using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::RectF;
using engine::Vec2;

namespace {

// The screen's background colour, and the value InkOf treats as empty, so anything drawn in pure
// opaque black would not be counted.
constexpr Color32 kBlack {0, 0, 0, 255};

// A 320 x 240 canvas on a black screen, drawn by the real renderer.
class UiDraw : public testing_support::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Created after the base set-up because the renderer needs the window's GL context.
        renderer = std::make_unique<engine::Renderer>();
        canvas = &world.CreateObject("Canvas").AddComponent<engine::Canvas>();
        canvas->SetScreenSize(kWidth, kHeight);
    }

    void TearDown() override
    {
        // Released before the base tear-down, while the context the renderer draws with still
        // exists.
        renderer.reset();
        WindowFixture::TearDown();
    }

    // An object of the given size with its centre at `centre` (pixels from the bottom-left).
    GameObject& Place(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr)
    {
        // Without a parent the object goes directly under the canvas. With one, the centre is
        // measured from the parent's bottom-left corner instead of the screen's.
        GameObject& object = world.CreateObject(name, parent ? parent : &canvas->GetGameObject());
        auto& rect = engine::RectTransform::Of(object);
        // Both anchors sit on the parent's lower-left corner, so the size delta is the plain size
        // and the anchored position is a plain offset.
        rect.SetAnchors(Vec2(0), Vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return object;
    }

    Image& AddImage(const char* name, Vec2 centre, Vec2 size, engine::Vec4 color, GameObject* parent = nullptr)
    {
        Image& image = Place(name, centre, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }

    engine::Texture2D Render()
    {
        renderer->RenderFrame(world, {kWidth, kHeight});
        return renderer->ReadScreen();
    }

    static Color32 At(const engine::Texture2D& screen, Vec2 point)
    {
        return screen.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Canvas* canvas = nullptr;
};

// The bounding box of every pixel that is not black, and how many there are.
struct Ink {
    // Left and bottom edge plus size in whole pixels, so x + width is one past the last inked
    // column.
    RectF bounds;
    int count = 0;
};

// Scans the whole screen. Ink in columns 10 to 12 gives x 10 and width 3. A black screen gives
// count 0 and a negative size, so check the count before relying on the bounds.
Ink InkOf(const engine::Texture2D& screen)
{
    int minX = screen.Width(), minY = screen.Height(), maxX = -1, maxY = -1, count = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.GetPixel(x, y) != kBlack) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                ++count;
            }
    return {{float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)}, count};
}

} // namespace

TEST_F(UiDraw, TextInkStaysInItsRectAtItsAlignment)
{
    using engine::TextAnchor;
    auto& label = Place("label", {160, 120}, {240, 120}).AddComponent<engine::Text>();
    label.SetText("Axis 90\xcb\x9a");
    label.fontSize = 24;
    label.color = {1, 1, 1, 1};
    // With its centre at (160, 120) and a size of 240 by 120, the rect covers x 40 to 280 and y 60
    // to 180.
    const RectF rect = label.GetRectTransform().ScreenRect();
    struct Case {
        TextAnchor alignment;
        bool left, right, top, bottom; // which rect edges the ink must hug
    } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (const Case& c : cases) {
        label.alignment = c.alignment;
        const Ink ink = InkOf(Render());
        SCOPED_TRACE(static_cast<int>(c.alignment));
        ASSERT_GT(ink.count, 100);
        // A glyph's anti-aliased edge may reach one pixel past its advance.
        EXPECT_GE(ink.bounds.x, rect.x - 1);
        EXPECT_LE(ink.bounds.x + ink.bounds.width, rect.x + rect.width + 1);
        EXPECT_GE(ink.bounds.y, rect.y - 1);
        EXPECT_LE(ink.bounds.y + ink.bounds.height, rect.y + rect.height + 1);
        const float leftGap = ink.bounds.x - rect.x;
        const float rightGap = rect.x + rect.width - (ink.bounds.x + ink.bounds.width);
        const float topGap = rect.y + rect.height - (ink.bounds.y + ink.bounds.height);
        const float bottomGap = ink.bounds.y - rect.y;
        // Comparing for equality tests both directions: an upper-left label must hug the left edge
        // and must also stay at least 6 pixels from the right one. The vertical limits are looser
        // because a line of text leaves some room above and below its ink.
        EXPECT_EQ(leftGap < 6, c.left) << leftGap;
        EXPECT_EQ(rightGap < 6, c.right) << rightGap;
        EXPECT_EQ(topGap < 10, c.top) << topGap;
        EXPECT_EQ(bottomGap < 12, c.bottom) << bottomGap;
        if (c.alignment == TextAnchor::MiddleCenter) {
            // Centred ink has nearly equal side gaps. The 3 pixels allow for rounding and for the
            // space glyphs carry at their sides.
            EXPECT_NEAR(leftGap, rightGap, 3);
        }
    }
}

TEST_F(UiDraw, BoldAndLargerTextCarryMoreInk)
{
    auto& label = Place("label", {160, 120}, {300, 200}).AddComponent<engine::Text>();
    label.SetText("Brick Loader");
    label.color = {1, 1, 1, 1};
    label.fontSize = 20;
    const int regular = InkOf(Render()).count;
    label.bold = true;
    const int bold = InkOf(Render()).count;
    // Bold is switched off again so that the last measurement differs from the first in size
    // alone.
    label.bold = false;
    label.fontSize = 40;
    const int large = InkOf(Render()).count;
    EXPECT_GT(bold, regular * 11 / 10);
    // Doubling the font size roughly quadruples the glyph area, so three times the ink is a
    // cautious limit. For bold, 1000 regular pixels would require more than 1100.
    EXPECT_GT(large, regular * 3);
}

TEST_F(UiDraw, TextWrapsAtTheRectWidth)
{
    auto& label = Place("label", {160, 120}, {120, 200}).AddComponent<engine::Text>();
    label.SetText("one two three four five six");
    label.color = {1, 1, 1, 1};
    label.fontSize = 20;
    const Ink ink = InkOf(Render());
    // The two checks belong together: a single unwrapped line would be too low to pass the height
    // check, and clipping it to the rect would not help.
    EXPECT_LE(ink.bounds.width, 120);
    EXPECT_GT(ink.bounds.height, 45) << "several lines of 20 pixels";
}

TEST_F(UiDraw, ImagesFillByMethodOriginAndDirection)
{
    Image& image = AddImage("gauge", {160, 120}, {100, 100}, {1, 0, 0, 1});
    // The image's corner, half its size of 100 away from the centre. The fraction (0.8, 0.8)
    // therefore lands on pixel (190, 150).
    const Vec2 lowerLeft(110, 70);
    // Points in fractions of the image.
    auto point = [&](float fx, float fy) { return lowerLeft + Vec2(fx, fy) * 100.0f; };
    // Each row names one point that must be filled and one that must stay black. For the
    // horizontal method origin 0 is the left and 1 the right, while for the radial one 0 is the
    // bottom and 2 the top. A quarter clockwise from the top covers the upper right, so (0.8, 0.8)
    // is red and (0.2, 0.8) black. The row without a method shows that its amount of 0.3 is
    // ignored.
    struct Case {
        const char* name;
        Image::FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        Vec2 filled;
        Vec2 empty;
    } cases[] = {
        {"whole", Image::FillMethod::None, 0.3f, 0, true, {0.9f, 0.9f}, {-0.1f, 0.5f}},
        {"left half", Image::FillMethod::Horizontal, 0.5f, 0, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"right half", Image::FillMethod::Horizontal, 0.5f, 1, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"quarter from the top, clockwise", Image::FillMethod::Radial360, 0.25f, 2, true, {0.8f, 0.8f}, {0.2f, 0.8f}},
        {"quarter from the top, anticlockwise", Image::FillMethod::Radial360, 0.25f, 2, false, {0.2f, 0.8f},
            {0.8f, 0.8f}},
        // Clockwise from the bottom passes the left and the top; the lower right stays empty.
        {"three quarters from the bottom", Image::FillMethod::Radial360, 0.75f, 0, true, {0.8f, 0.8f}, {0.8f, 0.2f}},
    };
    for (const Case& c : cases) {
        // One image serves all rows, so all four properties are set each time and nothing carries
        // over from the row before.
        image.fillMethod = c.method;
        image.SetFillAmount(c.amount);
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        const engine::Texture2D screen = Render();
        EXPECT_EQ(At(screen, point(c.filled.x, c.filled.y)), (Color32 {255, 0, 0, 255})) << c.name;
        EXPECT_EQ(At(screen, point(c.empty.x, c.empty.y)), kBlack) << c.name;
    }
}

TEST_F(UiDraw, LaterSiblingsDrawOnTop)
{
    AddImage("red", {150, 120}, {100, 100}, {1, 0, 0, 1});
    Image& green = AddImage("green", {170, 120}, {100, 100}, {0, 1, 0, 1});
    // Red covers x 100 to 200 and green 120 to 220, so x = 160 lies in both and shows whichever is
    // drawn last.
    EXPECT_EQ(At(Render(), {160, 120}), (Color32 {0, 255, 0, 255}));
    green.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(At(Render(), {160, 120}), (Color32 {255, 0, 0, 255}));
    green.GetGameObject().SetActive(false);
    // x = 210 is covered by green alone, so with green inactive only the background is left.
    EXPECT_EQ(At(Render(), {210, 120}), kBlack) << "inactive objects are not drawn";
}

TEST_F(UiDraw, MasksClipWhatIsBelowThem)
{
    GameObject& viewport = Place("viewport", {160, 120}, {100, 60});
    viewport.AddComponent<engine::RectMask>();
    // The content's centre is relative to the viewport and lands at (260, 120) on the screen. It
    // reaches x 110 to 410 and y 20 to 220, covering the whole mask, so the remaining ink must be
    // exactly the mask's rect.
    AddImage("content", {150, 30}, {300, 200}, {0, 0, 1, 1}, &viewport);
    const Ink ink = InkOf(Render());
    EXPECT_EQ(ink.bounds, (RectF {110, 90, 100, 60}));
}

TEST_F(UiDraw, RawImagesShowTheirTextureTheRightWayUp)
{
    // Row 0 is red and row 1 blue, so a flipped picture would swap the two checks below.
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {255, 0, 0, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {0, 0, 255, 255});
    auto& raw = Place("thumb", {160, 120}, {100, 100}).AddComponent<engine::RawImage>();
    raw.texture = texture;
    engine::Texture2D screen = Render();
    // The image spans y 70 to 170. The samples are 5 pixels from its lower and upper edges, well
    // away from the middle, where filtering could mix the rows.
    EXPECT_EQ(At(screen, {160, 75}), (Color32 {255, 0, 0, 255})) << "row 0 at the bottom";
    EXPECT_EQ(At(screen, {160, 165}), (Color32 {0, 0, 255, 255}));

    // A changed picture is uploaded again.
    texture->SetPixel(0, 0, {0, 255, 0, 255});
    // The texture object stays the same and only its pixels change, so the renderer must notice
    // the edit rather than a new pointer.
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    screen = Render();
    EXPECT_EQ(At(screen, {160, 75}), (Color32 {0, 255, 0, 255}));
}

TEST_F(UiDraw, AJoystickWithoutImagesShowsAsTwoDiscs)
{
    GameObject& stick = Place("stick", {160, 120}, {100, 100});
    auto& joystick = stick.AddComponent<engine::Joystick>();
    // The handle's centre is relative to the stick, which puts it at (160, 120), the middle of
    // both discs.
    joystick.handle = engine::RectTransform::Of(Place("handle", {50, 50}, {40, 40}, &stick));
    const engine::Texture2D screen = Render();
    const Color32 handle = At(screen, {160, 120});
    // 35 pixels from the centre is outside the handle's radius of 20 but inside the ring's radius
    // of 50.
    const Color32 ring = At(screen, {160 + 35, 120});
    EXPECT_GT(handle.r, ring.r);
    EXPECT_GT(ring.r, 0);
    // This point is 47 pixels from the centre on both axes, about 66 away in a straight line, so
    // it is in the square but beyond the disc.
    EXPECT_EQ(At(screen, {113, 73}), kBlack) << "the disc leaves the square's corners empty";
}

TEST_F(UiDraw, DeveloperOverlayShowsOnlyWhenToggled)
{
    // Taken before toggling, so the overlay's own pixels are what the later count adds.
    const int without = InkOf(Render()).count;
    renderer->ToggleDeveloperOverlay();
    EXPECT_TRUE(renderer->DeveloperOverlayVisible());
    const Ink with = InkOf(Render());
    EXPECT_GT(with.count, without + 1000);
    // ImGui's first window sits at the top left of the screen.
    EXPECT_LT(with.bounds.x, 20);
    // Screen y grows upwards, so the top of the ink has to lie within 20 pixels of the window's
    // upper edge.
    EXPECT_GT(with.bounds.y + with.bounds.height, kHeight - 20);
}

TEST_F(UiDraw, TheInspectorWritesInASmallFontWhileLabelsKeepTheirSizes)
{
    // The tallest band of rows holding near-white pixels: one line of text.
    const auto tallestLine = [](const engine::Texture2D& screen) {
        int tallest = 0, run = 0;
        for (int y = 0; y < screen.Height(); ++y) {
            bool white = false;
            for (int x = 0; x < screen.Width() && !white; ++x)
                white = screen.GetPixel(x, y).r > 200 && screen.GetPixel(x, y).b > 200;
            // A row without white ends the run. White rows 10 to 20 followed by a gap and rows 25
            // to 28 give 11.
            run = white ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
        return tallest;
    };
    auto& label = Place("label", {160, 120}, {300, 100}).AddComponent<engine::Text>();
    label.SetText("Wrist");
    label.fontSize = 48;
    label.color = {1, 1, 1, 1};
    EXPECT_GT(tallestLine(Render()), 24);

    // Emptied so that the large label cannot supply the tallest band and only the overlay's text
    // is measured.
    label.SetText("");
    renderer->ToggleDeveloperOverlay();
    const int inspectorLine = tallestLine(Render());
    // The lower limit shows that text was found at all, and the upper one that the label's size of
    // 48 did not carry over.
    EXPECT_GT(inspectorLine, 6);
    EXPECT_LE(inspectorLine, 16);
}
