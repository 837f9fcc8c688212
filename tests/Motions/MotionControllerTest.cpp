/*
 * Plays recorded scenes through the motion controller on the headless recording screen and checks
 * what reaches the robot, the widgets and the timeline. Each playback test starts PlayMotion and
 * steps the world by fixed frame times; the robot writes down every snapshot with its game time,
 * and AppliedScenes turns those entries back into scene indexes. Scenes have to be recorded before
 * PlayMotion, since an empty timeline leaves the screen in editing. The last test follows a
 * scene's picture from the camera target to the card and the image file.
 */
#include "tests/Motions/RecordingFixture.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/RenderTexture.h"
#include "Motions/TimeText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::RecordingFixture;

class MotionControllerTest : public RecordingFixture {
protected:
    // The scenes handed to the robot since `from`, as indexes into the timeline, with times
    // relative to `start`.
    std::vector<std::pair<int, double>> AppliedScenes(std::size_t from, double start) const
    {
        std::vector<std::pair<int, double>> result;
        // Scenes are matched by the identity of their snapshot, not by pose, so a copy or a
        // snapshot from elsewhere shows up as index -1.
        for (std::size_t i = from; i < robot->applied.size(); ++i) {
            int index = -1;
            for (int s = 0; s < Timeline()->SceneCount(); ++s)
                if (Timeline()->GetSceneInfo(s)->ControlInfo == robot->applied[i].controlInfo)
                    index = s;
            result.push_back({index, robot->applied[i].time - start});
        }
        return result;
    }
    // The play text is not part of this check; the first test looks at it separately after a
    // finished run.
    void ExpectEditing() const
    {
        EXPECT_FALSE(motion->IsPlaying());
        EXPECT_TRUE(playButton->ActiveSelf());
        EXPECT_FALSE(pauseButton->ActiveSelf());
        EXPECT_FALSE(timeBar->ActiveSelf());
        EXPECT_TRUE(addSceneButton->ActiveSelf());
        EXPECT_TRUE(controlLayer->ActiveSelf());
        EXPECT_FALSE(protector->ActiveSelf());
    }
    void ExpectPlaying() const
    {
        EXPECT_TRUE(motion->IsPlaying());
        EXPECT_FALSE(playButton->ActiveSelf());
        EXPECT_TRUE(pauseButton->ActiveSelf());
        EXPECT_TRUE(timeBar->ActiveSelf());
        EXPECT_TRUE(playText->GetGameObject().ActiveSelf());
        EXPECT_FALSE(addSceneButton->ActiveSelf());
        EXPECT_FALSE(controlLayer->ActiveSelf());
        EXPECT_TRUE(protector->ActiveSelf());
    }
    // Content and bar are siblings under the viewport, so scrolling the content does not carry the
    // bar along: the bar's x is the content's x plus 150 units per second played, such as -300 +
    // 4.25 * 150 = 337.5.
    float ContentX() const { return engine::RectTransform::Of(*timelineContent).AnchoredPosition().x; }
    float BarX() const { return engine::RectTransform::Of(*timeBar).AnchoredPosition().x; }
};

TEST_F(MotionControllerTest, PlaysEachSceneForItsPlayTimeOnceOrOverAndOverAgainstGameTime)
{
    struct Case {
        bool repeat;
        // Both runs pass the 6 s total: 7 s shows that nothing follows the end, 13 s stops one
        // second into the third pass.
        double runFor;
        std::vector<std::pair<int, double>> applied; // scene, seconds after play
        bool playingAfter;
    };
    const Case cases[] = {
        {false, 7.0, {{0, 0.0}, {1, 3.0}}, false},
        {true, 13.0, {{0, 0.0}, {1, 3.0}, {0, 6.0}, {1, 9.0}, {0, 12.0}}, true},
    };
    constexpr double kFrameTime = 0.05;
    // The player hands the next scene out in the frame after a scene's time is up: "about"
    // its play time, a few frames late over a few scenes.
    constexpr double kTolerance = 10 * kFrameTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat ? "repeat" : "once");
        // An empty data folder and a rebuilt screen keep the scenes, the toggle and the robot's
        // list of the previous case out of this one.
        Restart(true);
        Record(10);
        Record(20);
        if (c.repeat)
            Click(Centre(repeatToggle->GetGameObject()));
        // A selected card gives PlayMotion something to clear. The count is taken after it, so
        // that only snapshots from playback are compared.
        Select(1);
        const std::size_t before = robot->applied.size();
        const double start = world.GetTime().GameTime();
        motion->PlayMotion();
        EXPECT_EQ(editor->GetSelectedSceneObject(), nullptr);
        ExpectPlaying();
        bool stoppedAtSix = false;
        for (double t = 0; t < c.runFor; t += kFrameTime) {
            Step(1, kFrameTime);
            // Catches just the first frame found stopped. A run that never stops skips this check
            // and fails at ExpectEditing below.
            if (!c.repeat && !stoppedAtSix && !motion->IsPlaying()) {
                stoppedAtSix = true;
                EXPECT_NEAR(world.GetTime().GameTime() - start, 6.0, kTolerance);
            }
        }
        const auto applied = AppliedScenes(before, start);
        // The sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(applied.size(), c.applied.size());
        for (std::size_t i = 0; i < applied.size(); ++i) {
            EXPECT_EQ(applied[i].first, c.applied[i].first) << i;
            EXPECT_NEAR(applied[i].second, c.applied[i].second, kTolerance) << i;
        }
        if (c.playingAfter) {
            ExpectPlaying();
            // Restarted from 0.0 at the last wrap, when the first scene was applied again.
            const double sinceWrap = world.GetTime().GameTime() - robot->applied.back().time;
            // Half a frame is tighter than one step, so a play time that is a whole frame off
            // fails here.
            EXPECT_NEAR(motion->PlayTime(), sinceWrap, kFrameTime / 2);
            EXPECT_EQ(playText->GetText(),
                "Elapsed Time : " + kelo::TimeText::Seconds(motion->PlayTime()) + " / TotalTime : 6.0");
        } else {
            ExpectEditing();
            EXPECT_FALSE(playText->GetGameObject().ActiveSelf());
        }
    }
}

TEST_F(MotionControllerTest, PlayWithNoScenesChangesNothing)
{
    const std::size_t before = robot->applied.size();
    const int savesBefore = saves;
    motion->PlayMotion();
    // Ten frames give a delayed start, robot command or save the time to show up.
    Step(10);
    ExpectEditing();
    EXPECT_EQ(robot->applied.size(), before);
    EXPECT_EQ(saves, savesBefore);
}

TEST_F(MotionControllerTest, TheTimeBarScrollsTheStripLeftByHalfAViewportAndBackAtEachWrap)
{
    // A viewport 600 wide whose rectangle starts at x 0.
    auto& viewport = engine::RectTransform::Of(*timelineContent->Parent());
    // The viewport stretches over the 800 wide strip, so a size delta of -200 leaves 600; its
    // pivot at x 0 puts the rectangle's left edge at 0.
    viewport.SetSizeDelta({-200, 0});
    ASSERT_FLOAT_EQ(viewport.Rect().x, 0);
    ASSERT_FLOAT_EQ(viewport.Rect().width, 600);
    Record(1);
    Record(2);
    CardController(0).SetPlayTime(5.0f);
    CardController(1).SetPlayTime(5.0f);
    Click(Centre(repeatToggle->GetGameObject()));

    motion->PlayMotion();
    // 3.75 s puts the bar at 562.5, still short of the edge at 600, so nothing has scrolled yet.
    Step(15, 0.25);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_FLOAT_EQ(BarX(), 3.75f * 150);
    Step(1, 0.25); // 4.0 s: 600, the viewport's right edge
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_FLOAT_EQ(BarX(), 300);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_FLOAT_EQ(BarX(), -300 + 4.25f * 150);
    // 6.0 s: the bar at -300 + 900 is at the edge again.
    Step(7, 0.25);
    EXPECT_FLOAT_EQ(ContentX(), -600);
    EXPECT_FLOAT_EQ(BarX(), 300);
    // The wrap after the two 5 s scenes brings the strip back to its start; so does a new play.
    float before = motion->PlayTime();
    // A play time that drops marks the wrap. Forty frames bound the loop should no wrap come, and
    // the assertion after it tells the two exits apart.
    for (int frame = 0; frame < 40 && motion->PlayTime() >= before; ++frame) {
        before = motion->PlayTime();
        Step(1, 0.25);
    }
    ASSERT_LT(motion->PlayTime(), 1.0f);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    // Another 4.25 s takes the bar past the edge, so the stop happens on a scrolled strip and the
    // new play has something to reset.
    Step(17, 0.25);
    ASSERT_LT(ContentX(), 0);
    motion->StopMotion();
    ExpectEditing();
    motion->PlayMotion();
    EXPECT_FLOAT_EQ(ContentX(), 0);
    // Playback starts again from the first scene.
    EXPECT_EQ(robot->applied.back().controlInfo, Timeline()->GetSceneInfo(0)->ControlInfo);
}

TEST_F(MotionControllerTest, AScenesPictureIsReadBackFromTheCameraTargetAndHeadlessThereIsNone)
{
    auto& camera = world.CreateObject("Thumbnail Camera", screen).AddComponent<engine::Camera>();
    camera.targetTexture = std::make_shared<engine::RenderTexture>(240, 200);
    motion->sourceCamera = &camera;
    Record(1);
    EXPECT_EQ(Timeline()->GetSceneInfo(0)->Texture(), nullptr);

    testing_support::OneColourRenderer renderer;
    // Held until the test ends; being declared after the renderer, it is destroyed before it.
    const auto installed = world.Systems().render.Install(renderer);
    Record(2);
    const auto picture = Timeline()->GetSceneInfo(1)->Texture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(renderer.captures, 1);
    EXPECT_EQ(picture->Width(), 240);
    EXPECT_EQ(picture->Height(), 200);
    EXPECT_EQ(picture->Format(), engine::TextureFormat::RGB24);
    // The far corner shows that the picture was filled to its last row and column.
    EXPECT_EQ(picture->GetPixel(239, 199), renderer.colour);
    EXPECT_EQ(Card(1).GetComponentInChildren<engine::RawImage>()->texture, picture);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "images" / Timeline()->GetSceneInfo(1)->ImageFilename));

    // Re-recording takes a new picture too.
    renderer.colour = {200, 0, 0, 255};
    Select(1);
    motion->UpdateScene();
    Step();
    EXPECT_EQ(Timeline()->GetSceneInfo(1)->Texture()->GetPixel(0, 0), renderer.colour);
    // The earlier picture is still held here and keeps its colour, so re-recording must give the
    // scene a new texture instead of repainting the old one.
    EXPECT_EQ(picture->GetPixel(0, 0), (engine::Color32 {10, 200, 30, 255}));
}

} // namespace
