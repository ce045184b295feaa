/*
 * Drives particles at two levels. The first tests step a ParticleSystem by hand with bursts,
 * checking its fixed budget, lifetimes, floor and launch velocities. The emitter tests load a
 * scene holding a ParticleEmitter and advance whole engine frames, so that births follow the
 * emitter's burst, rate and enabled state while ageing follows the game clock. Long lives in the
 * emitter tests keep deaths from disturbing the counts.
 */
#include "platform/particles/particle_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.hpp"
#include "platform/particles/particle_emitter.hpp"

namespace vandor::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;

void run(ParticleSystem& particles, float seconds) {
    // The summed time decides when to stop, so float rounding can shift the number of steps by
    // one.
    for (float t = 0.0f; t < seconds; t += kStep) particles.step(kStep);
}

ParticleBurst burst_of(ParticleKind kind, int count) {
    ParticleBurst burst;
    burst.kind = kind;
    burst.count = count;
    return burst;
}

TEST(ParticlesTest, TheBudgetHoldsAndBirthsReplaceTheMostAged) {
    ParticleSystem particles(6);
    particles.emit(burst_of(ParticleKind::Smoke, 6));
    // Ages the smoke, so that the newborn sparks are clearly the younger ones when room has to be
    // found.
    run(particles, 1.0f);
    ASSERT_EQ(particles.count(), 6u);
    const Particle* storage = particles.live().data();

    // A burst larger than the room left keeps all of itself, never replacing its own.
    particles.emit(burst_of(ParticleKind::Sparks, 4));
    // Four sparks push out four of the six smoke particles, leaving 4 + 2 = 6.
    EXPECT_EQ(particles.count(), 6u);
    EXPECT_EQ(particles.count(ParticleKind::Sparks), 4u);
    EXPECT_EQ(particles.count(ParticleKind::Smoke), 2u);
    // Twenty births into a budget of six leave six particles, all of them newborn, hence the ages
    // of zero below.
    particles.emit(burst_of(ParticleKind::Blood, 20));
    EXPECT_EQ(particles.count(), 6u);
    EXPECT_EQ(particles.live().data(), storage) << "the storage is taken once";
    for (const Particle& p : particles.live()) EXPECT_EQ(p.age, 0.0f);
}

// Every kind lives between its shortest and longest life, stretched by the burst's scale.
class ParticleLifeTest : public ::testing::TestWithParam<ParticleKind> {};

TEST_P(ParticleLifeTest, WithinItsKindsLife) {
    const ParticleLook& look = particle_look(GetParam());
    for (const float scale : {1.0f, 2.5f}) {
        ParticleSystem particles;
        ParticleBurst burst = burst_of(GetParam(), 200);
        burst.life = scale;
        particles.emit(burst);
        float age = 0.0f;
        // The age carries over between calls, and a step is taken only if it fits whole. For a
        // limit of 0.04 s two steps are taken, to 0.033 s, as a third would reach 0.05 s. The
        // first check therefore doesn't overshoot the shortest life.
        const auto run_until = [&](float seconds) {
            for (; age + kStep <= seconds; age += kStep) particles.step(kStep);
        };
        run_until(look.life_min * scale);
        EXPECT_EQ(particles.count(), 200u) << look.name << " x" << scale << ": none gone yet";
        // Halfway between the shortest and longest life some of the 200 must be gone and some
        // left, which fails if all share one life.
        run_until(0.5f * (look.life_min + look.life_max) * scale);
        EXPECT_GT(particles.count(), 0u) << look.name << " x" << scale;
        EXPECT_LT(particles.count(), 200u) << look.name << " x" << scale << ": lives differ";
        // The two extra steps make up for run_until stopping up to one step short of its limit.
        run_until(look.life_max * scale + 2.0f * kStep);
        EXPECT_EQ(particles.count(), 0u) << look.name << " x" << scale << ": all gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParticleLifeTest,
                         ::testing::Values(ParticleKind::Smoke, ParticleKind::Sparks,
                                           ParticleKind::Dust, ParticleKind::Blood,
                                           ParticleKind::Fire, ParticleKind::Casing));

TEST(ParticlesTest, SmokeRisesCasesAndBloodLieOnTheFloor) {
    ParticleSystem particles;
    for (const ParticleKind kind :
         {ParticleKind::Smoke, ParticleKind::Casing, ParticleKind::Blood}) {
        ParticleBurst burst = burst_of(kind, 30);
        burst.origin = Vec3(0.0f, 1.5f, 0.0f);
        burst.floor = 0.25f;
        particles.emit(burst);
    }
    float lowest = 10.0f;
    for (int frame = 0; frame < 90; ++frame) {
        particles.step(kStep);
        // Looked at after each step, so that a dip below the floor that is corrected a frame later
        // still counts.
        for (const Particle& p : particles.live()) lowest = std::min(lowest, p.position.y);
    }
    EXPECT_GE(lowest, 0.25f) << "nothing sinks through the floor";
    float smoke_height = 0.0f;
    for (const Particle& p : particles.live()) {
        if (p.kind == ParticleKind::Smoke) {
            // Sums to the mean height; above 1.8 it means an average rise of at least 0.3 from the
            // origin at 1.5.
            smoke_height += p.position.y / static_cast<float>(particles.count(ParticleKind::Smoke));
        } else if (p.kind == ParticleKind::Casing) {
            EXPECT_TRUE(p.resting) << "a case bounces, then lies";
            EXPECT_FLOAT_EQ(p.position.y, 0.25f);
        }
    }
    EXPECT_GT(smoke_height, 1.8f) << "smoke, puffed out every way, rises";
    // Without a casing still alive, the resting checks in the loop would have passed without
    // testing anything.
    EXPECT_GT(particles.count(ParticleKind::Casing), 0u);
}

TEST(ParticlesTest, BurstsFlyInTheirConeWithTheCarriedSpeed) {
    ParticleSystem particles;
    ParticleBurst burst = burst_of(ParticleKind::Sparks, 100);
    // A direction of length 2 must not double the speed, which has to stay within the kind's own
    // range.
    burst.direction = Vec3(0.0f, 0.0f, 2.0f);
    burst.cone_degrees = 30.0f;
    particles.emit(burst);
    burst.carry = Vec3(50.0f, 0.0f, 0.0f);
    burst.cone_degrees = 0.0f;
    particles.emit(burst);
    const ParticleLook& look = particle_look(ParticleKind::Sparks);
    for (const Particle& p : particles.live()) {
        // Tells the bursts apart by sideways speed: the second flies straight along z plus 50
        // along x, while the first gets at most half its speed along x from a 30 degree cone. This
        // needs a top spark speed below 40.
        const Vec3 own = p.velocity - (p.velocity.x > 20.0f ? burst.carry : Vec3(0.0f));
        const float speed = glm::length(own);
        EXPECT_GE(speed, look.speed_min - 1e-3f);
        EXPECT_LE(speed, look.speed_max + 1e-3f);
        // The z share of the speed is the cosine of the angle to the burst's direction, so it must
        // be at least cos 30, about 0.866.
        EXPECT_GE(own.z / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

class EmitterTest : public EngineTest {
  protected:
    // Main is scene 0 and is launched; the empty Other is scene 1, there to be switched to. The
    // returned reference lasts as long as the Chimney object does.
    ParticleEmitter& emitter_in_scene(const std::string& fields) {
        const auto dir = write_scenes(
            {{"Main",
              R"({"objects": [{"name": "Chimney", "components": [{"type": "ParticleEmitter", )" +
                  fields + "}]}]}"},
             {"Other", R"({"objects": []})"}});
        std::vector<std::string> errors;
        EXPECT_TRUE(engine->scenes().open(dir, errors));
        EXPECT_TRUE(engine->launch(0));
        return *engine->find_path("Chimney")->get_component<ParticleEmitter>();
    }
    std::size_t live() const { return engine->particles().count(); }
};

TEST_F(EmitterTest, BurstsThenEmitsItsRateForItsSecondsAndGoes) {
    // The life of 20 seconds outlasts the test, so the live count equals the number born so far.
    emitter_in_scene(R"("kind": "dust", "burst": 5, "rate": 30, "seconds": 0.5, "life": 20,
                       "remove_when_done": true)");
    frames(1);
    EXPECT_EQ(engine->particles().count(ParticleKind::Dust), 5u) << "the burst, and a rate's 0.5";
    frames(29);
    EXPECT_EQ(live(), 5u + 15u) << "30 a second for half a second";
    frames(30);
    // The particles belong to the engine's system, so they outlive the emitter and its object.
    EXPECT_EQ(live(), 20u) << "no more once its seconds are over";
    EXPECT_EQ(engine->find_path("Chimney"), nullptr) << "and the object is gone";
}

TEST_F(EmitterTest, EmitsOnlyWhileEnabledBurstingEachTime) {
    ParticleEmitter& emitter = emitter_in_scene(R"("burst": 3, "rate": 60, "life": 20)");
    frames(10);
    const std::size_t while_on = live();
    // Ten frames at 60 a second owe ten births; nine are accepted to allow for rounding.
    EXPECT_GE(while_on, 3u + 9u);
    emitter.set_enabled(false);
    frames(10);
    EXPECT_EQ(live(), while_on);
    emitter.set_enabled(true);
    frames(1);
    // Enabling again repeats the burst of 3, and the one frame adds a birth from the rate.
    EXPECT_EQ(live(), while_on + 3u + 1u);
}

TEST_F(EmitterTest, ParticlesFreezeAtScaleZeroAndGoWithTheScene) {
    emitter_in_scene(R"("burst": 10, "rate": 0, "life": 20)");
    frames(2);
    ASSERT_EQ(live(), 10u);
    // Copied, as a reference into the live particles would be compared with itself.
    const Particle before = engine->particles().live()[0];
    engine->clock().set_time_scale(0.0f);
    frames(30);
    EXPECT_EQ(engine->particles().live()[0].position, before.position);
    EXPECT_EQ(engine->particles().live()[0].age, before.age);
    engine->clock().set_time_scale(1.0f);
    engine->scenes().load(1);
    frames(1);
    EXPECT_EQ(live(), 0u);
}

}  // namespace
}  // namespace vandor::testing
