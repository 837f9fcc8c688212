/*
 * Renders a small scene through SceneRenderer and Renderer and judges the result by single pixels
 * and by counters. The fixture builds the camera, light and shapes; a test then gives the camera a
 * target texture, or leaves it without one to draw in the window. World points are turned into
 * pixels through the camera itself, so the checks hold for different projections. Colours are
 * compared loosely where light falls and exactly where only the clear colour shows.
 */
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SceneRenderer.h"
#include "tests/Engine/Platform/WindowFixture.h"

using engine::Camera;
using engine::Color32;
using engine::Vec3;

namespace {

constexpr Color32 kSky {40, 60, 200, 255};

// A red box standing on a white floor, lit from the upper left, seen from the front.
class SceneRender : public testing_support::WindowFixture {
protected:
    void SetUp() override
    {
        // Opens the window and makes its GL context current, which the renderers built in the
        // tests need.
        WindowFixture::SetUp();
        auto& cameraObject = world.CreateObject("camera");
        cameraObject.GetTransform().SetPosition({0, 3, -6});
        cameraObject.GetTransform().LookAt({0, 0.5f, 0});
        camera = &cameraObject.AddComponent<Camera>();
        // The clear colour takes values from 0 to 1, so the bytes are divided by 255; read back,
        // the sky must equal kSky exactly.
        camera->clearColor = engine::Vec4(kSky.r, kSky.g, kSky.b, 255) / 255.0f;

        auto& lightObject = world.CreateObject("light");
        lightObject.GetTransform().SetEulerAngles({40, 70, 0});
        light = &lightObject.AddComponent<engine::Light>();
        light->shadowStrength = 0.8f;

        // The floor only receives shadows. The shadow map test relies on this: moving the floor
        // must not cause a redraw.
        AddShape("floor", engine::MeshBuilder::Plane(8, 8), {0, 0, 0}, {1, 1, 1, 1}).castShadows = false;
        // Kept in a field so that tests can edit the very mesh the box's renderer draws.
        box = engine::MeshBuilder::Box({1, 1, 1});
        AddShape("box", box, {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
        // A marker above the box tells the top of the picture from the bottom.
        AddShape("marker", engine::MeshBuilder::Sphere(0.3f), {0, 2.2f, 0}, {0.1f, 0.9f, 0.1f, 1});
    }

    engine::MeshRenderer& AddShape(
        const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 position, engine::Vec4 color)
    {
        auto& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto material = std::make_shared<engine::Material>();
        material->color = color;
        // No highlights, so the brightness of a surface does not depend on where the camera
        // stands.
        material->specular = 0;
        return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    // The rendered pixel where the camera sees a world point.
    Color32 PixelAt(Vec3 world) const
    {
        // Needs a target texture that has already been captured, with the camera unchanged since;
        // otherwise the point and the picture do not match. The cast drops the fraction, which
        // picks the pixel containing the point.
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return camera->targetTexture->Contents().GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Where the light's ray through `point` meets the floor.
    Vec3 FloorShadowOf(Vec3 point) const
    {
        // Solves point.y + t * d.y = 0 for t. From a height of 1 with d.y = -0.5, t is 2, so the
        // shadow lies two direction lengths away. The light must not be level, or this divides by
        // zero.
        const Vec3 d = light->Direction();
        return point + d * (-point.y / d.y);
    }

    Camera* camera = nullptr;
    engine::Light* light = nullptr;
    std::shared_ptr<engine::Mesh> box;
};

int Brightness(Color32 c)
{
    // Ranges from 0 to 765; alpha is left out.
    return c.r + c.g + c.b;
}

} // namespace

TEST_F(SceneRender, RenderTargetHoldsTheLitSceneTheRightWayUp)
{
    // Covers a target with one sample and with four, and both projections. The orthographic size
    // is set each time but matters only to the last case.
    struct Case {
        int samples;
        Camera::Projection projection;
    } cases[] = {{1, Camera::Projection::Perspective}, {4, Camera::Projection::Perspective},
        {4, Camera::Projection::Orthographic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        camera->projection = c.projection;
        camera->orthographicSize = 3;
        // A fresh target for each case starts its render count at zero, so exactly one capture
        // must show as 1.
        camera->targetTexture = std::make_shared<engine::RenderTexture>(240, 200, c.samples);
        engine::SceneRenderer renderer;
        ASSERT_TRUE(renderer.Capture(*camera));
        ASSERT_EQ(camera->targetTexture->RenderCount(), 1);

        // Row 195 of 200 is near the top, since pixel rows count from the bottom. An upside-down
        // picture would have floor here.
        const Color32 top = camera->targetTexture->Contents().GetPixel(5, 195);
        EXPECT_EQ(top, kSky) << "sky where nothing is";
        // A point on the box's top face, slightly towards the camera.
        const Color32 box = PixelAt({0, 1, -0.2f});
        EXPECT_GT(box.r, 100);
        EXPECT_LT(box.g, 60);
        const Color32 marker = PixelAt({0, 2.2f, -0.3f});
        EXPECT_GT(marker.g, 100) << "the marker above the box is drawn above it";
        EXPECT_LT(marker.r, 60);

        // The middle of the box's top edge height, followed along the light to the floor, falls
        // inside the box's shadow; the other point lies on the side the light comes from.
        const Color32 shadow = PixelAt(FloorShadowOf({0, 1, 0}));
        const Color32 litFloor = PixelAt({-2.5f, 0, -1});
        EXPECT_GT(Brightness(litFloor), 450);
        EXPECT_LT(Brightness(shadow), Brightness(litFloor) * 2 / 3) << "shadow darker than lit floor";
    }
}

TEST_F(SceneRender, ShadowsOffLeaveTheFloorLit)
{
    light->shadows = false;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(240, 200);
    engine::SceneRenderer renderer;
    renderer.Capture(*camera);
    const int shadow = Brightness(PixelAt(FloorShadowOf({0, 1, 0})));
    const int litFloor = Brightness(PixelAt({-2.5f, 0, -1}));
    // The same two floor points as in the lit scene test, now nearly equal: 30 is small against a
    // possible 765.
    EXPECT_NEAR(shadow, litFloor, 30);
}

// The shadow map is kept while nothing that casts a shadow changes, and follows what does.
TEST_F(SceneRender, TheShadowMapIsDrawnAgainOnlyWhenACasterOrTheLightChanges)
{
    camera->targetTexture = std::make_shared<engine::RenderTexture>(240, 200);
    engine::SceneRenderer renderer;
    auto& boxObject = *world.Find("box");
    // The changes are not undone, so each case starts from the scene the previous one left. Only
    // the difference in the pass count is compared.
    const struct {
        const char* name;
        std::function<void()> change;
        bool drawsShadows;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the camera",
            [&] {
                camera->GetTransform().SetPosition({0.2f, 3, -6});
            },
            false},
        {"the floor, which casts none",
            [&] {
                world.Find("floor")->GetTransform().SetPosition({0, -0.01f, 0});
            },
            false},
        {"a caster moved",
            [&] {
                boxObject.GetTransform().SetPosition({1.5f, 0.5f, 0});
            },
            true},
        {"a caster's mesh edited",
            [&] {
                // Puts the same positions and normals back. The shape stays as it was, but setting
                // them counts as an edit, so the map must be drawn again.
                box->SetVertices(std::vector<Vec3>(box->Positions().begin(), box->Positions().end()),
                    std::vector<Vec3>(box->Normals().begin(), box->Normals().end()));
            },
            true},
        {"the light turned",
            [&] {
                light->GetTransform().SetEulerAngles({50, 70, 0});
            },
            true},
        {"a caster gone", [&] { boxObject.SetActive(false); }, true},
    };
    // Draws the map for the first time; without this the "nothing" case would count that first
    // pass.
    ASSERT_TRUE(renderer.Capture(*camera));
    for (const auto& c : cases) {
        const int before = renderer.ShadowPasses();
        c.change();
        ASSERT_TRUE(renderer.Capture(*camera));
        EXPECT_EQ(renderer.ShadowPasses() - before, c.drawsShadows ? 1 : 0) << c.name;
    }
    // What is drawn is the moved box's shadow, not the old one.
    boxObject.SetActive(true);
    boxObject.GetTransform().SetPosition({-1.5f, 0.5f, 0});
    ASSERT_TRUE(renderer.Capture(*camera));
    // The box now stands at x = -1.5, and an earlier case had it at 1.5. FloorShadowOf reads the
    // light's present direction, so the turn made above is already included.
    const int moved = Brightness(PixelAt(FloorShadowOf({-1.5f, 1, 0})));
    const int left = Brightness(PixelAt(FloorShadowOf({1.5f, 1, 0})));
    EXPECT_LT(moved, left * 2 / 3);
}

TEST_F(SceneRender, WindowCamerasDrawInDepthOrderIntoTheirViewportRects)
{
    camera->depth = 1;
    // The left half of the window, 160 of 320 pixels; the checks below look 5 pixels in from
    // either side.
    camera->rect = {0, 0, 0.5f, 1};
    // Created later but with a lower depth: it must draw first, or its full clear would hide
    // the other camera's half.
    auto& background = world.CreateObject("background camera").AddComponent<Camera>();
    background.clearColor = {0, 1, 0, 1};
    engine::Renderer renderer;
    renderer.RenderFrame(world, {kWidth, kHeight});
    const engine::Texture2D screen = renderer.ReadScreen();
    EXPECT_EQ(screen.GetPixel(5, kHeight - 5), kSky) << "left half: the deeper camera";
    EXPECT_EQ(screen.GetPixel(kWidth - 5, kHeight - 5), (Color32 {0, 255, 0, 255})) << "right half: the background";
    EXPECT_FLOAT_EQ(camera->PixelRect().width, kWidth / 2) << "window cameras learn the drawable size";
}

TEST_F(SceneRender, AnEditedMeshIsUploadedAgain)
{
    camera->targetTexture = std::make_shared<engine::RenderTexture>(240, 200);
    engine::SceneRenderer renderer;
    renderer.Capture(*camera);
    // On the front face of the unit box, which spans x from -0.5 to 0.5 and y from 0 to 1.
    const Vec3 corner(0.4f, 0.9f, -0.5f);
    EXPECT_LT(PixelAt(corner).g, 60) << "red box";

    const auto smaller = engine::MeshBuilder::Box({0.4f, 0.4f, 0.4f});
    // The smaller box spans x from -0.2 to 0.2 and y from 0.3 to 0.7, which leaves the corner
    // uncovered. The mesh object stays the same, so the renderer has to notice the edit by itself.
    box->SetVertices({smaller->Positions().begin(), smaller->Positions().end()},
        {smaller->Normals().begin(), smaller->Normals().end()});
    box->SetIndices({smaller->Indices().begin(), smaller->Indices().end()});
    renderer.Capture(*camera);
    // The white floor shows through here; neither the red box nor the sky, with a green of 60,
    // would pass 100.
    EXPECT_GT(PixelAt(corner).g, 100) << "the corner of the old box is gone";
}

TEST_F(SceneRender, ATargetIsDrawnAndReadBackOnlyWhenAPictureIsTaken)
{
    camera->targetTexture = std::make_shared<engine::RenderTexture>(240, 200);
    // Has no target texture, so it draws in the window, while the fixture's camera draws only into
    // its texture.
    auto& window = world.CreateObject("window camera").AddComponent<Camera>();
    window.clearColor = {0, 1, 0, 1};
    engine::Renderer renderer;
    // Not the window's renderer yet: a picture cannot be taken.
    EXPECT_FALSE(camera->Render());
    // From here on Camera::Render has a renderer to go through.
    engine::Connection installed = world.Systems().render.Install(renderer);
    for (int frame = 0; frame < 3; ++frame)
        renderer.RenderFrame(world, {kWidth, kHeight});
    // Three window frames must leave the texture alone; the count rises only with the Render call
    // below.
    EXPECT_EQ(camera->targetTexture->RenderCount(), 0);
    EXPECT_EQ(renderer.ReadScreen().GetPixel(5, 5), (Color32 {0, 255, 0, 255})) << "the window camera drew";

    // Taken at once, as a button's click handler expects.
    ASSERT_TRUE(camera->Render());
    EXPECT_EQ(camera->targetTexture->RenderCount(), 1);
    EXPECT_EQ(camera->targetTexture->Contents().GetPixel(5, 195), kSky);
    EXPECT_GT(PixelAt({0, 1, -0.2f}).r, 100) << "the box";
    EXPECT_FALSE(window.Render()) << "a camera without a target takes no picture";
    // Ends the installation while the renderer still exists; the world belongs to the fixture and
    // outlives it.
    installed.Reset();
}
