/*
 * Plays small packaged motions through the intro motion script and checks which scenes reach the
 * robot, and when. Two generated motions are registered as packaged resources, and a recording
 * controller takes the robot's place. Play builds the object and steps the world in 0.1 s frames,
 * after which a test reads the recorded list. The last test needs no world: it reads the motion
 * that the script itself names and checks its length, speeds and axis ranges.
 */
#include "Scenes/IntroScene/Scripts/IntroRobotMotion.h"

#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/PackagedResources.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "Scripts/AbstractRobotController.h"
#include "tests/Support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelo {
namespace {

// Three scenes of 2 s each whose first axis tells them apart, with and without repeat.
std::string ThreeScenes(bool repeat)
{
    std::string scenes;
    // Scene i has i * 10 as its first axis, giving 10, 20 and 30, while the other five axes stay
    // at 90. The comma goes before each scene but the first, which keeps the JSON valid.
    for (int i = 1; i <= 3; ++i)
        scenes += std::string(i > 1 ? "," : "") + R"({"PlayTime":2.0,"ControlInfo":{"Pose":[)" + std::to_string(i * 10)
            + R"(,90,90,90,90,90],"Speed":3,"Sound":0},"ImageFilename":""})";
    return R"({"_name":"t","_robotType":0,"_eventTimelineList":[{"_eventType":0,"_sceneList":[)" + scenes
        + R"(],"_repeat":)" + (repeat ? "true" : "false") + "}]}";
}
// Both strings must stay above the registrar: globals in one file are initialised from top to
// bottom, and the registrar is given these as its contents.
const std::string kRepeating = ThreeScenes(true);
const std::string kOnce = ThreeScenes(false);
const engine::PackagedResources::Registrar kResources {
    {"Tests/three_scenes_repeat", kRepeating}, {"Tests/three_scenes_once", kOnce}};

// Writes down, with the game time, the first axis of every snapshot it is given.
class RecordingRobot : public AbstractRobotController {
public:
    void SetControlInfo(std::shared_ptr<IControlInfo> controlInfo) override
    {
        // An empty pose makes at(0) throw instead of reading past the end.
        applied.push_back({GetTime().GameTime(), QuarnControlInfo::From(controlInfo)->Pose.at(0)});
    }

    struct Applied {
        double time;
        float firstAxis;
    };
    std::vector<Applied> applied;
};

class IntroRobotMotionTest : public testing_support::EngineFixture {
protected:
    void Play(const char* resource, double seconds)
    {
        auto& object = world.CreateObject("Robot");
        robot = &object.AddComponent<RecordingRobot>();
        auto& intro = object.AddComponent<IntroRobotMotion>();
        // Both settings are filled in before the first step, because the script looks up its
        // motion when it starts.
        intro.robotPoseController = *robot;
        intro.motionResource = resource;
        // The cast drops any fraction of a frame, so pass multiples of 0.1 s; 13.5 s gives 135
        // frames.
        Step(static_cast<int>(seconds / 0.1), 0.1);
    }

    RecordingRobot* robot = nullptr;
};

TEST_F(IntroRobotMotionTest, AppliesTheNextScenesAndTheFirstOnlyAtTheWrap)
{
    // Six changes about 2.15 s apart end near 12.9 s and a seventh would come near 15 s, so 13.5 s
    // holds exactly two rounds.
    Play("Tests/three_scenes_repeat", 13.5);
    const float order[] = {20, 30, 10, 20, 30, 10};
    ASSERT_EQ(robot->applied.size(), std::size(order));
    double previous = 0;
    for (std::size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(robot->applied[i].firstAxis, order[i]) << i;
        // Each scene is held its 2 s plus a frame or two.
        EXPECT_NEAR(robot->applied[i].time - previous, 2.15, 0.11) << i;
        previous = robot->applied[i].time;
    }
}

TEST_F(IntroRobotMotionTest, AMotionThatDoesNotRepeatStaysOnItsLastScene)
{
    // Long enough for five changes at about 2.15 s each, so a motion that wrapped would show more
    // than the two expected.
    Play("Tests/three_scenes_once", 12.5);
    ASSERT_EQ(robot->applied.size(), 2u);
    EXPECT_EQ(robot->applied[0].firstAxis, 20);
    EXPECT_EQ(robot->applied[1].firstAxis, 30);
}

TEST_F(IntroRobotMotionTest, AMissingMotionIsReportedAndPlaysNothing)
{
    const std::string line = "Start of \"Robot\" failed: the packaged motion \"Tests/no_such_motion\" is missing";
    log.ExpectError(line);
    Play("Tests/no_such_motion", 1);
    EXPECT_TRUE(robot->applied.empty());
    EXPECT_TRUE(log.Contains(line));
}

TEST(PackagedIntroMotionTest, RepeatsAShortOpeningAndMovesEveryAxis)
{
    const auto text = engine::PackagedResources::Load(IntroRobotMotion::kIntroMotion);
    ASSERT_TRUE(text);
    const auto read = QuarnMotionDocument::Read(*text);
    ASSERT_TRUE(read.motion) << read.message;
    const auto motion = read.motion->ConvertToMotionInfo({});
    const auto timeline = motion->FindTimeline(0);
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->Repeat());
    ASSERT_GE(timeline->SceneCount(), 6);
    ASSERT_LE(timeline->SceneCount(), 10);
    // The first scene is applied only at the wrap: keep it short so the robot moves at once.
    EXPECT_LE(timeline->GetSceneInfo(0)->PlayTime, 1.5f);
    // The starting bounds lie far outside the allowed angles, so the first scene replaces both.
    std::vector<float> low(6, 1000), high(6, -1000);
    for (int i = 0; i < timeline->SceneCount(); ++i) {
        const auto snapshot = QuarnControlInfo::From(timeline->GetSceneInfo(i)->ControlInfo);
        // Stops the test here on a short pose, as the loop below indexes six axes.
        ASSERT_EQ(snapshot->Pose.size(), 6u);
        EXPECT_GE(snapshot->Speed, 1);
        EXPECT_LE(snapshot->Speed, 5);
        for (int axis = 0; axis < 6; ++axis) {
            low[axis] = std::min(low[axis], snapshot->Pose[axis]);
            high[axis] = std::max(high[axis], snapshot->Pose[axis]);
        }
    }
    // Inside the kinematic robot's table (gripper 0..90), and every axis shows off a real move.
    const float limits[] = {180, 180, 180, 90, 180, 180};
    // An axis held at 90 throughout would be within its limits but have a spread of 0, and so fail
    // the last check.
    for (int axis = 0; axis < 6; ++axis) {
        EXPECT_GE(low[axis], 0) << axis;
        EXPECT_LE(high[axis], limits[axis]) << axis;
        EXPECT_GE(high[axis] - low[axis], 40) << axis;
    }
}

} // namespace
} // namespace kelo
