/*
 * Turns a loaded motion into lines of text about what will not be used or shown as stored.
 * Problems walks the timelines and their scenes and builds the "timeline, scene" prefix that each
 * message starts with. CheckValues appends its own findings to the shared list, while
 * PictureProblem returns at most one text, which Problems appends. A value is checked by running
 * it through its limit function and comparing the result, so the message can quote the value used
 * instead. The motion itself is only read.
 */
#include "Quarn/Scripts/MotionCheck.h"

#include "DataModel/Motions/SceneLimits.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Core/DegreeMark.h"
#include "Engine/Core/Texture2D.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <charconv>

namespace kelo {
namespace {

using Problem = MotionCheck::Problem;

// The shortest text that reads back as the same float, as the document stores it.
std::string Number(float value)
{
    // The shortest form of a float needs far fewer than 32 characters, so the error code of
    // to_chars is not looked at. It writes no terminating zero, which is why the string is built
    // up to `end`.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// "speed 9 is outside 1 to 5; used as 5 until the scene is edited".
template <typename T> std::string OutOfRange(const std::string& field, T value, T low, T high, T used, const char* unit)
{
    // std::to_string would print the float 9.5 as 9.500000, so floats go through Number and only
    // the integer levels use to_string.
    const auto text = [&](T v) {
        if constexpr (std::is_same_v<T, float>)
            return Number(v) + unit;
        else
            return std::to_string(v) + unit;
    };
    return field + " " + text(value) + " is outside " + text(low) + " to " + text(high) + "; used as " + text(used)
        + " until the scene is edited";
}

void CheckValues(const std::string& where, const SceneInfo& scene, std::vector<Problem>& problems)
{
    const auto add = [&](std::string text) { problems.push_back({Problem::Kind::Value, where + text}); };
    const float playTime = SceneLimits::PlayTime(scene.PlayTime);
    // Compared exactly, with no tolerance: any change made by the limit is reported. A NaN differs
    // from whatever comes back, so it is reported too.
    if (playTime != scene.PlayTime)
        add(OutOfRange(
            "play time", scene.PlayTime, SceneLimits::kMinPlayTime, SceneLimits::kMaxPlayTime, playTime, " s"));
    const auto snapshot = QuarnControlInfo::From(scene.ControlInfo);
    const auto axes = RobotConstants::PhysicsAxes();
    // Stops at the shorter of the two lists. Angles past the last axis get a single line below,
    // and a pose with too few angles gets no message.
    for (std::size_t i = 0; i < snapshot->Pose.size() && i < axes.size(); ++i) {
        const float angle = snapshot->Pose[i];
        if (const float used = axes[i].Clamp(angle); used != angle)
            add(OutOfRange("axis " + std::to_string(i + 1) + " angle", angle, axes[i].MinPosition(),
                axes[i].MaxPosition(), used, engine::kDegreeMark));
    }
    if (snapshot->Pose.size() > axes.size())
        add("the pose holds " + std::to_string(snapshot->Pose.size()) + " angles; the robot has "
            + std::to_string(axes.size()) + " axes and the rest are ignored");
    if (const int used = SceneLimits::Speed(snapshot->Speed); used != snapshot->Speed)
        add(OutOfRange("speed level", snapshot->Speed, RobotConstants::kMinSpeed, RobotConstants::kMaxSpeed, used, ""));
    if (const int used = SceneLimits::Sound(snapshot->Sound); used != snapshot->Sound)
        add(OutOfRange("sound", snapshot->Sound, 0, SceneLimits::kMaxSound, used, ""));
}

// Why the card shows no picture; empty when it shows one.
std::string PictureProblem(const SceneInfo& scene)
{
    const std::string picture = "picture \"" + scene.ImageFilename + "\"";
    switch (scene.GetPictureState()) {
    case PictureState::Present:
        return {};
    case PictureState::Missing:
        return scene.ImageFilename.empty() ? "no picture is named" : picture + " is missing";
    case PictureState::Unreadable:
        return picture + " cannot be read as a PNG picture";
    case PictureState::Rejected:
        // The state does not say which of these rules refused the picture, so the message lists
        // them together.
        return picture + " is not shown: not a plain file name, over " + std::to_string(engine::Texture2D::kMaxLoadSide)
            + " pixels a side or " + std::to_string(engine::Texture2D::kMaxLoadBytes)
            + " bytes, or past the motion's picture budget";
    }
    // Each case above returns, so only a state that none of them names gets here, and it counts as
    // no problem.
    return {};
}

} // namespace

std::vector<Problem> MotionCheck::Problems(const MotionInfo& motion)
{
    std::vector<Problem> problems;
    for (const auto& [index, timeline] : motion.EventTimelines())
        for (int i = 0; i < timeline->SceneCount(); ++i) {
            const auto& scene = *timeline->GetSceneInfo(i);
            // The timeline is printed by its stored index but the scene counts from 1, so i = 0
            // under index 0 reads "timeline 0, scene 1: ".
            const std::string where = "timeline " + std::to_string(index) + ", scene " + std::to_string(i + 1) + ": ";
            CheckValues(where, scene, problems);
            if (const auto picture = PictureProblem(scene); !picture.empty())
                problems.push_back({Problem::Kind::Picture, where + picture});
        }
    return problems;
}

} // namespace kelo
