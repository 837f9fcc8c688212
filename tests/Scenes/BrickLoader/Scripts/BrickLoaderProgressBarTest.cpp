/*
 * Sets the bar's progress and measures how far it has moved from the position it had after its
 * first step. The shift is (progress - 1) times the bar's width, always counted from that start
 * and not from the last position.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderProgressBar.h"

#include "Engine/UI/RectTransform.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

using engine::GameObject;

class BrickLoaderProgressBarTest : public testing_support::EngineFixture {
protected:
    // A 300-wide bar at x 40 on a track.
    BrickLoaderProgressBar& Bar(GameObject& track)
    {
        GameObject& object = world.CreateObject("Bar", &track);
        auto& rect = engine::RectTransform::Of(object);
        rect.SetSizeDelta({300, 20});
        rect.SetAnchoredPosition({40, 5});
        return object.AddComponent<BrickLoaderProgressBar>();
    }
    static engine::Vec3 At(const BrickLoaderProgressBar& bar)
    {
        return bar.GetGameObject().GetTransform().LocalPosition();
    }

    // Made before each test body runs, so a test can size or hide it before adding the bar.
    GameObject& track = world.CreateObject("Track");
};

TEST_F(BrickLoaderProgressBarTest, TheBarSlidesLeftByItsWidthAsTheTimeRunsOut)
{
    engine::RectTransform::Of(track).SetSizeDelta({300, 20});
    BrickLoaderProgressBar& bar = Bar(track);
    Step();
    const engine::Vec3 start = At(bar);
    // At 0.5 the shift is -0.5 * 300 = -150. Progress below zero isn't clamped, so -0.2 gives
    // -360, and the final 1 must bring the bar exactly home.
    struct Case {
        float progress;
        float shift;
    } const cases[] = {{1, 0}, {0.5f, -150}, {0, -300}, {-0.2f, -360}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        bar.SetProgress(c.progress);
        Step();
        EXPECT_NEAR(At(bar).x, start.x + c.shift, 1e-3f);
        EXPECT_FLOAT_EQ(At(bar).y, start.y);
    }
}

TEST_F(BrickLoaderProgressBarTest, ABarSetWhileHiddenSlidesFromItsOwnStartPosition)
{
    engine::RectTransform::Of(track).SetSizeDelta({300, 20});
    track.SetActive(false);
    BrickLoaderProgressBar& bar = Bar(track);
    Step();
    const engine::Vec3 start = At(bar);
    bar.SetProgress(0.5f);
    track.SetActive(true);
    Step();
    bar.SetProgress(0.25f);
    // From the true start the shift is -0.75 * 300 = -225. A start taken when the track was shown,
    // already at -150, would give -375.
    EXPECT_NEAR(At(bar).x, start.x - 225, 1e-3f);
}

} // namespace
} // namespace kelo
