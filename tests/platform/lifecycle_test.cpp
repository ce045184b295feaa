/*
 * Records component callbacks as text lines and compares them with the exact order expected from
 * the engine. Probe components append to one shared trace, tests step the engine with frames(),
 * and take() hands over the lines since the last call. Together the cases fix when objects wake,
 * start, update, sleep and die, and what references to dead objects do. Lines a test does not care
 * about must be taken and dropped before the next comparison.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"

namespace vandor::testing {
namespace {

// Shared by all probes, so the order between different objects is visible and not just the order
// within one.
std::vector<std::string> trace;

// Records every engine callback as "<object>.<callback>".
class LifecycleProbe : public Component {
  public:
    bool throw_in_update = false;
    bool schedule_on_start = false;
    void Tick() { trace.push_back(game_object().name() + ".Tick"); }

  protected:
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override {
        note("start");
        if (schedule_on_start) invoke("Tick", 0.0);
    }
    void update() override {
        // Noted before the throw, so an update that fails still leaves its line in the trace.
        note("update");
        if (throw_in_update) throw std::runtime_error("boom");
    }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_application_quit() override { note("quit"); }

  private:
    void note(const char* what) { trace.push_back(game_object().name() + "." + what); }
};

// Components with one of the two per-frame hooks, or neither.
class UpdateOnly : public Component {
  protected:
    void update() override { trace.push_back(game_object().name() + ".update"); }
};
class LateOnly : public Component {
  protected:
    void late_update() override { trace.push_back(game_object().name() + ".late"); }
};
class NoFrameHooks : public Component {
  protected:
    void start() override { trace.push_back(game_object().name() + ".start"); }
};

class RoutineProbe : public Component {
  public:
    void run(Routine r) { start_routine(std::move(r)); }
};

// Runs for each test against one global registry, so registering the same type again within a
// process has to be harmless.
void register_probes() {
    TypeRegistry::global()
        .component<LifecycleProbe>("LifecycleProbe")
        .op("Tick", &LifecycleProbe::Tick);
    TypeRegistry::global().component<RoutineProbe>("RoutineProbe");
    TypeRegistry::global().component<UpdateOnly>("UpdateOnly");
    TypeRegistry::global().component<LateOnly>("LateOnly");
    TypeRegistry::global().component<NoFrameHooks>("NoFrameHooks");
}

class LifecycleTest : public EngineTest {
  protected:
    LifecycleTest() {
        register_probes();
        // Drops lines left by an earlier test; the one on labelled handles, for instance, ends
        // without taking its own.
        trace.clear();
    }
    // Moves the lines out and leaves the trace empty, so each expectation covers only what
    // happened since the previous call.
    std::vector<std::string> take() { return std::exchange(trace, {}); }
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, WakeEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject& a = engine->create_object("A");
    a.add_component<LifecycleProbe>();
    GameObject& b = engine->create_object("B");
    b.add_component<LifecycleProbe>();
    // No frame has run yet: waking and enabling happen inside add_component.
    EXPECT_EQ(take(), (Trace{"A.awake", "A.enable", "B.awake", "B.enable"}));
    frames(1);
    // Each phase finishes for all objects before the next begins, so B has started before A's
    // first update.
    EXPECT_EQ(take(), (Trace{"A.start", "B.start", "A.update", "B.update", "A.late", "B.late"}));
    frames(1);
    EXPECT_EQ(take(), (Trace{"A.update", "B.update", "A.late", "B.late"}));
}

TEST_F(LifecycleTest, EachHookKeepsCreationOrderAmongThoseWithIt) {
    GameObject& a = engine->create_object("A");
    a.add_component<UpdateOnly>();
    GameObject& b = engine->create_object("B");
    b.add_component<NoFrameHooks>();
    GameObject& c = engine->create_object("C");
    c.add_component<LateOnly>();
    engine->create_object("D").add_component<LifecycleProbe>();
    frames(1);
    // A and C are absent from the start phase because their classes record no start, not because
    // they were skipped.
    EXPECT_EQ(take(), (Trace{"D.awake", "D.enable", "B.start", "D.start", "A.update", "D.update",
                             "C.late", "D.late"}));
    frames(1);
    EXPECT_EQ(take(), (Trace{"A.update", "D.update", "C.late", "D.late"}));
    engine->destroy(b);
    engine->destroy(c);
    frames(1);
    // Destroyed objects still take part in the frame that removes them, so that frame's lines are
    // dropped.
    take();
    engine->create_object("E").add_component<LifecycleProbe>();
    GameObject& f = engine->create_object("F");
    f.add_component<UpdateOnly>();
    take();
    frames(2);
    // Two frames are compared at once: E starts only in the first, and newcomers follow the
    // survivors in both phases although B and C have left.
    EXPECT_EQ(take(),
              (Trace{"E.start", "A.update", "D.update", "E.update", "F.update", "D.late", "E.late",
                     "A.update", "D.update", "E.update", "F.update", "D.late", "E.late"}));
    // A is the first in the update order; removing it must leave the order of the others intact.
    engine->destroy(a);
    frames(1);
    take();
    frames(1);
    EXPECT_EQ(take(), (Trace{"D.update", "E.update", "F.update", "D.late", "E.late"}));
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilActivated) {
    GameObject& parent = engine->create_object("P");
    GameObject& child = engine->create_object("C", &parent);
    parent.set_active(false);
    // The child itself is active, but its parent is not, and that is enough to hold back even
    // awake.
    child.add_component<LifecycleProbe>();
    frames(2);
    EXPECT_TRUE(take().empty());

    parent.set_active(true);
    EXPECT_EQ(take(), (Trace{"C.awake", "C.enable"}));
    frames(1);
    EXPECT_EQ(take(), (Trace{"C.start", "C.update", "C.late"}));

    parent.set_active(false);  // deactivating an ancestor disables the child's components
    EXPECT_EQ(take(), (Trace{"C.disable"}));
    parent.set_active(true);
    // Waking and starting happen once in a component's life, so a second activation brings only
    // enable.
    EXPECT_EQ(take(), (Trace{"C.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeverStartsOrUpdates) {
    GameObject& o = engine->create_object("D");
    auto* probe = new LifecycleProbe;
    // Disabled before it is attached; otherwise attaching would enable it at once and the trace
    // would hold D.enable.
    probe->set_enabled(false);
    // The object takes ownership here, and the raw pointer stays usable for as long as the
    // component lives.
    o.attach(std::unique_ptr<Component>(probe));
    frames(2);
    EXPECT_EQ(take(), (Trace{"D.awake"}));
    probe->Tick();  // direct calls still reach it
    EXPECT_EQ(take(), (Trace{"D.Tick"}));
    probe->set_enabled(true);
    EXPECT_EQ(take(), (Trace{"D.enable"}));
    frames(1);
    EXPECT_EQ(take(), (Trace{"D.start", "D.update", "D.late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& parent = engine->create_object("P");
    GameObject& child = engine->create_object("C", &parent);
    parent.add_component<LifecycleProbe>();
    child.add_component<LifecycleProbe>();
    frames(1);
    take();
    ObjectRef child_ref(&child);
    engine->destroy(parent);
    EXPECT_TRUE(child_ref);  // still there until the frame ends
    frames(1);
    // The doomed objects complete the frame first. Then both are disabled before either is
    // destroyed, parent before child, so on_destroy runs when the whole subtree is already
    // disabled.
    EXPECT_EQ(take(), (Trace{"P.update", "C.update", "P.late", "C.late", "P.disable", "C.disable",
                             "P.destroy", "C.destroy"}));
    EXPECT_FALSE(child_ref);
    // The reference notices that its object is gone and throws instead of reaching freed memory.
    EXPECT_THROW(child_ref->name(), EngineError);
}

TEST_F(LifecycleTest, RemovedComponentIsGoneAtTheEndOfTheFrame) {
    GameObject& o = engine->create_object("R");
    auto& probe = o.add_component<LifecycleProbe>();
    Ref<LifecycleProbe> ref(&probe);
    frames(1);
    take();
    // Destroying a component leaves its object alive, which is why o can still be queried at the
    // end.
    engine->destroy(probe);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_EQ(take(), (Trace{"R.update", "R.late", "R.disable", "R.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.get_component<LifecycleProbe>(), nullptr);
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject& bad = engine->create_object("Bad");
    bad.add_component<LifecycleProbe>().throw_in_update = true;
    GameObject& good = engine->create_object("Good");
    good.add_component<LifecycleProbe>();
    frames(2);
    EXPECT_TRUE(logged("Exception in Bad LifecycleProbe.update: boom"));
    // Two frames show that the throw stops neither the rest of its own frame nor the next one.
    const Trace t = take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Good.update"), 2);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Good.late"), 2);
}

TEST_F(LifecycleTest, QuitReachesEveryWokenComponentThenDestroysEverything) {
    GameObject& on = engine->create_object("On");
    on.add_component<LifecycleProbe>();
    GameObject& off = engine->create_object("Off");
    off.set_active(false);
    off.add_component<LifecycleProbe>();
    frames(1);
    take();
    // Quit runs the whole shutdown at once, without waiting for the end of a frame as destroy
    // does.
    engine->quit();
    // The inactive object's component never woke, so it has neither quit nor destroy to run.
    EXPECT_EQ(take(), (Trace{"On.quit", "On.disable", "On.destroy"}));
    EXPECT_EQ(engine->object_count(), 0u);
}

TEST_F(LifecycleTest, DeadReferenceThroughALabelledHandleNamesTheField) {
    // The label names the handle in the error text, since an unset handle has no object to name.
    Ref<LifecycleProbe> instance("LifecycleProbe.instance");
    try {
        instance->Tick();
        FAIL() << "no throw";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "LifecycleProbe.instance is not set");
    }
    GameObject& o = engine->create_object("X");
    instance = &o.add_component<LifecycleProbe>();
    engine->destroy(o);
    frames(1);
    // Once set and then dead, the handle still throws; only the error type is checked here, not
    // its text.
    EXPECT_THROW(instance->Tick(), EngineError);
}

}  // namespace
}  // namespace vandor::testing
