#include "Quarn/Scripts/QuarnMotionDocument.h"

#include "DataModel/Motions/EventTimelineT-inl.h"
#include "DataModel/Motions/MotionInfoT-inl.h"
#include "DataModel/Motions/SceneInfoT-inl.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace kelo {

// The stored forms with the robot's snapshot type, made here rather than in the data model,
// which knows no snapshot type but its interface.
template class SceneInfoT<QuarnControlInfo>;
template class EventTimelineT<QuarnControlInfo>;
template class MotionInfoT<QuarnControlInfo>;

namespace {

// Written with single-precision numbers, as the stored fields are, in their shortest exact form
// and with the keys in order. Read in double precision, so that a number outside float's range
// is refused only where a field uses it, and into a sorted map, whose insertion stays cheap
// however many keys an object has (the ordered map searches its keys one by one on every
// insertion). The object template's parameters are spelt as basic_json's own, as clang 14 needs
// to match them.
template <template <typename Key, typename Value, typename... Rest> class Object, typename Float>
using JsonOf = nlohmann::basic_json<Object, std::vector, std::string, bool, std::int64_t, std::uint64_t, Float>;
using Json = JsonOf<nlohmann::ordered_map, float>;
using ReadJson = JsonOf<std::map, double>;

// A value of the wrong kind, with where it is ("/_eventTimelineList/0/_repeat").
struct WrongValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// JSON has no NaN or infinity: the writer would put null there and the document would no
// longer read back, so such a motion is refused before anything is written.
float Finite(float value, const char* what)
{
    if (!std::isfinite(value))
        throw engine::RangeError(std::string(what) + " is not a finite number");
    return value;
}

Json WriteSnapshot(const QuarnControlInfo& snapshot)
{
    Json pose = Json::array();
    for (float angle : snapshot.Pose)
        pose.push_back(Finite(angle, "a pose angle"));
    Json json = Json::object();
    json["Pose"] = std::move(pose);
    json["Speed"] = snapshot.Speed;
    json["Sound"] = snapshot.Sound;
    return json;
}

Json WriteScene(const SceneInfoT<QuarnControlInfo>& scene)
{
    Json json = Json::object();
    json["PlayTime"] = Finite(scene.PlayTime, "a play time");
    json["ControlInfo"] = WriteSnapshot(*scene.ControlInfo);
    json["ImageFilename"] = scene.ImageFilename;
    return json;
}

Json WriteTimeline(const EventTimelineT<QuarnControlInfo>& timeline)
{
    Json scenes = Json::array();
    for (const auto& scene : timeline.SceneList())
        scenes.push_back(WriteScene(*scene));
    Json json = Json::object();
    json["_eventType"] = timeline.EventInfoIndex();
    json["_sceneList"] = std::move(scenes);
    json["_repeat"] = timeline.Repeat();
    return json;
}

const ReadJson& Member(const ReadJson& object, const char* key, const std::string& where)
{
    const std::string place = where.empty() ? std::string("document") : where;
    if (!object.is_object())
        throw WrongValue(place + ": expected an object, got " + std::string(object.type_name()));
    const auto found = object.find(key);
    if (found == object.end())
        throw WrongValue(place + ": missing \"" + key + "\"");
    return *found;
}

int ReadInt(const ReadJson& value, const std::string& where)
{
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high))
        return static_cast<int>(value.get<std::uint64_t>());
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= low
        && value.get<std::int64_t>() <= high)
        return static_cast<int>(value.get<std::int64_t>());
    throw WrongValue(where + ": expected an integer in the range of int, got " + value.dump());
}

// Whether the number rounds to a finite float: float's largest value as written (3.4028235e38)
// is a little above it, and reads back as it.
bool IsFloat(const ReadJson& value)
{
    constexpr double kRoundsToInfinity = 0x1.ffffffp127; // float's largest plus half a step
    return value.is_number() && std::abs(value.get<double>()) < kRoundsToInfinity;
}

float ReadFloat(const ReadJson& value, const std::string& where)
{
    if (!value.is_number())
        throw WrongValue(where + ": expected a number, got " + std::string(value.type_name()));
    if (!IsFloat(value))
        throw WrongValue(where + ": the number " + value.dump() + " is out of range (a float holds up to ±"
            + Json(std::numeric_limits<float>::max()).dump() + ")");
    return value.get<float>();
}

const ReadJson& ReadArray(const ReadJson& value, const std::string& where)
{
    if (!value.is_array())
        throw WrongValue(where + ": expected an array, got " + std::string(value.type_name()));
    return value;
}

std::shared_ptr<QuarnControlInfo> ReadSnapshot(const ReadJson& json, const std::string& where)
{
    std::vector<float> pose;
    const auto& angles = ReadArray(Member(json, "Pose", where), where + "/Pose");
    pose.reserve(angles.size());
    // The place is spelt out only for a wrong value: a pose may hold millions of numbers.
    for (std::size_t i = 0; i < angles.size(); ++i)
        pose.push_back(
            IsFloat(angles[i]) ? angles[i].get<float>() : ReadFloat(angles[i], where + "/Pose/" + std::to_string(i)));
    const int speed = ReadInt(Member(json, "Speed", where), where + "/Speed");
    const int sound = ReadInt(Member(json, "Sound", where), where + "/Sound");
    return std::make_shared<QuarnControlInfo>(pose, speed, sound);
}

std::shared_ptr<SceneInfoT<QuarnControlInfo>> ReadScene(const ReadJson& json, const std::string& where)
{
    auto scene = std::make_shared<SceneInfoT<QuarnControlInfo>>();
    scene->PlayTime = ReadFloat(Member(json, "PlayTime", where), where + "/PlayTime");
    scene->ControlInfo = ReadSnapshot(Member(json, "ControlInfo", where), where + "/ControlInfo");
    const auto& name = Member(json, "ImageFilename", where);
    if (!name.is_string())
        throw WrongValue(where + "/ImageFilename: expected a string, got " + std::string(name.type_name()));
    scene->ImageFilename = name.get<std::string>();
    return scene;
}

std::shared_ptr<EventTimelineT<QuarnControlInfo>> ReadTimeline(const ReadJson& json, const std::string& where)
{
    const int eventType = ReadInt(Member(json, "_eventType", where), where + "/_eventType");
    const auto& list = ReadArray(Member(json, "_sceneList", where), where + "/_sceneList");
    std::vector<EventTimelineT<QuarnControlInfo>::Scene> scenes;
    for (std::size_t i = 0; i < list.size(); ++i)
        scenes.push_back(ReadScene(list[i], where + "/_sceneList/" + std::to_string(i)));
    const auto& repeat = Member(json, "_repeat", where);
    if (!repeat.is_boolean())
        throw WrongValue(where + "/_repeat: expected true or false, got " + std::string(repeat.type_name()));
    return std::make_shared<EventTimelineT<QuarnControlInfo>>(eventType, std::move(scenes), repeat.get<bool>());
}

std::shared_ptr<StoredMotionInfo> ReadMotion(const ReadJson& json)
{
    const auto& name = Member(json, "_name", "");
    if (!name.is_string())
        throw WrongValue("/_name: expected a string, got " + std::string(name.type_name()));
    const int robotType = ReadInt(Member(json, "_robotType", ""), "/_robotType");
    const auto& list = ReadArray(Member(json, "_eventTimelineList", ""), "/_eventTimelineList");
    std::vector<StoredMotionInfo::Timeline> timelines;
    for (std::size_t i = 0; i < list.size(); ++i)
        timelines.push_back(ReadTimeline(list[i], "/_eventTimelineList/" + std::to_string(i)));
    return std::make_shared<StoredMotionInfo>(name.get<std::string>(), robotType, std::move(timelines));
}

// Counted over the text before parsing, skipping strings: a parser callback would see the same
// depths, but the parser rescans the parent array after each callback of an element, which makes
// a long array cost the square of its length.
bool NestsDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

ReadJson Parse(std::string_view text)
{
    if (NestsDeeperThan(text, QuarnMotionDocument::kMaxDepth)) {
        const auto notJson = engine::JsonReader::Check(text);
        throw WrongValue(notJson.empty()
                ? "valid JSON nested deeper than " + std::to_string(QuarnMotionDocument::kMaxDepth) + " levels"
                : notJson);
    }
    auto parsed = engine::JsonReader::Parse<ReadJson>(text);
    if (!parsed)
        throw WrongValue(parsed.error);
    return std::move(parsed.value);
}

} // namespace

std::string QuarnMotionDocument::Write(const StoredMotionInfo& motion)
{
    Json timelines = Json::array();
    for (const auto& timeline : motion.EventTimelineList())
        timelines.push_back(WriteTimeline(*timeline));
    Json json = Json::object();
    json["_name"] = motion.Name();
    json["_robotType"] = motion.RobotType();
    json["_eventTimelineList"] = std::move(timelines);
    return json.dump();
}

QuarnMotionDocument::ReadResult QuarnMotionDocument::Read(std::string_view text)
{
    if (text.size() > kMaxBytes)
        return {nullptr, std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(kMaxBytes)};
    try {
        return {ReadMotion(Parse(text)), {}};
    } catch (const WrongValue& error) {
        return {nullptr, error.what()};
    } catch (const ReadJson::exception& error) {
        return {nullptr, error.what()};
    }
}

} // namespace kelo
