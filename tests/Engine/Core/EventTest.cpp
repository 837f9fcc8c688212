/*
 * Pins down what happens to an event's handlers as they come and go, above all while the event is
 * being raised. Subscribe ties a handler to the returned Connection, which drops it on Reset or
 * destruction, while AddListener leaves it in place until the event is cleared. The handlers
 * record their calls in variables local to each test, so order and number can be compared exactly.
 */
#include "Engine/Core/Event.h"
#include "tests/Support/LogGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Connection;
using engine::Event;

TEST(Event, RaisesInSubscriptionOrderUntilConnectionIsGone)
{
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // b is dropped at the end of this block, so the second raise reaches a alone and adds just
        // "a2".
        auto b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

// Each case: which handler (by position) unsubscribes which, during the raise.
struct UnsubscribeCase {
    const char* name;
    int remover;
    int removed;
    std::vector<int> expectedFirstRaise;
};

class EventUnsubscribeDuringRaise : public ::testing::TestWithParam<UnsubscribeCase> {};

TEST_P(EventUnsubscribeDuringRaise, SkipsRemovedHandlersAndCallsNoneTwice)
{
    const auto& param = GetParam();
    Event<> event;
    std::vector<int> calls;
    // The handlers capture this vector by reference, so one can reset a connection made after its
    // own, as when 0 removes 2.
    std::vector<std::optional<Connection>> connections(3);
    for (int i = 0; i < 3; ++i) {
        connections[i] = event.Subscribe([&, i] {
            calls.push_back(i);
            // In the second raise a remover that is still subscribed resets a connection that is
            // already gone, which must have no effect.
            if (i == param.remover)
                connections[param.removed]->Reset();
        });
    }
    event.Raise();
    EXPECT_EQ(calls, param.expectedFirstRaise);

    calls.clear();
    event.Raise();
    // The removed handler must be gone for good and the others keep their order: after 1 removes
    // itself, 0 and 2 are left.
    std::vector<int> survivors;
    for (int i = 0; i < 3; ++i)
        if (i != param.removed)
            survivors.push_back(i);
    EXPECT_EQ(calls, survivors);
}

// A handler removed before its turn is skipped, while one that already ran keeps its entry: 0
// removing 2 gives 0, 1, but 2 removing 0 gives 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(Cases, EventUnsubscribeDuringRaise,
                         ::testing::Values(UnsubscribeCase{"itself", 1, 1, {0, 1, 2}},
                                           UnsubscribeCase{"later", 0, 2, {0, 1}},
                                           UnsubscribeCase{"earlier", 2, 0, {0, 1, 2}},
                                           UnsubscribeCase{"next", 1, 2, {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Event, HandlerAddedDuringRaiseWaitsForNextRaise)
{
    Event<> event;
    int late = 0;
    std::optional<Connection> added;
    auto first = event.Subscribe([&] {
        // Subscribes once only; without the check the second raise would subscribe again.
        if (!added)
            added = event.Subscribe([&] { ++late; });
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless)
{
    Connection connection;
    {
        Event<> event;
        connection = event.Subscribe([] {});
    }
    // The event is destroyed by now, so Reset must cope without it.
    connection.Reset();
    EXPECT_FALSE(connection.Connected());
}

TEST(Event, ClearDropsListenersAndMovedConnectionsStayValid)
{
    Event<> event;
    int calls = 0;
    event.AddListener([&] { ++calls; });
    Connection moved;
    {
        Connection original = event.Subscribe([&] { ++calls; });
        // The moved-from original is destroyed at the end of this block. It must not take the
        // handler with it, or the next raise would count 1 instead of 2.
        moved = std::move(original);
    }
    event.Raise();
    EXPECT_EQ(calls, 2);
    // Clear also drops the handler whose Connection is still held in moved.
    event.Clear();
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Event, ThrowingHandlerIsLoggedOnceUnderTheEventNameAndTheOthersStillRun)
{
    testing_support::LogGuard log;
    log.ExpectError("OnSaved handler failed: disk gone");
    Event<int> event("OnSaved");
    std::vector<int> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back(v); });
    // The thrower sits between the two others, so the 10 from c shows that the raise went on after
    // the exception.
    auto b = event.Subscribe([](int) { throw std::runtime_error("disk gone"); });
    auto c = event.Subscribe([&](int v) { calls.push_back(10 * v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    EXPECT_EQ(log.Captured().Lines(engine::LogLevel::Error), std::vector<std::string>{"OnSaved handler failed: disk gone"});
}
