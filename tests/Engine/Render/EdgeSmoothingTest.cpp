#include "Engine/Core/Camera.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "tests/Engine/Platform/WindowFixture.h"

namespace {

using engine::Color32;

// An unlit white box turned on a black sky: without smoothing every pixel is one or the other.
class EdgeSmoothingTest : public testing_support::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        auto& eye = world.CreateObject("camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        eye.AddComponent<engine::Camera>().clearColor = {0, 0, 0, 1};
        auto& box = world.CreateObject("box");
        box.GetTransform().SetLocalEulerAngles({0, 0, 25});
        auto material = std::make_shared<engine::Material>();
        material->color = {1, 1, 1, 1};
        material->unlit = true;
        box.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box({2, 2, 2}), std::move(material));
    }

    // Pixels that are neither the box nor the sky.
    int Blended(int samples)
    {
        engine::Renderer renderer({.screenSamples = samples});
        EXPECT_EQ(renderer.Quality().smoothEdges, samples == 1);
        renderer.RenderFrame(world, {kWidth, kHeight});
        const engine::Texture2D screen = renderer.ReadScreen();
        EXPECT_EQ(screen.GetPixel(kWidth / 2, kHeight / 2), (Color32 {255, 255, 255, 255}));
        EXPECT_EQ(screen.GetPixel(4, 4), (Color32 {0, 0, 0, 255}));
        int blended = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 c = screen.GetPixel(x, y);
                blended += c.r > 0 && c.r < 255;
            }
        return blended;
    }
};

TEST_F(EdgeSmoothingTest, OneSampleSmoothsTheBoxEdgesAndLeavesFlatAreasAlone)
{
    // The box's outline is about 4 * 2 * 48 = 380 pixels long at this distance.
    EXPECT_GT(Blended(1), 200);
}

} // namespace
