/*
 * Checks that a control info owns its values: neither a change to its duplicate nor one to the
 * list it was built from may reach it. Poses of six and of four values are both duplicated in
 * full.
 */
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(QuarnControlInfoTest, DuplicateIsEqualButIndependent)
{
    for (const std::vector<float>& pose :
        {std::vector<float> {1, 2, 3, 4, 5, 6}, std::vector<float> {10, 20, 30, 40}}) {
        const QuarnControlInfo source(pose, 4, 2);
        // Duplicate returns a more general pointer, so the cast also proves that the copy has the
        // same type.
        auto copy = std::dynamic_pointer_cast<QuarnControlInfo>(source.Duplicate());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Pose, pose);
        EXPECT_EQ(copy->Speed, 4);
        EXPECT_EQ(copy->Sound, 2);
        copy->Pose[0] = 99;
        EXPECT_EQ(source.Pose[0], pose[0]);
    }
}

TEST(QuarnControlInfoTest, KeepsItsValuesWhenTheSourceListChanges)
{
    std::vector<float> pose {90, 90, 90, 90, 90, 90};
    const QuarnControlInfo info(pose, 3, 0);
    // Both an overwritten element and a longer list are tried, as the second may move the caller's
    // storage.
    pose[2] = 0;
    pose.push_back(1);
    EXPECT_EQ(info.Pose, (std::vector<float> {90, 90, 90, 90, 90, 90}));
}

} // namespace
} // namespace kelo
