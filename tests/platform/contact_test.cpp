/*
 * Checks who is told of a contact and in what order. Probe components append a line to one shared
 * list when called, and each test reports contacts straight to the engine and compares that list.
 * The probes can also throw or switch their object off, to show what the remaining listeners still
 * hear.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/physics/contact.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

// Shared by all probes, so the fixture clears it before each test; otherwise lines from an earlier
// test would be compared too.
std::vector<std::string> heard;

// Records every contact as "<object>.<kind> <other object>"; can throw, or deactivate its own
// object, on the first contact it hears.
class ContactProbe : public Component {
  public:
    bool throw_on_contact = false;
    bool deactivate_on_contact = false;

  protected:
    void on_trigger_enter(GameObject& other) override { note("trigger", other); }
    void on_collision_enter(const Collision& collision) override {
        note("collision", collision.other);
    }

  private:
    // The line is recorded before the probe switches off or throws, so a call that fails still
    // counts as heard.
    void note(const char* kind, GameObject& other) {
        heard.push_back(game_object().name() + "." + kind + " " + other.name());
        if (deactivate_on_contact) game_object().set_active(false);
        if (throw_on_contact) throw std::runtime_error("bad landing");
    }
};

class ContactTest : public EngineTest {
  protected:
    ContactTest() {
        TypeRegistry::global().component<ContactProbe>("ContactProbe");
        heard.clear();
    }
    GameObject& object_with_probes(const char* name, int probes) {
        GameObject& o = engine->create_object(name);
        for (int i = 0; i < probes; ++i) o.add_component<ContactProbe>();
        return o;
    }
};

using Heard = std::vector<std::string>;

TEST_F(ContactTest, BothObjectsHearEachOtherFirstObjectFirst) {
    GameObject& crate = object_with_probes("Crate", 2);
    GameObject& floor = object_with_probes("Floor", 1);
    engine->report_contact(crate, floor, ContactKind::Collision);
    // Swapping the arguments swaps the order: all the components of the first object are called
    // before those of the second.
    engine->report_contact(floor, crate, ContactKind::Trigger);
    EXPECT_EQ(heard,
              (Heard{"Crate.collision Floor", "Crate.collision Floor", "Floor.collision Crate",
                     "Floor.trigger Crate", "Crate.trigger Floor", "Crate.trigger Floor"}));
}

TEST_F(ContactTest, DisabledComponentsHearButInactiveObjectsDoNot) {
    GameObject& crate = object_with_probes("Crate", 1);
    GameObject& floor = object_with_probes("Floor", 1);
    crate.get_component<ContactProbe>()->set_enabled(false);
    engine->report_contact(crate, floor, ContactKind::Trigger);
    EXPECT_EQ(heard, (Heard{"Crate.trigger Floor", "Floor.trigger Crate"}));

    heard.clear();
    // An inactive object hears nothing itself, but the other object is still told about it.
    floor.set_active(false);
    engine->report_contact(crate, floor, ContactKind::Trigger);
    EXPECT_EQ(heard, (Heard{"Crate.trigger Floor"}));
}

TEST_F(ContactTest, AThrowIsLoggedAndTheOthersStillHear) {
    GameObject& crate = object_with_probes("Crate", 2);
    GameObject& floor = object_with_probes("Floor", 1);
    crate.get_component<ContactProbe>()->throw_on_contact = true;
    engine->report_contact(crate, floor, ContactKind::Collision);
    // Three lines mean that the throwing probe, the second probe on the same crate and the floor's
    // probe were all called.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(logged("Exception in Crate ContactProbe.on_collision_enter: bad landing"));
}

TEST_F(ContactTest, AnObjectSwitchedOffByItsOwnCallbackHearsNoMore) {
    GameObject& crate = object_with_probes("Crate", 2);
    GameObject& floor = object_with_probes("Floor", 1);
    crate.get_component<ContactProbe>()->deactivate_on_contact = true;
    engine->report_contact(crate, floor, ContactKind::Trigger);
    // The crate's second probe is skipped because the first switched the object off, yet the floor
    // still hears of the crate, which is inactive by then.
    EXPECT_EQ(heard, (Heard{"Crate.trigger Floor", "Floor.trigger Crate"}));
}

}  // namespace
}  // namespace vandor::testing
