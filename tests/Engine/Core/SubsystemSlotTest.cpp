/*
 * Tests a slot that points to the service installed last and is emptied by ending that service's
 * connection.
 */
#include "Engine/Core/SubsystemSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Service {
    int id = 0;
};

TEST(SubsystemSlot, HoldsTheLatestInstallUntilItsInstallationEnds)
{
    engine::SubsystemSlot<Service> slot;
    Service first {1}, second {2};
    EXPECT_EQ(slot.Get(), nullptr);
    engine::Connection a = slot.Install(first);
    EXPECT_EQ(slot.Get(), &first);
    engine::Connection b = slot.Install(second);
    EXPECT_EQ(slot.Get(), &second);
    // The replaced installation ending leaves its successor in place.
    a.Reset();
    EXPECT_EQ(slot.Get(), &second);
    b.Reset();
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(SubsystemSlot, AnInstallationOutlivingItsSlotIsHarmless)
{
    Service service;
    // Declared outside the block so that it outlives the slot. The later Reset must then not touch
    // the destroyed slot, and still has to leave the connection unconnected.
    engine::Connection installed;
    {
        auto slot = std::make_unique<engine::SubsystemSlot<Service>>();
        installed = slot->Install(service);
    }
    installed.Reset();
    EXPECT_FALSE(installed.Connected());
}

} // namespace
