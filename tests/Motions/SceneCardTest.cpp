/*
 * Checks how dragging the handle on a scene card changes that scene's play time, from pointer
 * pixels through canvas units to the card's width, the texts and the saved document. A second test
 * pins down the arithmetic behind a single drag step without any screen.
 */
#include "tests/Motions/RecordingFixture.h"

#include "Motions/Scene/PlayTimeControlBar.h"
#include "Motions/TimeText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::RecordingFixture;
using SceneCard = RecordingFixture;

TEST_F(SceneCard, DraggingThePlayTimeHandleStretchesTheCardUnderTheFingerAndSavesOnceOnRelease)
{
    struct Case {
        const char* name;
        float canvasScale; // screen pixels per canvas unit
        // The movements add up: 100 - 40 + 0 + 90 is 150 units, one second on top of the 3 s a new
        // scene has.
        std::vector<float> moves; // pointer x movement per frame, screen pixels
        float playTime;
    };
    const Case cases[] = {
        {"150 px right in three frames", 1, {50, 50, 50}, 4.0f},
        {"back and forth", 1, {100, -40, 0, 90}, 4.0f},
        {"far left stops at 1 s", 1, {-200, -400}, 1.0f},
        {"far right stops at 10 s", 1, {700, 900}, 10.0f},
        // On a canvas drawn twice as large, 300 pixels are 150 canvas units.
        {"300 px on a doubled canvas", 2, {150, 150}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        // Restart leaves the canvas as it is, so each case sets its own scale. A 400 x 300
        // reference on the 800 x 600 screen doubles everything.
        canvas.SetReferenceResolution(
            c.canvasScale == 1 ? engine::Vec2(0, 0) : engine::Vec2(800 / c.canvasScale, 600 / c.canvasScale));
        Step();
        Record(5);
        Record(6);
        Select(0);
        const auto& handle = *Card(0).GetComponentInChildren<kelo::LinearDragController>();
        engine::Vec2 at = Centre(handle.GetGameObject());
        const int savesBefore = saves;
        Press(at);
        for (float move : c.moves) {
            at.x += move;
            MoveTo(at);
        }
        EXPECT_EQ(saves, savesBefore) << "saved during the drag";
        // The total follows every change at once.
        EXPECT_EQ(totalText->GetText(), "Total Time : " + kelo::TimeText::Seconds(c.playTime + 3.0f));
        Release(at);
        Step();
        EXPECT_EQ(saves, savesBefore + 1);
        const float playTime = Timeline()->GetSceneInfo(0)->PlayTime;
        EXPECT_NEAR(playTime, c.playTime, 1e-4f);
        EXPECT_NEAR(engine::RectTransform::Of(Card(0)).Width(), c.playTime * 150, 0.05f);
        EXPECT_EQ(CardController(0).durationText->GetText(), kelo::TimeText::Seconds(c.playTime));
        EXPECT_FLOAT_EQ(Document()["_eventTimelineList"][0]["_sceneList"][0]["PlayTime"].get<float>(), playTime);
        // The handle's drag stretched the card; it did not move or drop it.
        EXPECT_FALSE(dragThumb->ActiveSelf());
        EXPECT_EQ(TimelineAxes(), (std::vector<float> {5, 6}));
    }
}

TEST(PlayTimeArithmetic, IsSinglePrecisionInTheWrittenOrder)
{
    struct Case {
        float playTime, offset, magnitude;
    };
    // The last case gives 0.96, below the 1 s at which a drag stops: the limits are not part of
    // this function.
    const Case cases[] = {{3.0f, 1.0f, 150.0f}, {3.0f, 7.0f, 150.0f}, {9.99f, 0.3f, 150.0f}, {1.0f, -3.0f, 75.0f}};
    for (const Case& c : cases) {
        // One operation per statement, compared exactly. Reducing it to offset / magnitude is
        // equal on paper but may round differently.
        float expected = c.offset * 0.01f;
        expected = expected / c.magnitude;
        expected = expected * 100.0f;
        expected = c.playTime + expected;
        EXPECT_EQ(kelo::PlayTimeControlBar::DraggedPlayTime(c.playTime, c.offset, c.magnitude), expected);
    }
    // 150 one-pixel steps on a 3 s card add up to 4 s only up to single-precision rounding.
    float playTime = 3.0f;
    for (int i = 0; i < 150; ++i)
        playTime = kelo::PlayTimeControlBar::DraggedPlayTime(playTime, 1.0f, 150.0f);
    EXPECT_NEAR(playTime, 4.0f, 1e-4f);
}

} // namespace
