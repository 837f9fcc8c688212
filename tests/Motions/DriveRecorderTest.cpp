#include "Motions/DriveRecorder.h"
#include "tests/Motions/RecordingFixture.h"

#include <functional>
#include <string>

namespace kelo {
namespace {

// The recording screen with the recorder on, its pictures from a stand-in renderer. The robot
// of the fixture drives at speed level 3: 8 x 4.65 = 37.2 degrees a second.
class DriveRecorderTest : public testing_support::RecordingFixture {
protected:
    static constexpr float kRate = 37.2f;

    void SetUp() override
    {
        RecordingFixture::SetUp();
        _installed = world.Systems().render.Install(renderer);
        auto& camera = world.CreateObject("Thumbnail Camera", screen).AddComponent<engine::Camera>();
        camera.targetTexture = std::make_shared<engine::RenderTexture>(24, 20);
        motion->sourceCamera = &camera;
        recorder = &world.CreateObject("Drive Recorder", screen).AddComponent<DriveRecorder>();
        recorder->motionController = motion;
        recorder->SetRecording(true);
        Step();
    }

    // One drive input a frame for `frames` frames, each turning `axis` by `offset`; returns the
    // frame clock's time of the last.
    double Drive(int frames, float offset, int axis = 0)
    {
        double last = 0;
        for (int i = 0; i < frames; ++i) {
            last = world.Frames().Now();
            robot->Drive(axis, offset);
            Step();
        }
        return last;
    }
    // Frames of quiet after a drive: `seconds` of the world's clock.
    void Quiet(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    float PlayTime(int scene) const { return Timeline()->GetSceneInfo(scene)->PlayTime; }
    float FirstAxis(int scene) const
    {
        return QuarnControlInfo::From(Timeline()->GetSceneInfo(scene)->ControlInfo)->Pose.at(0);
    }

    testing_support::OneColourRenderer renderer;
    DriveRecorder* recorder = nullptr;

private:
    engine::Connection _installed;
};

TEST_F(DriveRecorderTest, ADriveThenAQuietMomentAddsTheScenePlayingForTheDriveOrTheMoveWhicheverIsLonger)
{
    struct Case {
        const char* what;
        bool sceneBefore; // a scene at the robot's start pose is recorded first
        int frames;
        float offset;
        float playTime;
    };
    const Case cases[] = {
        // 119 frames between the first input and the last; the 12 degrees need 0.32 s.
        {"a slow drive", true, 120, 0.1f, 119 / 60.0f},
        // 74.4 degrees need 2 s, four times the drive.
        {"a quick, long turn", true, 6, 12.4f, 2.0f},
        {"a nudge", true, 1, 1, 1.0f},
        // 12 s of driving, the most a scene plays.
        {"a long drive", true, 720, 0.02f, 10.0f},
        // Nothing to move from: the drive's own time, at least a second.
        {"a quick turn as the first scene", false, 6, 12.4f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->Clear();
        robot->pose = {60, 90, 90, 90, 90, 30};
        if (c.sceneBefore)
            motion->AddScene();
        Step();
        const int before = Timeline()->SceneCount();
        const int captures = renderer.captures;

        const double quietEnds = Drive(c.frames, c.offset) + DriveRecorder::kQuietSeconds;
        while (world.Frames().Now() + kFrame < quietEnds)
            Step();
        EXPECT_EQ(Timeline()->SceneCount(), before) << "added before the quiet time was over";
        // A resting loop sleeps until it is woken: the end of the quiet time wakes it.
        ASSERT_TRUE(world.Frames().NextRequestedTime().has_value());
        EXPECT_NEAR(*world.Frames().NextRequestedTime(), quietEnds, 1e-9);
        Step();
        ASSERT_EQ(Timeline()->SceneCount(), before + 1);
        EXPECT_NEAR(PlayTime(before), c.playTime, 0.02f);
        EXPECT_NEAR(FirstAxis(before), 60 + c.frames * c.offset, 0.01f);
        EXPECT_EQ(renderer.captures, captures + 1) << "the scene has a picture of the view";
        ASSERT_NE(Timeline()->GetSceneInfo(before)->Texture(), nullptr);

        // Nothing more while the robot rests; one undo takes the scene away.
        Quiet(2);
        EXPECT_EQ(Timeline()->SceneCount(), before + 1);
        ASSERT_TRUE(editor->Undo());
        EXPECT_EQ(Timeline()->SceneCount(), before);
    }
}

TEST_F(DriveRecorderTest, PausesShorterThanTheQuietTimeKeepADriveWhole)
{
    Drive(30, 0.5f);
    Quiet(0.2);
    Drive(30, 0.5f);
    Quiet(0.5);
    ASSERT_EQ(Timeline()->SceneCount(), 1);
    EXPECT_FLOAT_EQ(FirstAxis(0), 120);
    // From the first input to the last: 29 frames, 0.2 s, 29 frames.
    EXPECT_NEAR(PlayTime(0), (58 + 12) / 60.0f, 0.02f);

    Drive(10, -1);
    Quiet(0.5);
    ASSERT_EQ(Timeline()->SceneCount(), 2);
    EXPECT_FLOAT_EQ(FirstAxis(1), 110);
}

// Selecting, playing and undoing move the robot without its hand-driven event: the robot
// controllers' tests hold that.
TEST_F(DriveRecorderTest, ADriveWhileOffOrDuringAPlayAddsNothing)
{
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a drive while off",
            [&] {
                recorder->SetRecording(false);
                Drive(20, 1);
            }},
        {"switched off before the quiet time is over",
            [&] {
                Drive(20, 1);
                recorder->SetRecording(false);
            }},
        {"a drive during a play",
            [&] {
                motion->PlayMotion();
                Drive(20, 1);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->Clear();
        recorder->SetRecording(true);
        robot->pose = {60, 90, 90, 90, 90, 30};
        motion->AddScene();
        robot->pose = {120, 90, 90, 90, 90, 30};
        motion->AddScene();
        Step();
        c.act();
        Quiet(1);
        motion->StopMotion();
        Quiet(1);
        EXPECT_EQ(Timeline()->SceneCount(), 2);
    }
}

} // namespace
} // namespace kelo
