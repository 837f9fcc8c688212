/*
 * Turns scenes into lines of text and back. Writing clamps each value and omits a picture that
 * cannot be shown; reading clamps nothing and refuses a value outside its limits. Read peels off
 * one line at a time, and Scene consumes that line field by field through a shrinking string_view,
 * so the field order is fixed and no text is copied until a value is parsed. A helper that meets
 * bad input throws Refused, which Read turns into the result's message. The pixel budget is the
 * one state that carries over from scene to scene.
 */
#include "Quarn/Scripts/SceneClipboardForm.h"

#include "DataModel/Motions/SceneLimits.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Core/Base64.h"
#include "Engine/Core/Texture2D.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kelo {
namespace {

// Read catches this type alone, so other exceptions, such as a failed allocation, pass through to
// its caller.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Number(float value)
{
    // to_chars ignores the locale and writes the shortest text that parses back to the same float,
    // so a value on a limit is still on it when read. It adds no terminating zero, hence the end
    // pointer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string Range(float low, float high)
{
    return Number(low) + " to " + Number(high);
}

// The pose as sent: one angle per axis of the robot, each within its range.
std::vector<float> SentPose(const std::vector<float>& stored)
{
    const auto axes = RobotConstants::PhysicsAxes();
    std::vector<float> pose;
    // The axes set the length: with six axes and four stored angles the last two take their
    // defaults, and surplus stored angles are dropped.
    for (std::size_t i = 0; i < axes.size(); ++i)
        pose.push_back(i < stored.size() ? axes[i].Clamp(stored[i]) : axes[i].DefaultPosition());
    return pose;
}

std::string PictureText(const SceneInfo& scene)
{
    const auto& picture = scene.Texture();
    if (!picture)
        return {};
    // Checking decodes a picture its card has not shown: those pixels go back to their file.
    const bool wasDecoded = picture->IsDecoded();
    const bool broken = picture->IsUndecodable();
    if (!wasDecoded)
        picture->ReleasePixels();
    if (broken)
        return {};
    const auto png = picture->EncodeToPNG();
    // The leading space parts the field from the pose. Empty text leaves the field out altogether,
    // which Scene accepts, whereas "picture=" without a value would be refused.
    return png.empty() ? std::string() : " picture=" + engine::Base64::Encode(png);
}

// `key=` at the start of `rest`, consumed with the value up to the next space.
std::string_view Field(std::string_view& rest, std::string_view key)
{
    // The size test must precede the index, since `rest` may end right after the key. Requiring
    // '=' there keeps "time" from matching "timer=3".
    if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != '=')
        throw Refused("expected " + std::string(key) + "=");
    rest.remove_prefix(key.size() + 1);
    // From "speed=2 sound=0" this takes "2" and leaves "sound=0". Just one space is consumed, so a
    // second one makes the next field's key fail to match.
    const auto end = rest.find(' ');
    const std::string_view value = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (value.empty())
        throw Refused(std::string(key) + " has no value");
    return value;
}

template <typename T> T Parse(std::string_view text, std::string_view what)
{
    T value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "3x" parses as 3 and only the end
    // test refuses it. The quoted text is cut to 32 characters to keep the message short.
    if (error != std::errc() || end != text.data() + text.size())
        throw Refused(std::string(what) + " \"" + std::string(text.substr(0, 32)) + "\" is not a number");
    // from_chars accepts "nan" and "inf". A NaN would slip through the callers' range tests, as
    // both of its comparisons are false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            throw Refused(std::string(what) + " is not a finite number");
    return value;
}

float PlayTime(std::string_view text)
{
    const float time = Parse<float>(text, "time");
    if (time < SceneLimits::kMinPlayTime || time > SceneLimits::kMaxPlayTime)
        throw Refused("time " + Number(time) + " s is outside "
            + Range(SceneLimits::kMinPlayTime, SceneLimits::kMaxPlayTime) + " s");
    return time;
}

int Level(std::string_view text, std::string_view what, int low, int high)
{
    const int value = Parse<int>(text, what);
    if (value < low || value > high)
        throw Refused(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to "
            + std::to_string(high));
    return value;
}

std::vector<float> Pose(std::string_view text)
{
    const auto axes = RobotConstants::PhysicsAxes();
    std::vector<float> pose;
    while (true) {
        const auto comma = text.find(',');
        // Must come before axes[pose.size()], which would otherwise run past the end on a surplus
        // angle.
        if (pose.size() == axes.size())
            throw Refused("pose has more than " + std::to_string(axes.size()) + " angles");
        const AxisInfo& axis = axes[pose.size()];
        const std::string what = "axis " + std::to_string(pose.size() + 1);
        const float angle = Parse<float>(text.substr(0, comma), what);
        if (angle < axis.MinPosition() || angle > axis.MaxPosition())
            throw Refused(
                what + " at " + Number(angle) + " is outside " + Range(axis.MinPosition(), axis.MaxPosition()));
        pose.push_back(angle);
        if (comma == std::string_view::npos)
            break;
        // A trailing comma leaves empty text here, which the next round refuses as a surplus angle
        // or as not a number.
        text.remove_prefix(comma + 1);
    }
    // Only too few angles can get this far; the loop has already refused too many.
    if (pose.size() != axes.size())
        throw Refused("pose has " + std::to_string(pose.size()) + " angles, not " + std::to_string(axes.size()));
    return pose;
}

SceneInfo::Picture Picture(std::string_view text, std::int64_t& pixelsLeft)
{
    // Judged from the text's length alone, before the decoded bytes take up memory.
    if (engine::Base64::DecodedSizeAtMost(text.size()) > engine::Texture2D::kMaxLoadBytes)
        throw Refused("the picture is over " + std::to_string(engine::Texture2D::kMaxLoadBytes >> 20) + " MB");
    const auto png = engine::Base64::Decode(text);
    if (!png)
        throw Refused("the picture is not base64");
    auto picture = engine::Texture2D::Deferred(*png);
    if (!picture)
        throw Refused("the picture is not a PNG");
    // Widened before multiplying, because this runs ahead of the side check and the product of two
    // large sides could overflow an int.
    const std::int64_t pixels = std::int64_t {picture->Width()} * picture->Height();
    if (picture->Width() > SceneClipboardForm::kMaxPictureSide
        || picture->Height() > SceneClipboardForm::kMaxPictureSide)
        throw Refused(
            "the picture is larger than " + std::to_string(SceneClipboardForm::kMaxPictureSide) + " pixels a side");
    // A picture of 1024 by 1024 is 1 << 20 pixels, so 64 of the largest use up the whole budget.
    if (pixels > pixelsLeft)
        throw Refused(
            "the pictures together are over " + std::to_string(SceneClipboardForm::kMaxPixels >> 20) + " megapixels");
    pixelsLeft -= pixels;
    // Comes last because this check decodes the pixels; the size limits above have to hold first.
    if (picture->IsUndecodable())
        throw Refused("the picture's image data does not decode");
    return picture;
}

std::shared_ptr<SceneInfo> Scene(std::string_view line, std::int64_t& pixelsLeft)
{
    constexpr std::string_view kStart = "scene ";
    if (!line.starts_with(kStart))
        throw Refused("expected a scene line");
    std::string_view rest = line.substr(kStart.size());
    // Each Field call moves `rest` forward, so these stay separate statements: as arguments of one
    // call their order would be unspecified.
    const float time = PlayTime(Field(rest, "time"));
    const int speed = Level(Field(rest, "speed"), "speed", RobotConstants::kMinSpeed, RobotConstants::kMaxSpeed);
    const int sound = Level(Field(rest, "sound"), "sound", 0, SceneLimits::kMaxSound);
    const auto pose = Pose(Field(rest, "pose"));
    SceneInfo::Picture picture;
    if (!rest.empty())
        picture = Picture(Field(rest, "picture"), pixelsLeft);
    // Reached with text left only after a picture; any other field following the pose already
    // fails as "expected picture=".
    if (!rest.empty())
        throw Refused("unexpected text after the scene");
    return std::make_shared<SceneInfo>(
        std::make_shared<QuarnControlInfo>(pose, speed, sound), time, std::move(picture));
}

// The next line, without its line break (\n or \r\n).
std::string_view NextLine(std::string_view& text)
{
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line break the remainder is the last line and `text` becomes empty, which ends
    // Read's loop. A blank line between scenes is returned as an empty one, and Scene refuses it.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string SceneClipboardForm::Write(const std::vector<std::shared_ptr<SceneInfo>>& scenes)
{
    std::string text(kHeader);
    text += '\n';
    for (const auto& scene : scenes) {
        const auto snapshot = QuarnControlInfo::From(scene->ControlInfo);
        std::string pose;
        for (float angle : SentPose(snapshot->Pose))
            pose += (pose.empty() ? "" : ",") + Number(angle);
        text += "scene time=" + Number(SceneLimits::PlayTime(scene->PlayTime))
            + " speed=" + std::to_string(SceneLimits::Speed(snapshot->Speed)) + " sound="
            + std::to_string(SceneLimits::Sound(snapshot->Sound)) + " pose=" + pose + PictureText(*scene) + '\n';
    }
    return text;
}

SceneClipboardForm::ReadResult SceneClipboardForm::Read(std::string_view text)
{
    std::string_view rest = text;
    // Tested before the size, so that a long text of another kind counts as not being scenes
    // rather than as refused.
    if (NextLine(rest) != kHeader)
        return {};
    ReadResult result {true, {}, {}};
    if (text.size() > kMaxBytes) {
        result.message = "the text is over " + std::to_string(kMaxBytes >> 20) + " MB";
        return result;
    }
    std::int64_t pixelsLeft = kMaxPixels;
    std::vector<std::shared_ptr<SceneInfo>> scenes;
    for (int number = 2; !rest.empty(); ++number) {
        const std::string_view line = NextLine(rest);
        try {
            if (scenes.size() == kMaxScenes)
                throw Refused("more than " + std::to_string(kMaxScenes) + " scenes");
            scenes.push_back(Scene(line, pixelsLeft));
        } catch (const Refused& refused) {
            // The scenes read so far are in a local vector and are dropped here, so one bad line
            // refuses the whole paste.
            result.message = "line " + std::to_string(number) + ": " + refused.what();
            return result;
        }
    }
    if (scenes.empty())
        result.message = "no scene";
    else
        result.scenes = std::move(scenes);
    return result;
}

} // namespace kelo
