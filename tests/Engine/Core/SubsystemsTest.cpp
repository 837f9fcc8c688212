/*
 * Checks that a Subsystems object keeps a separate slot for each type, filled through
 * Shared<T>().Install and looked up through SharedOrNull<T>. The slot refers to an object the test
 * owns, and the returned Connection holds the installation: resetting it empties the slot.
 */
#include "Engine/Core/Subsystems.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Link {
    int id = 0;
};
struct Monitor {
    int id = 0;
};

TEST(Subsystems, EachSharedTypeHasASlotOfItsOwn)
{
    engine::Subsystems systems;
    Link link {1};
    Monitor monitor {2};
    EXPECT_EQ(systems.SharedOrNull<Link>(), nullptr);
    engine::Connection linkInstalled = systems.Shared<Link>().Install(link);
    EXPECT_EQ(systems.SharedOrNull<Link>(), &link);
    EXPECT_EQ(systems.SharedOrNull<Monitor>(), nullptr);
    engine::Connection monitorInstalled = systems.Shared<Monitor>().Install(monitor);
    EXPECT_EQ(systems.SharedOrNull<Monitor>(), &monitor);
    linkInstalled.Reset();
    EXPECT_EQ(systems.SharedOrNull<Link>(), nullptr);
    EXPECT_EQ(systems.SharedOrNull<Monitor>(), &monitor);
}

TEST(Subsystems, TwoWorldsShareNothing)
{
    engine::Subsystems one, other;
    Link first {1}, second {2};
    const engine::Connection a = one.Shared<Link>().Install(first);
    const engine::Connection b = other.Shared<Link>().Install(second);
    EXPECT_EQ(one.SharedOrNull<Link>(), &first);
    EXPECT_EQ(other.SharedOrNull<Link>(), &second);
}

TEST(Subsystems, AShareOutlivingItsSubsystemsIsHarmless)
{
    Link link;
    engine::Connection installed;
    {
        auto systems = std::make_unique<engine::Subsystems>();
        installed = systems->Shared<Link>().Install(link);
    }
    // The Subsystems object and its slot are already destroyed here, so Reset has to cope with a
    // connection whose other end is gone.
    installed.Reset();
    EXPECT_FALSE(installed.Connected());
}

} // namespace
