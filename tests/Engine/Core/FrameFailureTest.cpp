/*
 * Makes one callback throw in each phase of a frame and checks that the failure stays contained:
 * the rest of the phase, the later phases and the following frames still run, and a single error
 * line is logged. Probe components and journaling subsystems write into one shared journal, and
 * the test parameter names which of them throws. The test runs three frames and then compares the
 * journal, the world and the log.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "tests/Engine/Core/JournalingSystems.h"
#include "tests/Support/EngineFixture.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Component;
using engine::Connection;
using engine::Routine;

namespace {

using Lines = std::vector<std::string>;

// Journals every callback of the frame it takes part in, as "<object>:<callback>", and throws
// once from the callback named by `throwAt`.
class PhaseProbe : public Component {
public:
    std::string throwAt;
    // Not owned. The fixture sets it after AddComponent returns, so Awake may subscribe to phases
    // but must not call Fire.
    Lines* journal = nullptr;
    std::function<void()> onFirstUpdate;

protected:
    void Awake() override
    {
        engine::World& world = GetWorld();
        _hooks.push_back(world.InputPhase().Subscribe([this] { Fire("input"); }));
        _hooks.push_back(world.UIDispatchPhase().Subscribe([this] { Fire("ui"); }));
        _hooks.push_back(world.EndOfFramePhase().Subscribe([this] { Fire("end"); }));
        _hooks.push_back(world.RenderPhase().Subscribe([this] { Fire("render"); }));
        StartRoutine(EveryFrame());
    }
    void Start() override { Fire("Start"); }
    void FixedUpdate() override { Fire("FixedUpdate"); }
    void Update() override
    {
        // The hook is emptied before it is called, so it cannot run a second time in a later
        // frame.
        if (auto first = std::exchange(onFirstUpdate, nullptr))
            first();
        Fire("Update");
        // Queued after Fire, so an Update that throws queues no work for that frame. The Ref turns
        // the work into a no-op if the probe has been destroyed by the time it runs.
        GetWorld().RunAtEndOfFrame([self = engine::Ref<PhaseProbe>(*this)] {
            if (PhaseProbe* probe = self.Get())
                probe->Fire("work");
        });
    }
    void OnDestroy() override { Fire("OnDestroy"); }

private:
    Routine EveryFrame()
    {
        // An exception leaving Fire ends the coroutine despite the endless loop, so a thrower
        // whose routine fails journals no further "routine" lines.
        for (;;) {
            // Waits before the first Fire, because the routine is started from Awake, when journal
            // may still be null.
            co_await engine::NextFrame {};
            Fire("routine");
        }
    }
    void Fire(const std::string& callback)
    {
        // Journaled before the throw, so a failing callback still counts as having run; the
        // thrower's Update reaches 3 entries even when one of them throws.
        journal->push_back(GetGameObject().Name() + ":" + callback);
        if (callback == throwAt) {
            // Cleared before throwing, or the callback would fail again in the next frames and log
            // more than the one expected line.
            throwAt.clear();
            throw std::runtime_error("thrown in " + callback);
        }
    }

    // Holds the phase subscriptions for as long as the probe lives. Their handlers capture this,
    // so they must not outlast it.
    std::vector<Connection> _hooks;
};

struct FailureCase {
    const char* name;
    const char* object; // which probe (or the subsystems) throws
    const char* callback; // from which of its callbacks
    const char* logLine; // the one error line expected
};

class FrameFailure : public testing_support::EngineFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    PhaseProbe& AddProbe(const char* name, bool survivesLoads)
    {
        auto& object = world.CreateObject(name);
        object.SetSurvivesLoads(survivesLoads);
        auto& probe = object.AddComponent<PhaseProbe>();
        probe.journal = &journal;
        // Converting to std::string compares the text and not the pointers. In the "systems" and
        // "layout" cases no probe matches, so none of them throws.
        if (GetParam().object == std::string(name))
            probe.throwAt = GetParam().callback;
        return probe;
    }
    // Picks out one object's entries and strips the name: "watcher:input" becomes "input". The
    // colon in the prefix keeps a name from matching a longer one that begins with it.
    Lines Of(const std::string& object) const
    {
        Lines lines;
        for (const auto& line : journal)
            if (line.starts_with(object + ":"))
                lines.push_back(line.substr(object.size() + 1));
        return lines;
    }

    Lines journal;
};

} // namespace

TEST_P(FrameFailure, LaterCallbacksOfThePhaseAndTheNextFramesRunNormally)
{
    const auto& param = GetParam();
    bool layoutThrows = param.object == std::string("layout");
    world.Screens().Register("next", [&](engine::World& w) {
        w.CreateObject("loaded");
        // The flag is cleared as it is read, so the layout throws once. The object is created
        // before that, so "loaded" must exist whether or not the layout fails.
        if (std::exchange(layoutThrows, false))
            throw std::runtime_error("thrown in layout");
    });
    // The prefix gives subsystem entries the same form as probe entries, so Of("systems") can
    // select them.
    testing_support::JournalingSystems systems(world, journal, "systems:");
    if (param.object == std::string("systems"))
        systems.throwAt = param.callback;
    // The thrower comes first, so every callback of the watcher follows a throwing one.
    AddProbe("thrower", true);
    PhaseProbe& watcher = AddProbe("watcher", true);
    AddProbe("victim", false);
    // Destruction and screen load are requested in the middle of the frame. The watcher's later
    // entries, from routine to render, show that neither cuts the frame short.
    watcher.onFirstUpdate = [&] {
        world.Destroy(*world.Find("victim"));
        world.LoadScreen("next");
    };
    log.ExpectError(param.logLine);

    Step();
    EXPECT_EQ(
        Of("watcher"), (Lines {"input", "ui", "Start", "FixedUpdate", "Update", "routine", "work", "end", "render"}));
    // Holds in the destruction case too, where OnDestroy itself throws after its entry is written.
    EXPECT_EQ(Of("victim").back(), "OnDestroy");
    EXPECT_EQ(world.Find("victim"), nullptr);
    EXPECT_EQ(world.ActiveScreen(), "next");
    EXPECT_NE(world.Find("loaded"), nullptr);

    // Three frames with the one above, which is where the counts of 3 below come from.
    Step(2);
    const Lines thrower = Of("thrower");
    EXPECT_EQ(std::count(thrower.begin(), thrower.end(), "Update"), 3);
    EXPECT_EQ(std::count(thrower.begin(), thrower.end(), "render"), 3);
    const Lines subsystems = Of("systems");
    EXPECT_EQ(std::count(subsystems.begin(), subsystems.end(), "bluetooth"), 3);
    EXPECT_EQ(std::count(subsystems.begin(), subsystems.end(), "audio"), 3);
    // Compared with each other and not with 3: a physics step that throws must still be followed
    // by its trigger delivery.
    EXPECT_EQ(std::count(subsystems.begin(), subsystems.end(), "physics"),
        std::count(subsystems.begin(), subsystems.end(), "triggers"));
    // Compares the whole list, so an additional error line fails the test just as a missing one
    // does.
    EXPECT_EQ(log.Captured().Lines(engine::LogLevel::Error), Lines {param.logLine});
}

// The tail of each log line repeats the exception text, "thrown in" plus the callback. The layout
// case leaves the callback empty, since its exception comes from the screen function and not from
// a probe.
INSTANTIATE_TEST_SUITE_P(EveryPhase, FrameFailure,
    ::testing::Values(
        FailureCase {"bluetooth_pump", "systems", "bluetooth", "Bluetooth pump failed: thrown in bluetooth"},
        FailureCase {"input", "thrower", "input", "input handler failed: thrown in input"},
        FailureCase {"ui_dispatch", "thrower", "ui", "UI dispatch handler failed: thrown in ui"},
        FailureCase {"start", "thrower", "Start", "Start of \"thrower\" failed: thrown in Start"},
        FailureCase {
            "fixed_update", "thrower", "FixedUpdate", "FixedUpdate of \"thrower\" failed: thrown in FixedUpdate"},
        FailureCase {"physics_step", "systems", "physics", "physics step failed: thrown in physics"},
        FailureCase {"trigger_delivery", "systems", "triggers", "trigger delivery failed: thrown in triggers"},
        FailureCase {"update", "thrower", "Update", "Update of \"thrower\" failed: thrown in Update"},
        FailureCase {"routine", "thrower", "routine", "routine failed: thrown in routine"},
        FailureCase {"audio", "systems", "audio", "audio failed: thrown in audio"},
        FailureCase {"end_of_frame_work", "thrower", "work", "end-of-frame work failed: thrown in work"},
        FailureCase {"end_of_frame", "thrower", "end", "end of frame handler failed: thrown in end"},
        FailureCase {"destruction", "victim", "OnDestroy", "OnDestroy of \"victim\" failed: thrown in OnDestroy"},
        FailureCase {"screen_layout", "layout", "", "screen layout next failed: thrown in layout"},
        FailureCase {"render", "thrower", "render", "render handler failed: thrown in render"}),
    [](const auto& info) { return std::string(info.param.name); });
