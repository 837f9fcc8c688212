#include "Engine/Core/Camera.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Render/Renderer.h"
#include "tests/Engine/Platform/WindowFixture.h"

namespace {

bool SamePicture(const engine::Texture2D& a, const engine::Texture2D& b)
{
    return std::ranges::equal(a.Pixels(), b.Pixels());
}

// An unlit white box on a mid-grey sky, seen by a camera carrying a volume and a layer.
class PostProcessTest : public testing_support::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        renderer = std::make_unique<engine::Renderer>();
        auto& eye = world.CreateObject("camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        eye.AddComponent<engine::Camera>().clearColor = {0.5f, 0.5f, 0.5f, 1};
        volume = &eye.AddComponent<engine::PostProcessVolume>();
        layer = &eye.AddComponent<engine::PostProcessLayer>();
        auto& box = world.CreateObject("box");
        auto material = std::make_shared<engine::Material>();
        material->color = {1, 1, 1, 1};
        material->unlit = true;
        box.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box({2, 2, 2}), std::move(material));
    }

    engine::Texture2D Render(bool volumeOn, bool layerOn)
    {
        volume->SetEnabled(volumeOn);
        layer->SetEnabled(layerOn);
        renderer->RenderFrame(world, {kWidth, kHeight});
        return renderer->ReadScreen();
    }

    // Pixels that are neither sky nor box, give or take the edge smoothing's own ramps.
    static int Between(const engine::Texture2D& picture, int sky, int box)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int r = picture.GetPixel(x, y).r;
                count += r > sky + 8 && r < box - 8;
            }
        return count;
    }

    engine::PostProcessVolume* volume = nullptr;
    engine::PostProcessLayer* layer = nullptr;
    std::unique_ptr<engine::Renderer> renderer; // needs the window's GL context
};

TEST_F(PostProcessTest, BothOnBlurDarkenAndVignetteTheSceneAndEitherOffLeavesItAlone)
{
    const engine::Texture2D plain = Render(false, false);
    const int centreX = kWidth / 2, centreY = kHeight / 2;
    ASSERT_EQ(plain.GetPixel(centreX, centreY).r, 255);
    ASSERT_NEAR(plain.GetPixel(4, 4).r, 128, 2);
    ASSERT_NEAR(plain.GetPixel(centreX, 4).r, 128, 2);

    for (auto [volumeOn, layerOn] : {std::pair {true, false}, std::pair {false, true}}) {
        const engine::Texture2D untouched = Render(volumeOn, layerOn);
        EXPECT_TRUE(SamePicture(untouched, plain)) << "volume " << volumeOn << ", layer " << layerOn;
    }

    const engine::Texture2D effect = Render(true, true);
    const float brightness = volume->settings.brightness;
    // Darkened: the middle of the box by the brightness factor.
    EXPECT_NEAR(effect.GetPixel(centreX, centreY).r, 255 * brightness, 6);
    // A vignette: the sky in a corner darker than the sky at the middle of the bottom edge,
    // which is darker than the bare factor would make it only a little.
    const int edgeSky = effect.GetPixel(centreX, 2).r;
    const int cornerSky = effect.GetPixel(2, 2).r;
    EXPECT_LT(cornerSky, edgeSky * 0.8);
    EXPECT_LT(edgeSky, 128 * brightness + 2);
    // Blurred: a soft band all round the box where the plain picture steps at once.
    const int skyDarkened = static_cast<int>(128 * brightness);
    const int boxDarkened = static_cast<int>(255 * brightness);
    EXPECT_GT(Between(effect, skyDarkened, boxDarkened), 4 * Between(plain, 128, 255) + 500);

    // Without blur the box keeps its sharp edge but is still darkened.
    volume->settings.blur = 0;
    const engine::Texture2D sharp = Render(true, true);
    EXPECT_NEAR(sharp.GetPixel(centreX, centreY).r, 255 * brightness, 6);
    EXPECT_LT(Between(sharp, skyDarkened, boxDarkened), 2 * Between(plain, 128, 255) + 100);

    // Off again: the plain picture exactly.
    EXPECT_TRUE(SamePicture(Render(false, true), plain));
}

} // namespace
