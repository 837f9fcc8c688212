/*
 * Checks how pictures named by scenes are loaded: scenes that name one file share one decoded
 * picture, and a library stops decoding once its pixel budget would be passed. Sharing is tested
 * by comparing texture pointers and content by comparing the textures themselves, so two equal
 * pictures still count as separate. Naming spreads the scenes over two timelines to show that
 * sharing reaches across them.
 */
#include "DataModel/Motions/PictureLibrary.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/LogGuard.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::PictureLibrary;
using kelo::PictureState;
using testing_support::MotionSamples;

// A stored motion whose scenes name these files in this order, over two timelines.
std::shared_ptr<kelo::StoredMotionInfo> Naming(const std::vector<std::string>& names)
{
    // Scenes with an even position go to timeline 0 and those with an odd one to timeline 1, each
    // list keeping their order.
    std::vector<kelo::EventTimelineT<kelo::QuarnControlInfo>::Scene> first, second;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto scene = std::make_shared<kelo::SceneInfoT<kelo::QuarnControlInfo>>();
        scene->PlayTime = 1.0f;
        scene->ControlInfo = MotionSamples::Snapshot(static_cast<float>(i));
        scene->ImageFilename = names[i];
        (i % 2 == 0 ? first : second).push_back(std::move(scene));
    }
    std::vector<kelo::StoredMotionInfo::Timeline> timelines {
        std::make_shared<kelo::EventTimelineT<kelo::QuarnControlInfo>>(0, first, false),
        std::make_shared<kelo::EventTimelineT<kelo::QuarnControlInfo>>(1, second, false)};
    return std::make_shared<kelo::StoredMotionInfo>("shared", 1, std::move(timelines));
}

TEST(PictureLibrary, ScenesNamingOneFileShareOnePictureUntilOneGetsANewPicture)
{
    testing_support::TempDir images;
    ASSERT_TRUE(MotionSamples::Picture(1)->SaveImageFile(images / "one.png"));
    ASSERT_TRUE(MotionSamples::Picture(2)->SaveImageFile(images / "two.png"));
    const auto live = Naming({"one.png", "one.png", "two.png", "one.png", "one.png", "two.png"})
                          ->ConvertToMotionInfo(images.Path());
    // Undoes the split made by Naming: scene 3 is in timeline 3 % 2 = 1 at position 3 / 2 = 1.
    const auto scene = [&](int i) { return live->FindTimeline(i % 2)->GetSceneInfo(i / 2); };

    // Across both timelines, one decoded picture per file.
    for (int i : {1, 3, 4})
        EXPECT_EQ(scene(i)->Texture(), scene(0)->Texture()) << "scene " << i;
    EXPECT_EQ(scene(5)->Texture(), scene(2)->Texture());
    // Two files must give two pictures, or the checks above would also pass if each scene got the
    // same one.
    EXPECT_NE(scene(0)->Texture(), scene(2)->Texture());
    EXPECT_TRUE(*scene(0)->Texture() == *MotionSamples::Picture(1));
    EXPECT_TRUE(*scene(2)->Texture() == *MotionSamples::Picture(2));

    // A scene re-recorded or duplicated has a picture of its own; the others keep theirs.
    scene(3)->SetSceneInfo(MotionSamples::Snapshot(9), 1.0f, MotionSamples::Picture(9));
    // Copying a scene duplicates its picture: the pixels are equal but the texture is another
    // object.
    const kelo::SceneInfo copy(*scene(4));
    EXPECT_NE(copy.Texture(), scene(4)->Texture());
    EXPECT_TRUE(*copy.Texture() == *MotionSamples::Picture(1));
    // Scene 3 is left out because it now has its own picture. The others must still share theirs,
    // with the pixels unchanged.
    for (int i : {0, 1, 4}) {
        EXPECT_EQ(scene(i)->Texture(), scene(0)->Texture()) << "scene " << i;
        EXPECT_TRUE(*scene(i)->Texture() == *MotionSamples::Picture(1)) << "scene " << i;
    }
}

TEST(PictureLibrary, PicturesPastThePixelBudgetAreNotDecodedAndSayItOnce)
{
    testing_support::LogGuard log;
    testing_support::TempDir images;
    ASSERT_TRUE(MotionSamples::Picture(1, 10, 10)->SaveImageFile(images / "a.png"));
    ASSERT_TRUE(MotionSamples::Picture(2, 10, 10)->SaveImageFile(images / "b.png"));
    ASSERT_TRUE(MotionSamples::Picture(3, 5, 5)->SaveImageFile(images / "small.png"));
    // The budget counts pixels: a.png uses 10 x 10 = 100 of 150, and b.png would bring the total
    // to 200.
    PictureLibrary pictures(images.Path(), 150);

    const struct {
        const char* name;
        PictureState state;
    } lookups[] = {
        {"a.png", PictureState::Present}, // 100 of 150
        {"b.png", PictureState::Rejected}, // 100 more would pass the budget
        {"small.png", PictureState::Rejected}, // would fit, but comes after the budget ran out
        {"a.png", PictureState::Present}, // already decoded: shared at no cost
        {"b.png", PictureState::Rejected},
        {"missing.png", PictureState::Missing},
    };
    // The order of the lookups is part of the test, since all of them draw on one library and its
    // budget. Once b.png has been refused, small.png is refused too, although 100 + 25 = 125 would
    // fit.
    for (const auto& lookup : lookups) {
        const auto found = pictures.Find(lookup.name);
        EXPECT_EQ(found.state, lookup.state) << lookup.name;
        // A picture comes back only with Present; the other states must carry a null pointer.
        EXPECT_EQ(static_cast<bool>(found.picture), lookup.state == PictureState::Present) << lookup.name;
    }
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.find("pictures after it are not loaded") != std::string::npos;
    // Three lookups were rejected, yet the log may hold the warning just once.
    EXPECT_EQ(warnings, 1);
}

} // namespace
