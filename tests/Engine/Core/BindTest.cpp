/*
 * Checks that a handler built from an object and a member function passes its bound arguments
 * first and the event's arguments after them, and that it goes quiet once the object is destroyed.
 * The listener writes its calls into a vector owned by the test, so the record can still be read
 * after the component is gone.
 */
#include "Engine/Core/Bind.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "tests/Support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

class Listener : public engine::Component {
public:
    std::vector<std::string>* calls = nullptr;

    void Heard(const std::string& tag, int value) { calls->push_back(tag + std::to_string(value)); }
};

// A sink only listens: raising stays with the event's owner.
template <typename E>
concept Raisable = requires(E event) { event.Raise(); };
static_assert(Raisable<engine::Event<>> && !Raisable<engine::EventSink<>>);

using BindTest = testing_support::EngineFixture;

} // namespace

TEST_F(BindTest, CallsTheMemberWithBoundThenEventArgumentsOnlyWhileTheTargetLives)
{
    std::vector<std::string> calls;
    auto& listener = world.CreateObject("listener").AddComponent<Listener>();
    listener.calls = &calls;
    engine::Event<int> event;
    const engine::EventSink<int> sink(event);
    sink.AddListener(engine::Bind(listener, &Listener::Heard, std::string("a")));
    // Unlike AddListener, Subscribe returns a connection, which has to stay in scope for the
    // handler to remain subscribed.
    auto connection = sink.Subscribe(engine::Bind(engine::Ref<Listener>(listener), &Listener::Heard, std::string("b")));

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));

    world.Destroy(listener.GetGameObject());
    world.FlushDestroyed();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    // Both handlers are still registered after the listener is gone: their calls are skipped, not
    // unsubscribed.
    EXPECT_EQ(sink.HandlerCount(), 2u);
}
