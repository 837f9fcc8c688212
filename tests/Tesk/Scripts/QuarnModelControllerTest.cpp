#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Tesk/Scripts/QuarnSoundEffector.h"
#include "tests/Support/DiskAudio.h"
#include "tests/Support/TempDir.h"
#include "tests/Tesk/Scripts/PhysicsRobotRig.h"

#include <array>
#include <vector>

namespace kelo {
namespace {

class QuarnModelControllerTest : public testing::PhysicsRobotRig {
protected:
    // The order is that of the model's axes, 0 to 3, so an index here matches the same index in a
    // pose.
    std::vector<IJointController*> Joints() const { return {shoulder, elbow, wrist, gripper}; }

    // All four joints at 90 degrees, at rest.
    void Home()
    {
        // One step lets the components start before they are commanded; the top speed level then
        // keeps the homing short.
        Steps(1);
        model->SetSpeed(5);
        const std::array<float, 4> home {90, 90, 90, 90};
        model->SetPose(home);
        ASSERT_TRUE(SettleModel());
        // The walk ends within a step of the goal; the drives take the rest.
        Steps(100);
    }
};

// Speeds are proportional to distance so that the joints arrive together, and a joint already at
// its goal gets speed 0. The sign gives the direction, negative toward smaller angles.
TEST_F(QuarnModelControllerTest, JointsGetSynchronisedSpeedsFromTheLongestMove)
{
    Home();
    model->SetSpeed(2);
    const std::array<float, 4> pose {90, 30, 90, 60};
    model->SetPose(pose);
    Steps(1);
    // Longest move 60 degrees at level 2: 4 x 4.65 = 18.6 degrees a second; half the distance,
    // half the speed; the gripper's speed reaches its fingers times 5/6.
    EXPECT_NEAR(DriveVelocity(*shoulder), 0, 1e-6f);
    EXPECT_NEAR(DriveVelocity(*elbow), -18.6f, 0.05f);
    EXPECT_NEAR(DriveVelocity(*wrist), 0, 1e-6f);
    // The gripper covers 30 of the longest 60 degrees, so 9.3 a second, and its finger turns at
    // 5/6 of that, 7.75.
    EXPECT_NEAR(DriveVelocity(*gripper), -9.3f * GripperController::ANGLE_RATIO, 0.05f);
    EXPECT_TRUE(model->InMotion());
}

TEST_F(QuarnModelControllerTest, OnlyTheDistanceTheFingersCanTravelCountsTowardTheLongestMove)
{
    // The fingers stop at the cap and on a held payload, so a gripper told to go further must
    // not slow the other joints down. Level 3: 37.2 degrees a second for the longest move.
    struct Case {
        const char* name;
        float gripperFrom;
        float gripperGoal;
        bool holding;
        float shoulderGoal; // from 90
        float shoulderSpeed;
        float gripperSpeed; // gripper degrees a second; 0 once it cannot go on
    };
    const Case cases[] = {
        {"standing at the cap, told past it", 90, 110, false, 100, 37.2f, 0},
        {"closing toward a goal past the cap", 40, 100, false, 100, 7.44f, 44.64f},
        {"holding and closing", 40, 60, true, 95, 37.2f, 0},
        {"holding and opening", 40, 20, true, 85, -9.3f, -37.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home();
        gripper->Place(c.gripperFrom);
        LuggageObject& payload = Payload("Payload", {0.3f, 0.1f, -0.2f});
        Steps(1);
        if (c.holding) {
            payload.OnTriggerEnter(*fingerA);
            payload.OnTriggerEnter(*fingerB);
            ASSERT_TRUE(gripper->Grapped());
        }
        model->SetSpeed(3);
        const std::array<float, 4> pose {c.shoulderGoal, 90, 90, c.gripperGoal};
        model->SetPose(pose);
        Steps(1);
        EXPECT_NEAR(DriveVelocity(*shoulder), c.shoulderSpeed, 0.05f);
        EXPECT_NEAR(DriveVelocity(*gripper), c.gripperSpeed * GripperController::ANGLE_RATIO, 0.05f);
        gripper->Rotate(-1); // lets go of a held payload
        world.Destroy(payload.GetGameObject());
        Steps(1);
    }
}

// Levels below 1 act as 1 and levels above 5 act as 5. A joint moving alone is itself the longest
// move, so it shows the level's full rate.
TEST_F(QuarnModelControllerTest, TheLongestMoveRunsAtTheSpeedLevelsRateAndLevelsAreClamped)
{
    struct Case {
        int level;
        float degreesPerSecond;
    };
    const Case cases[] = {
        {1, 9.3f}, {2, 18.6f}, {3, 37.2f}, {4, 69.75f}, {5, 232.5f}, {0, 9.3f}, {-3, 9.3f}, {6, 232.5f}, {99, 232.5f}};
    Home();
    float goal = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        model->SetSpeed(c.level);
        model->SetAxisPosition(1, goal);
        Steps(1);
        EXPECT_NEAR(std::abs(DriveVelocity(*elbow)), c.degreesPerSecond, c.degreesPerSecond * 1e-3f);
        ASSERT_TRUE(SettleModel());
        // Switching between 60 and 120 gives the next case a real move to make; the direction
        // flips too, hence the absolute value above.
        goal = goal == 60 ? 120 : 60;
    }
}

TEST_F(QuarnModelControllerTest, AMoveEndsExactlyOnItsGoal)
{
    Home();
    model->SetSpeed(3);
    model->SetAxisPosition(0, 45.5f);
    ASSERT_TRUE(SettleModel());
    // The drive's target must land on the goal exactly, while the simulated angle may trail and is
    // compared with a tolerance after more steps.
    EXPECT_EQ(shoulder->GetComponent<engine::ArticulationBody>()->Drive().target, 45.5f);
    EXPECT_EQ(DriveVelocity(*shoulder), 0);
    Steps(50);
    EXPECT_NEAR(shoulder->CurrentPosition(), 45.5f, 0.05f);
}

TEST_F(QuarnModelControllerTest, CommandsBeyondTheModelsJointsAreIgnored)
{
    Home();
    // Reads goals rather than angles, so the checks after SetPose need no steps in between.
    const auto goals = [&] {
        std::vector<float> targets;
        for (const IJointController* joint : Joints())
            targets.push_back(joint->TargetPosition());
        return targets;
    };
    // The controller has six axes and this model four joints, so an index past the end is dropped
    // here and not treated as an error.
    model->SetAxisPosition(4, 120);
    model->SetAxisPosition(-1, 120);
    Steps(1);
    EXPECT_EQ(goals(), (std::vector<float> {90, 90, 90, 90}));
    EXPECT_FALSE(model->InMotion());

    const std::array<float, 6> six {10, 20, 30, 40, 50, 60};
    model->SetPose(six);
    EXPECT_EQ(goals(), (std::vector<float> {10, 20, 30, 40}));
    // A shorter pose leaves the later joints' goals alone.
    const std::array<float, 2> two {70, 80};
    model->SetPose(two);
    EXPECT_EQ(goals(), (std::vector<float> {70, 80, 30, 40}));
}

TEST_F(QuarnModelControllerTest, GoalsOutsideTheDriveLimitsBecomeTheNearestLimit)
{
    Home();
    struct Case {
        float goal;
        float expected;
    };
    const Case cases[] = {{200, 180}, {-20, 0}, {180, 180}, {45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        const float current = wrist->CurrentPosition();
        // The return value is the signed way left to the clamped goal. From about 90, a request
        // for 200 returns about 90, not 110. No step runs in between, so the angle read above
        // still holds.
        EXPECT_EQ(wrist->SetTargetPosition(c.goal), c.expected - current);
        EXPECT_EQ(wrist->TargetPosition(), c.expected);
    }
    // The gripper's limits are its first finger's, taken as gripper degrees.
    EXPECT_EQ(gripper->SetTargetPosition(150) + gripper->CurrentPosition(), 110);
    EXPECT_EQ(gripper->TargetPosition(), 110);
}

TEST_F(QuarnModelControllerTest, AStepBelowAThousandthOfADegreePutsTheJointOnItsGoal)
{
    Home();
    const float current = elbow->CurrentPosition();
    // The goal is 0.0005 degrees away and one step covers 0.0004, so plain stepping would fall
    // short; it is the threshold that puts the joint on its goal.
    elbow->SetTargetPosition(current + 0.0005f);
    elbow->Rotate(0.04f); // 0.0004 degrees per step
    Steps(1);
    EXPECT_FALSE(elbow->InMotion());
    EXPECT_EQ(elbow->GetComponent<engine::ArticulationBody>()->Drive().target, current + 0.0005f);
    EXPECT_EQ(DriveVelocity(*elbow), 0);
}

TEST_F(QuarnModelControllerTest, PlacedJointsStandAtOnceWithinTheLimitsAndNothingMoves)
{
    Steps(1);
    // Goals clamped to the limits; the gripper's fingers stop at the cap whatever the goal.
    const std::array<float, 4> pose {45, -10, 200, 100};
    const std::array<float, 4> goals {45, 0, 180, 100};
    const std::array<float, 4> angles {45, 0, 180, GripperController::kFingerCap};
    for (std::size_t i = 0; i < 4; ++i)
        Joints()[i]->Place(pose[i]);
    const auto check = [&](const char* when) {
        EXPECT_FALSE(model->InMotion()) << when;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Joints()[i]->TargetPosition(), goals[i]) << when << " " << i;
            EXPECT_NEAR(Joints()[i]->CurrentPosition(), angles[i], 0.05f) << when << " " << i;
        }
        const auto* second = gripper->connectedGripper.Get();
        EXPECT_NEAR(second->JointPosition() * engine::kRadToDeg,
            GripperController::kFingerCap * GripperController::ANGLE_RATIO, 0.05f)
            << when;
    };
    check("at once");
    Steps(100);
    check("a second later");
}

// The snapshot holds measured angles, not goals. They can be compared exactly because no step runs
// between taking the snapshot and reading the joints.
TEST_F(QuarnModelControllerTest, ControlInfoReportsTheActualAnglesSpeedAndSound)
{
    Home();
    model->SetSpeed(4);
    const auto info = std::dynamic_pointer_cast<QuarnControlInfo>(model->ControlInfo());
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Pose.size(), 4u);
    const auto joints = Joints();
    for (std::size_t i = 0; i < joints.size(); ++i)
        EXPECT_EQ(info->Pose[i], joints[i]->CurrentPosition());
    EXPECT_NEAR(info->Pose[0], 90, 0.5f);
    EXPECT_EQ(info->Speed, 4);
    EXPECT_EQ(info->Sound, 0);
}

// The model numbers just the joints it has. With shoulder and wrist set, axis 1 is the wrist and
// axis 2 does not exist.
TEST_F(QuarnModelControllerTest, MissingJointsShiftTheLaterOnesDownAndNoJointsMeansNoControlInfo)
{
    auto& partial = world.CreateObject("Partial model").AddComponent<QuarnModelController>();
    partial.teskShoulder = shoulder;
    partial.teskWrist = wrist;
    auto& empty = world.CreateObject("Empty model").AddComponent<QuarnModelController>();
    Steps(1);
    partial.SetAxisPosition(1, 33); // the wrist, since the elbow is missing
    EXPECT_EQ(wrist->TargetPosition(), 33);
    EXPECT_EQ(elbow->TargetPosition(), 0);
    partial.SetAxisPosition(2, 44); // no third joint
    EXPECT_EQ(wrist->TargetPosition(), 33);

    const std::array<float, 4> pose {1, 2, 3, 4};
    empty.SetPose(pose);
    empty.SetAxisPosition(0, 5);
    // A model without joints returns null instead of an empty pose, so callers have to check for
    // it.
    EXPECT_EQ(empty.ControlInfo(), nullptr);
    EXPECT_FALSE(empty.InMotion());
}

TEST_F(QuarnModelControllerTest, SoundPlaysFromTheFrameTheModelStartsMovingToTheFirstFrameItRests)
{
    // Declared before the audio system, so the driver is destroyed after it.
    const testing_support::AudioDriver driver("dummy"); // a device that plays to nowhere
    engine::AudioSystem audio(world);
    ASSERT_TRUE(audio.HasDevice());
    auto& speaker = world.CreateObject("Speaker");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum()));
    source.SetLoop(true);
    speaker.AddComponent<QuarnSoundEffector>().quarnModelController = model;
    Home();
    Steps(1);
    ASSERT_FALSE(source.IsPlaying());

    model->SetSpeed(4);
    model->SetAxisPosition(0, 120);
    Steps(1);
    EXPECT_TRUE(source.IsPlaying());
    int frames = 0;
    // The move of 30 degrees at 69.75 a second takes about 43 steps; the cap of 500 ends the loop
    // if the model never rests.
    while (model->InMotion() && frames < 500) {
        EXPECT_TRUE(source.IsPlaying());
        Steps(1);
        ++frames;
    }
    EXPECT_FALSE(model->InMotion());
    // No step runs after the loop, so the sound must have stopped in the same frame in which
    // motion ended.
    EXPECT_FALSE(source.IsPlaying()) << "still humming in the first frame at rest";
}

TEST_F(QuarnModelControllerTest, TheMixHoldsTheMotorHumWhileTheArmMovesAndSilenceOnceItStops)
{
    // Declared first so that the folder outlives the driver and the audio system writing into it.
    testing_support::TempDir folder;
    const auto file = folder / "mix.raw";
    const testing_support::AudioDriver driver("disk", file);
    // Held by pointer so that the test can shut the audio down before it reads the recording.
    auto audio = std::make_unique<engine::AudioSystem>(world);
    ASSERT_TRUE(audio->HasDevice());
    // Homed before the hum is wired up: the homing move would hum too, and whether that burst
    // reached the recording as a run of its own would depend on when the driver's thread ran.
    Home();
    auto& speaker = world.CreateObject("Speaker");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum()));
    source.SetLoop(true);
    speaker.AddComponent<QuarnSoundEffector>().quarnModelController = model;

    // Frames in step with the recording, so the simulation and the mix keep the same time
    // however far the driver's thread falls behind the wall clock on a busy machine.
    const auto recorded = [&] { return testing_support::RecordedSeconds(file); };
    // Waits for a sixtieth of a second of new recording, then advances one frame. False means the
    // recording stopped growing.
    const auto recordedFrame = [&] {
        const bool grew = testing_support::RecordFor(file, 1.0 / 60);
        Step();
        return grew;
    };
    model->SetSpeed(4);
    model->SetAxisPosition(0, 10); // 80 degrees at 69.75 a second: over a second of humming
    ASSERT_TRUE(recordedFrame()) << "the recording stalled";
    const double started = recorded();
    while (model->InMotion() && recorded() < started + 5)
        ASSERT_TRUE(recordedFrame()) << "the recording stalled";
    const double stopped = recorded();
    ASSERT_FALSE(source.IsPlaying());
    // Thirty more frames record about half a second after the stop, which gives the silence check
    // something to examine.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(recordedFrame()) << "the recording stalled";
    // Ends the recording before its levels are read.
    audio.reset();

    const auto levels = testing_support::RecordedLevels(file);
    // One unbroken stretch of hum over the move, then silence to the end.
    const auto runs = testing_support::LoudRuns(levels, 0.02);
    ASSERT_EQ(runs.size(), 1u) << "the hum broke off or never played";
    const double moved = stopped - started;
    // Levels come in blocks of 10 ms, so a run of 110 blocks lasts 1.1 seconds.
    const double hummed = static_cast<double>(runs[0].second - runs[0].first) / 100;
    EXPECT_GT(moved, 0.9);
    // The bounds are loose because recording and simulation line up only roughly: the hum must
    // fill over half the move and may outlast it by less than 0.2 seconds.
    EXPECT_GT(hummed, 0.5 * moved);
    EXPECT_LT(hummed, moved + 0.2);
    ASSERT_GE(levels.size(), runs[0].second + 5) << "no recording after the stop";
    // Skips two blocks, 20 ms, for a tail too quiet to count as loud; after that the level must be
    // exactly zero.
    for (std::size_t b = runs[0].second + 2; b < levels.size(); ++b)
        ASSERT_EQ(levels[b], 0.0) << "still humming " << (b - runs[0].second) * 10 << " ms after the arm stopped";
}

} // namespace
} // namespace kelo
