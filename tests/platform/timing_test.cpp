/*
 * Checks the engine's sense of time: the clock and its fixed steps, calls delayed by name,
 * routines that wait, and the timing of a frame's phases. Most tests drive the engine a set number
 * of frames at 1/60 s each and read what a probe component recorded, either a count of ticks or a
 * list of marks in the order things happened. The fixed steps are tested on a bare Clock without
 * an engine. Time scale is the main lever, since game time follows it and real time does not.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine_fixture.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"

namespace vandor::testing {
namespace {

// Counts its delayed calls and runs routines on behalf of the tests.
class TimingProbe : public Component {
  public:
    int ticks = 0;
    // Shared by the routines and late_update, so its order shows who ran first within a frame.
    // Tests that look for one kind of mark must allow for the "late" ones in between.
    std::vector<std::string> marks;
    void Tick() { ++ticks; }
    void Fail() { throw std::runtime_error("delayed failure"); }
    void run(Routine r) { start_routine(std::move(r)); }
    // The wait is passed in as a function, so one body serves both game and real seconds. The
    // label is taken by value because the coroutine outlives the call that made it; a reference
    // could dangle by the time it resumes.
    Routine mark_after(WaitAwaiter (*wait)(double), double seconds, std::string label) {
        co_await wait(seconds);
        marks.push_back(std::move(label));
    }
    Routine mark_each_frame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await next_frame();
            marks.push_back("frame" + std::to_string(i));
        }
    }
    Routine mark_at_end_of_frame() {
        co_await end_of_frame();
        marks.push_back("end");
    }
    // Waits first, so the exception is thrown when the engine resumes the routine and not inside
    // the call that starts it.
    Routine throw_after_a_frame() {
        co_await next_frame();
        throw std::runtime_error("routine failure");
    }
    Routine wait_load(std::shared_ptr<const AsyncSceneLoad> load) {
        co_await wait_for(std::move(load));
        marks.push_back("loaded");
    }

  protected:
    void late_update() override { marks.push_back("late"); }
};

// Delayed calls find their method by these names, so a method left out here can't be reached
// through invoke.
void register_timing_probe() {
    TypeRegistry::global()
        .component<TimingProbe>("TimingProbe")
        .op("Tick", &TimingProbe::Tick)
        .op("Fail", &TimingProbe::Fail);
}

class TimingTest : public EngineTest {
  protected:
    TimingTest() {
        register_timing_probe();
        object = &engine->create_object("Timer");
        probe = &object->add_component<TimingProbe>();
    }
    // Frames until the probe has `ticks` ticks, or -1 after `limit` frames.
    int frames_until_ticks(int ticks, int limit) {
        // Counts from 1, so the result is the number of frames run, and 1 means the very next
        // frame.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (probe->ticks >= ticks) return i;
        }
        return -1;
    }
    // Both point at things living in the engine. After a test destroys the object, neither may be
    // used.
    GameObject* object = nullptr;
    TimingProbe* probe = nullptr;
};

TEST_F(TimingTest, ClockScalesGameTimeAndFreezesAtZero) {
    engine->clock().set_time_scale(0.5f);
    frames(60);
    // Sixty frames make one real second, and at half speed half a game second. The thirty frozen
    // frames below add nothing to game time but still count as frames.
    EXPECT_NEAR(engine->clock().time(), 0.5, 1e-9);
    EXPECT_NEAR(engine->clock().real_time(), 1.0, 1e-9);
    engine->clock().set_time_scale(0.0f);
    frames(30);
    EXPECT_NEAR(engine->clock().time(), 0.5, 1e-9);
    EXPECT_EQ(engine->clock().delta_time(), 0.0);
    EXPECT_NEAR(engine->clock().unscaled_delta_time(), kFrame, 1e-12);
    EXPECT_EQ(engine->clock().frame_count(), 90u);
}

// The fixed steps a run of frames owes: one per 1/60 s of game time, the rest carried to the next
// frame, none while time stands, and a long frame's steps capped at 12 with the excess dropped
// rather than caught up later.
TEST(FixedSteps, FramesOweOneStepPerSixtiethOfGameTimeAtMostTwelveAFrame) {
    struct Case {
        const char* name;
        float time_scale;
        double frame;
        int frames;
        std::vector<int> steps;  // per frame
    };
    const Case cases[] = {
        {"60 Hz", 1.0f, 1.0 / 60.0, 3, {1, 1, 1}},
        {"144 Hz", 1.0f, 1.0 / 144.0, 5, {0, 0, 1, 0, 1}},
        {"30 Hz", 1.0f, 1.0 / 30.0, 2, {2, 2}},
        {"slow motion", 0.1f, 1.0 / 60.0, 20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"paused", 0.0f, 1.0 / 60.0, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        clock.set_time_scale(c.time_scale);
        for (int f = 0; f < c.frames; ++f) {
            // At 144 Hz the third frame brings the time to 3/144 = 0.0208 s, past the first 1/60 =
            // 0.0167, and the fifth to 0.0347, past the second at 0.0333.
            clock.begin_frame(c.frame);
            int steps = 0;
            double last = -1.0;
            // Each true answer uses up one owed step, so the loop ends once the frame's debt is
            // paid.
            while (clock.take_fixed_step()) {
                ++steps;
                EXPECT_GT(clock.fixed_time(), last);
                last = clock.fixed_time();
            }
            EXPECT_EQ(steps, c.steps[static_cast<std::size_t>(f)]) << "frame " << f;
            if (steps > 0) {
                // The lag is the game time left over since the last step, so the two together give
                // the current time.
                EXPECT_NEAR(clock.fixed_time() + clock.fixed_lag(), clock.time(), 1e-9);
            }
        }
    }
    Clock stalled;
    // A third of a second owes 20 steps; 12 are taken and 8 are dropped.
    stalled.begin_frame(1.0 / 3.0);
    int steps = 0;
    while (stalled.take_fixed_step()) ++steps;
    EXPECT_EQ(steps, Clock::kMaxFixedStepsPerFrame);
    stalled.begin_frame(1.0 / 60.0);
    steps = 0;
    while (stalled.take_fixed_step()) ++steps;
    EXPECT_EQ(steps, 1) << "the dropped time is not caught up";
}

TEST_F(TimingTest, DelayedCallRunsOnTheFrameItIsDueUnderEachTimeScale) {
    struct Case {
        float scale;
        double seconds;
        int frame;  // the frame on which the call runs
    };
    // One second is 60 frames at scale 1 and 600 at 0.1; 0 seconds is the next frame.
    for (const Case c :
         {Case{1.0f, 1.0, 60}, Case{0.1f, 1.0, 600}, Case{1.0f, 0.0, 1}, Case{2.0f, 3.0, 90}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", " << c.seconds << " s");
        // The probe is shared by the cases, so ticks left from the last one would end the count
        // too early.
        probe->ticks = 0;
        engine->clock().set_time_scale(c.scale);
        probe->invoke("Tick", c.seconds);
        EXPECT_EQ(probe->ticks, 0) << "a delayed call never runs at once";
        // The expected frame is seconds times 60 divided by the scale: 3 s at scale 2 is 90. The
        // limit of 2000 leaves ample room above the longest wait, 600.
        EXPECT_EQ(frames_until_ticks(1, 2000), c.frame);
    }
}

TEST_F(TimingTest, DelayedCallWaitsWhileTimeIsFrozen) {
    engine->clock().set_time_scale(0.0f);
    // Even a delay of zero needs game time to move, so it stays pending through the frozen frames
    // and runs on the first one after.
    probe->invoke("Tick", 0.0);
    frames(100);
    EXPECT_EQ(probe->ticks, 0);
    engine->clock().set_time_scale(1.0f);
    frames(1);
    EXPECT_EQ(probe->ticks, 1);
}

TEST_F(TimingTest, DelayedCallsRunTwiceWhenScheduledTwiceAndWhileInactive) {
    probe->invoke("Tick", 0.5);
    // The second request neither replaces the first nor merges with it. Half a second is 30
    // frames, so both fall due on the last frame run below.
    probe->invoke("Tick", 0.5);
    object->set_active(false);
    frames(30);
    EXPECT_EQ(probe->ticks, 2);
}

TEST_F(TimingTest, DelayedCallOfADestroyedComponentIsDroppedQuietly) {
    probe->invoke("Tick", 0.1);
    engine->destroy(*object);
    // Counted after the destruction, so anything logged by destroying the object itself does not
    // matter. The call would be due after 6 frames, well within the 20.
    const auto lines_before = memory->lines().size();
    frames(20);
    EXPECT_EQ(memory->lines().size(), lines_before);
}

TEST_F(TimingTest, UnknownOperationAndThrowingCallAreLogged) {
    probe->invoke("Nope", 0.0);
    probe->invoke("Fail", 0.0);
    // Both calls are due in the same frame, and the failure of one does not keep the other from
    // being reported.
    frames(1);
    EXPECT_TRUE(
        logged("Cannot invoke TimingProbe.Nope: no operation of that name without an argument"));
    EXPECT_TRUE(logged("Exception in Timer TimingProbe.Fail: delayed failure"));
}

TEST_F(TimingTest, GameSecondsStallAtZeroScaleWhileRealSecondsGoOn) {
    engine->clock().set_time_scale(0.0f);
    probe->run(probe->mark_after(&wait_seconds, 0.5, "game"));
    probe->run(probe->mark_after(&wait_real_seconds, 0.5, "real"));
    // 29 frames are about 0.483 s, just short of the half second; the next frame reaches it.
    frames(29);
    EXPECT_EQ(std::count(probe->marks.begin(), probe->marks.end(), "real"), 0);
    frames(1);
    EXPECT_EQ(std::count(probe->marks.begin(), probe->marks.end(), "real"), 1);
    frames(100);
    EXPECT_EQ(std::count(probe->marks.begin(), probe->marks.end(), "game"), 0);
    engine->clock().set_time_scale(1.0f);
    // The frozen frames took nothing off the game wait, so it still needs its full 30 frames.
    frames(29);
    EXPECT_EQ(std::count(probe->marks.begin(), probe->marks.end(), "game"), 0);
    frames(1);
    EXPECT_EQ(std::count(probe->marks.begin(), probe->marks.end(), "game"), 1);
}

TEST_F(TimingTest, RoutinesResumeBeforeLateUpdateAndAtTheEndOfTheFrame) {
    frames(1);  // start
    probe->marks.clear();
    probe->run(probe->mark_each_frame(2));
    probe->run(probe->mark_at_end_of_frame());
    frames(2);
    // Both routines start between frames, so next_frame resumes in the first frame run. There it
    // comes before late_update, and end_of_frame comes after it.
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"frame0", "late", "end", "frame1", "late"}));
    EXPECT_EQ(engine->running_routines(), 0u);
}

TEST_F(TimingTest, DeactivationAndStopAllEndRoutines) {
    probe->run(probe->mark_each_frame(100));
    object->set_active(false);
    // Reactivating the object does not bring back a routine that deactivation ended.
    object->set_active(true);
    frames(3);
    EXPECT_TRUE(std::none_of(probe->marks.begin(), probe->marks.end(),
                             [](const std::string& m) { return m.starts_with("frame"); }));
    probe->run(probe->mark_each_frame(100));
    frames(1);
    probe->stop_all_routines();
    // Taken after the stop, as the list already holds a frame mark and several late ones.
    const auto marks = probe->marks.size();
    frames(3);
    EXPECT_EQ(probe->marks.size(), marks + 3);  // late updates only
}

TEST_F(TimingTest, RoutineOnAnInactiveObjectIsRefusedAndAThrowIsLogged) {
    object->set_active(false);
    probe->run(probe->mark_each_frame(1));
    EXPECT_EQ(engine->running_routines(), 0u);
    EXPECT_TRUE(logged("Routine of TimingProbe on Timer not started: the object is inactive"));
    object->set_active(true);
    probe->run(probe->throw_after_a_frame());
    frames(2);
    EXPECT_TRUE(logged("Exception in Timer TimingProbe.routine: routine failure"));
    // A routine that throws is finished, and no longer counts as running.
    EXPECT_EQ(engine->running_routines(), 0u);
}

// Where a frame's time goes: an update that takes a while is the game's logic, a slow presenter
// is the frame's drawing, and neither is counted in the other.
class SlowUpdate : public Component {
  protected:
    void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

class SlowPresenter : public Presenter {
  public:
    // Far longer than the 2 ms update, so time booked to the wrong phase would show in the limits
    // below.
    void present(Engine&) override { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
};

TEST_F(TimingTest, FramePhasesTellLogicFromPresenting) {
    object->add_component<SlowUpdate>();
    frames(1);
    EXPECT_GE(engine->last_frame_phases().logic, 0.002);
    EXPECT_EQ(engine->last_frame_phases().present, 0.0);  // headless: nothing drawn

    SlowPresenter presenter;
    engine->set_presenter(&presenter);
    frames(1);
    // The presenter is local to this test while the engine belongs to the fixture and lives
    // longer, so it is detached before it goes out of scope.
    engine->set_presenter(nullptr);
    const FramePhases phases = engine->last_frame_phases();
    // sleep_for blocks for at least the time asked, so lower limits hold on a busy machine as
    // well.
    EXPECT_GE(phases.present, 0.030);
    EXPECT_GE(phases.logic, 0.002);
    EXPECT_LT(phases.logic, 0.030);  // the drawing is not the game's logic
}

}  // namespace
}  // namespace vandor::testing
