/*
 * Builds sample motions for the tests and compares them after a round trip. Motion adds scenes to
 * one timeline, and Scene derives its snapshot, play time, picture and file name from a single
 * seed, so a scene that was swapped or lost shows up in a comparison. ExpectSameMotion compares
 * values and pixels rather than pointers, so it also works on motions read back from files.
 */
#pragma once

#include "DataModel/Motions/MotionInfo.h"
#include "DataModel/Motions/PictureFileName.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace testing_support {

// Motions with distinct snapshots, play times, picture names and pixels, for round trips.
class MotionSamples {
public:
    static std::shared_ptr<kelo::QuarnControlInfo> Snapshot(float base)
    {
        // The last value, a third of the base, usually has no exact binary form, so a file that
        // drops digits fails the exact comparison. For base 10 the two whole numbers below are 1 +
        // 10 % 5 = 1 and 10 % 3 = 1.
        const std::vector<float> pose {base, base + 1.5f, base + 2.25f, 90.0f, 45.0f, base / 3.0f};
        return std::make_shared<kelo::QuarnControlInfo>(
            pose, 1 + static_cast<int>(base) % 5, static_cast<int>(base) % 3);
    }

    // Pixels depend on the seed, so two pictures of different seeds always differ.
    static kelo::SceneInfo::Picture Picture(int seed, int width = 24, int height = 20)
    {
        auto picture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24);
        auto pixels = picture->Pixels();
        // The remainder stays within 0 to 250 and so fits a byte. Seed 0 begins 0, 7, 14 and seed
        // 1 begins 31, 38, 45.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 31) % 251);
        return picture;
    }

    static std::string Name(int index)
    {
        using namespace std::chrono;
        // A fixed time makes the names the same on each run, and one millisecond per index keeps
        // them apart.
        const auto base = sys_days {year {2024} / 3 / 3} + hours {14};
        return kelo::PictureFileName::FromLocalTime(base + milliseconds {index});
    }

    static std::shared_ptr<kelo::SceneInfo> Scene(int seed, int width = 24, int height = 20)
    {
        // Seed 2 gives a snapshot of base 12 and a play time of 1.5. Steps of a quarter are exact
        // in a float, so play times can be compared with ==.
        auto scene = std::make_shared<kelo::SceneInfo>(
            Snapshot(10.0f + seed), 1.0f + 0.25f * seed, Picture(seed, width, height));
        scene->ImageFilename = Name(seed);
        return scene;
    }

    // A motion of `count` scenes with seeds first, first + 1, ...
    static std::shared_ptr<kelo::MotionInfo> Motion(
        int count, int first = 0, bool repeat = false, int width = 24, int height = 20)
    {
        auto motion = std::make_shared<kelo::MotionInfo>("Oh! My motion!", 1);
        auto timeline = motion->CreateTimeline(0);
        timeline->SetRepeat(repeat);
        for (int i = 0; i < count; ++i)
            timeline->AddSceneInfo(Scene(first + i, width, height));
        return motion;
    }

    static void ExpectSameSnapshot(const kelo::IControlInfo* actual, const kelo::IControlInfo* expected)
    {
        // The cast gives null for a null snapshot as well as for one of another type, so both fail
        // here. The ASSERT leaves only this function, and ExpectSameMotion goes on with the next
        // check.
        const auto* a = dynamic_cast<const kelo::QuarnControlInfo*>(actual);
        const auto* e = dynamic_cast<const kelo::QuarnControlInfo*>(expected);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(a->Pose, e->Pose);
        EXPECT_EQ(a->Speed, e->Speed);
        EXPECT_EQ(a->Sound, e->Sound);
    }

    // Same name, robot type, timeline 0 (repeat, order, play times, snapshots, names, pixels).
    static void ExpectSameMotion(const kelo::MotionInfo& actual, const kelo::MotionInfo& expected)
    {
        EXPECT_EQ(actual.Name(), expected.Name());
        EXPECT_EQ(actual.RobotType(), expected.RobotType());
        const auto a = actual.FindTimeline(0);
        const auto e = expected.FindTimeline(0);
        ASSERT_TRUE(a && e);
        EXPECT_EQ(a->Repeat(), e->Repeat());
        ASSERT_EQ(a->SceneCount(), e->SceneCount());
        for (int i = 0; i < a->SceneCount(); ++i) {
            const auto sa = a->GetSceneInfo(i);
            const auto se = e->GetSceneInfo(i);
            EXPECT_EQ(sa->PlayTime, se->PlayTime) << "scene " << i;
            EXPECT_EQ(sa->ImageFilename, se->ImageFilename) << "scene " << i;
            ExpectSameSnapshot(sa->ControlInfo.get(), se->ControlInfo.get());
            // Both scenes must have a picture or neither; only then can one test of the actual
            // side guard both pointers below.
            ASSERT_EQ(static_cast<bool>(sa->Texture()), static_cast<bool>(se->Texture())) << "scene " << i;
            if (sa->Texture()) {
                EXPECT_TRUE(*sa->Texture() == *se->Texture()) << "pixels of scene " << i;
            }
        }
    }
};

} // namespace testing_support
