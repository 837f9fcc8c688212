/*
 * Opens a stored motion whose values lie outside their limits and checks that they are clamped for
 * display and playback, logged once each, and still kept raw in the file. The fixture writes the
 * document to disk and reopens the screen, so the values arrive through the ordinary load. One
 * test reads cards, log and robot; the other edits one scene and looks at what was saved for both.
 */
#include "tests/Motions/RecordingFixture.h"
#include "tests/Support/LogGuard.h"

#include "Motions/TimeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::RecordingFixture;

// A motion written by another tool: play times of -3 s and 42 s, a 900° shoulder, speed 9 and
// sound 7 in the first scene.
class StoredValuesOutsideTheLimits : public RecordingFixture {
protected:
    // The base screen must exist first, because Restart destroys it. Passing false keeps the save
    // folder, which would otherwise be removed along with the file just written.
    void SetUp() override
    {
        RecordingFixture::SetUp();
        const auto scene = [](float playTime, float shoulder, int speed, int sound) {
            return nlohmann::json {{"PlayTime", playTime},
                {"ControlInfo", {{"Pose", {shoulder, 90, 90, 90, 90, 90}}, {"Speed", speed}, {"Sound", sound}}},
                {"ImageFilename", "none.png"}};
        };
        // The extra pair of braces makes the timeline list an array of one object; without it the
        // JSON library would build a plain object.
        const nlohmann::json document = {{"_name", "Odd"}, {"_robotType", 1},
            {"_eventTimelineList",
                {{{"_eventType", 0}, {"_sceneList", {scene(-3, 900, 9, 7), scene(42, 90, 3, 0)}},
                    {"_repeat", false}}}}};
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(engine::AtomicFile::WriteAtomically(Folder() / "my_motion.quarn", document.dump()));
        Restart(false);
    }

    int LinesStartingWith(const std::string& prefix) const
    {
        const auto lines = log.Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(prefix); }));
    }

    // A member, so that it exists before SetUp, where the document is loaded and the lines are
    // logged.
    testing_support::LogGuard log;
};

TEST_F(StoredValuesOutsideTheLimits, AreShownAndPlayedClampedAndToldOnce)
{
    ASSERT_EQ(Cards().size(), 2u);
    // Play times clamp to 1 s and 10 s, so at 150 units a second the cards are 150 and 1500 wide.
    const float widths[] = {1 * cardMagnitude, 10 * cardMagnitude};
    const char* durations[] = {"1.0", "10.0"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(engine::RectTransform::Of(Card(i)).Width(), widths[i], 0.05f) << i;
        EXPECT_EQ(CardController(i).durationText->GetText(), durations[i]) << i;
    }
    EXPECT_EQ(totalText->GetText(), "Total Time : 11.0");

    const std::string prefix = "motion \"Odd\": timeline 0, scene ";
    const std::vector<std::string> told {
        prefix + "1: play time -3 s is outside 1 s to 10 s; used as 1 s until the scene is edited",
        prefix
            + "1: axis 1 angle 900\u02DA is outside 0\u02DA to 170\u02DA; used as 170\u02DA until the scene is edited",
        prefix + "1: speed level 9 is outside 1 to 5; used as 5 until the scene is edited",
        prefix + "1: sound 7 is outside 0 to 3; used as 3 until the scene is edited",
        prefix + "2: play time 42 s is outside 1 s to 10 s; used as 10 s until the scene is edited",
    };
    for (const auto& line : told)
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(LinesStartingWith("motion \"Odd\": "), 5) << "told once each";

    // The first scene is held for a second, not passed over in the first frame.
    const std::size_t before = robot->applied.size();
    // The limit of 5 s of game time ends the loop if the second scene is never applied; the
    // assertion then fails instead of the test hanging.
    const double start = world.GetTime().GameTime();
    motion->PlayMotion();
    while (robot->applied.size() < before + 2 && world.GetTime().GameTime() - start < 5)
        Step(1, 0.05);
    ASSERT_EQ(robot->applied.size(), before + 2);
    EXPECT_NEAR(robot->applied.back().time - start, 1.0, 0.15);
    EXPECT_EQ(LinesStartingWith("motion \"Odd\": "), 5) << "playing tells nothing more";
}

TEST_F(StoredValuesOutsideTheLimits, StayAsStoredUntilTheirSceneIsEdited)
{
    // As a drag of the card's play-time handle ends.
    CardController(1).SetPlayTime(4.0f);
    CardController(1).SceneUpdate();
    Step();
    // Saving writes the whole list, so the untouched first scene shows whether a clamped value
    // leaked into the stored data.
    const auto scenes = Document()["_eventTimelineList"][0]["_sceneList"];
    EXPECT_FLOAT_EQ(scenes[1]["PlayTime"].get<float>(), 4.0f);
    EXPECT_FLOAT_EQ(scenes[0]["PlayTime"].get<float>(), -3.0f);
    EXPECT_FLOAT_EQ(scenes[0]["ControlInfo"]["Pose"][0].get<float>(), 900.0f);
    EXPECT_EQ(scenes[0]["ControlInfo"]["Speed"], 9);
    EXPECT_EQ(scenes[0]["ControlInfo"]["Sound"], 7);
}

} // namespace
