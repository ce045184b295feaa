#pragma once

#include <string>
#include <string_view>

#include "platform/arg.hpp"
#include "platform/game_object.hpp"
#include "platform/handles.hpp"

namespace vandor {

class Engine;
class Routine;
struct ClassInfo;
struct Collision;

// Base of every behaviour. The engine calls the virtual hooks in the order of its frame (see
// Engine); an exception thrown by any of them is logged with the object and component and the
// frame goes on.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    ComponentId id() const { return id_; }
    GameObject& game_object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Engine& engine() const { return object_->engine(); }
    // Registered class name, such as "Game_Manager".
    std::string_view type_name() const;
    const ClassInfo& class_info() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling runs on_enable / on_disable at once while the object is active.
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return live_; }

    // Schedules the named operation of this component `seconds` of game time from now.
    void invoke(std::string_view op, double seconds);
    // Runs the routine until its first wait, then resumes it at the frame points it waits for.
    // Refused (with a log line) while the object is inactive.
    void start_routine(Routine routine);
    void stop_all_routines();

  protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    // Left alone, these tell the engine that the class has no such per-frame work, so that it
    // stops visiting the component for it.
    virtual void update() { updates_ = false; }
    virtual void late_update() { late_updates_ = false; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_quit() {}
    // The physics step, for components that joined it with step_with_physics(): before_physics
    // once a frame before the physics steps (the frame's input, at the frame's rate), then
    // fixed_update before each fixed step of the world (Clock::kFixedStepSeconds of game time,
    // none while time stands still), so what it moves is met by that step's contacts.
    virtual void before_physics() {}
    virtual void fixed_update() {}
    void step_with_physics();
    // The start of a physics contact (Engine::report_contact). Like physics itself, they reach
    // disabled components too.
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    GameObject* object_ = nullptr;
    ComponentId id_ = 0;
    // Positions in the engine's update and late-update lists (Engine::kNoSlot once out of one).
    std::size_t update_slot_ = 0;
    std::size_t late_update_slot_ = 0;
    std::size_t type_slot_ = 0;  // position among the engine's components of its class
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // on_enable has run and on_disable has not since
    bool removed_ = false;
    bool updates_ = true;
    bool late_updates_ = true;
};

// Weak reference to a component of type T. Dereferencing an empty or dead reference throws an
// EngineError naming `label` (a field such as "Game_Manager.instance") when one is given.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* component) : id_(component ? component->id() : 0) {}  // NOLINT: assigned freely
    explicit Ref(const char* label) : label_(label) {}

    Ref& operator=(T* component) {
        id_ = component ? static_cast<const Component*>(component)->id() : 0;
        return *this;
    }
    T* get() const { return id_ ? dynamic_cast<T*>(resolve_component(id_)) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    ComponentId id() const { return id_; }
    void reset() { id_ = 0; }

  private:
    T& deref() const {
        if (T* c = get()) return *c;
        throw EngineError(std::string(label_ ? label_ : "component reference") +
                          (id_ ? " refers to a component that is gone" : " is not set"));
    }
    ComponentId id_ = 0;
    const char* label_ = nullptr;
};

}  // namespace vandor
