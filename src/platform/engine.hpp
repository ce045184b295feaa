#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/advert_overlay.hpp"
#include "platform/audio.hpp"
#include "platform/clock.hpp"
#include "platform/component.hpp"
#include "platform/control_mapper.hpp"
#include "platform/delayed_calls.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/routine_scheduler.hpp"
#include "platform/scene_manager.hpp"
#include "platform/screen_notice.hpp"

namespace vandor {

class Log;
class Prefs;
class Device;
struct ClassInfo;
struct OperationInfo;

// Where the last frame's time went, in seconds of real (wall-clock) time: the world's physics
// steps and their contacts, everything the game's components ran (the player's step among them),
// and presenting (0 without a presenter).
// What a frame-time overlay or a benchmark reports; measured on every frame, at a few clock reads.
struct FramePhases {
    double physics = 0.0;
    double logic = 0.0;
    double present = 0.0;
};

// Draws a frame; the window front supplies one, headless runs use none.
class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void present(Engine& engine) = 0;
};

// The frame loop and everything it moves: objects and their components, the clock, delayed calls,
// routines, scenes and audio. One frame runs, in order:
//  1. a scene switch requested before this frame;
//  2. start of every component that became enabled and has not started (wake and enable happen
//     at once when an object becomes active);
//  2b. the physics step: before_physics of the components that step with physics, then for
//      each fixed step the frame's game time owes: their fixed_update, the world's step, and the
//      contacts it began;
//  3. update; 4. due delayed calls; 5. routines waiting on frames or seconds, then late update,
//     then the particles' step;
//  6. presenting, then routines waiting for the end of the frame;
//  7. destruction of objects and components destroyed during the frame.
// An exception from any callback is logged with its object and component and the frame goes on.
class Engine {
  public:
    Engine(Log& log, Prefs& prefs, Device& device);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process run; there is one at a time.
    static Engine& current();
    static bool has_current();

    Log& log() const { return log_; }
    Prefs& prefs() const { return prefs_; }
    Device& device() const { return device_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    AudioSystem& audio() { return audio_; }
    // What the player does this frame; the window front fills it, headless runs leave it idle.
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // The key bindings and the hold-or-toggle rules that turn keys and buttons into the input.
    ControlMapper& controls() { return controls_; }
    // The adverts the advert SDK shows over the game.
    AdvertOverlay& adverts() { return adverts_; }
    const AdvertOverlay& adverts() const { return adverts_; }
    // The scene's colliders and bodies; stepped after the starts of each frame.
    PhysicsWorld& physics() { return *physics_; }
    // The scene's particles; stepped after the late updates, cleared when the scene goes.
    ParticleSystem& particles() { return particles_; }
    const ParticleSystem& particles() const { return particles_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    // The notice over the game; it says so when progress cannot be saved or a scene cannot be
    // loaded.
    const ScreenNotice& notice() const { return notice_; }
    static constexpr double kUnsavedNoticeSeconds = 8.0;
    void post_notice(std::string text) {
        notice_.post(std::move(text), clock_.real_time(), kUnsavedNoticeSeconds);
    }
    void set_presenter(Presenter* presenter) { presenter_ = presenter; }

    // Application start: a fresh clock (time 0, time scale 1), every registered static reset,
    // the launch hooks run (they create the objects that survive loads), and the first scene
    // built at once.
    bool launch(std::string_view scene);
    bool launch(int build_index);
    // Application quit: on_application_quit on every component that woke, then every object is
    // destroyed (disable and destroy callbacks), then the saved progress is waited for.
    void quit();
    // Called at every launch, after statics are reset and before the first scene is built.
    static void add_launch_hook(std::function<void(Engine&)> hook);

    void frame(double real_delta);
    const FramePhases& last_frame_phases() const { return phases_; }

    // Objects.
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object);    // at the end of the frame
    void destroy(Component& component);  // removed from its object at the end of the frame
    GameObject* find_object(ObjectId id) const;
    Component* find_component(ComponentId id) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    // By a root-relative path of names or child positions ("UI/Dialogs/#1"), whatever the
    // activity.
    GameObject* find_path(std::string_view path) const;
    // First active object with that name, or that path.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // Live components of a registered class, in scene order.
    std::vector<Component*> components_of(const ClassInfo& type) const;
    std::size_t object_count() const { return objects_.size(); }
    // Instance of a template at a world pose, awake and enabled when it is active.
    GameObject* instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    // Operations by name. Unknown names and argument kinds are logged, never thrown.
    void invoke(Component& component, std::string_view op, double seconds);
    void call(Component& component, const OperationInfo& op, const Arg& arg);
    void run_ui_event(const UiEvent& event);
    std::size_t pending_delayed_calls() const { return delayed_.pending(); }

    // Physics contacts, delivered after the physics step: the start of a touch between `a` and
    // `b` reaches every woken component of both objects, disabled ones too, `a`'s first, each
    // call under the exception guard. An object that is not active in hierarchy hears nothing.
    void report_contact(GameObject& a, GameObject& b, ContactKind kind);

    // `c` takes part in the physics step (Component::step_with_physics) while it lives, in the
    // order components joined.
    void step_with_physics(Component& c);

    void start_routine(Component& owner, Routine routine);
    void stop_routines(Component& owner);
    std::size_t running_routines() const { return routines_.size(); }
    std::uint64_t routine_tick() const { return routines_.tick(); }

    // Runs `body` under the exception guard: a throw is logged with the object and component.
    template <class F>
    void guarded(Component& c, const char* what, F&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            report_exception(c, what, e.what());
        } catch (...) {
            report_exception(c, what, "unknown exception");
        }
    }
    void report_exception(Component& c, const char* what, std::string_view message);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class SceneBuilder;

    GameObject& new_object(std::string name, GameObject* parent, bool born);
    void register_component(GameObject& owner, Component& c);
    void on_activity_changed(GameObject& root, bool now_active);
    void sync_component(Component& c);
    void set_component_enabled(Component& c, bool enabled);
    // Brings a freshly built batch of objects to life: wake and enable, object by object.
    void bring_to_life(const std::vector<GameObject*>& batch_roots);
    void destroy_now(GameObject& object);
    // destroy_now for every root that `doomed` picks, in root order, unlinking them all in one
    // pass: a scene of many roots goes in time linear in their number.
    void destroy_roots_now(const std::function<bool(const GameObject&)>& doomed);
    void destroy_all(bool keep_survivors);
    // The two halves of destroy_now around unlinking: disable and destroy callbacks of the
    // subtree (returned parents first), then forgetting its objects and components.
    std::vector<GameObject*> wind_down(GameObject& object);
    void release(const std::vector<GameObject*>& subtree);
    void unlink(GameObject& object);
    void flush_destroyed();
    void run_starts();
    void run_updates(bool late);
    // The physics step of the frame (2b); returns the wall-clock seconds the world's steps took.
    double run_physics_step();
    template <class Hook>
    void run_physics_steppers(Hook hook, const char* what);
    void forget_component(Component& c);
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    void sweep_components();

    Log& log_;
    Prefs& prefs_;
    Device& device_;
    Clock clock_;
    AudioSystem audio_;
    Input input_;
    ControlMapper controls_;
    AdvertOverlay adverts_;
    ParticleSystem particles_;
    SceneManager scenes_;
    ScreenNotice notice_;
    DelayedCalls delayed_;
    RoutineScheduler routines_;
    Presenter* presenter_ = nullptr;
    FramePhases phases_;
    // Before the objects: their colliders leave the world as they are destroyed.
    std::unique_ptr<PhysicsWorld> physics_;

    ObjectId next_object_id_ = 1;
    ComponentId next_component_id_ = 1;
    std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
    std::unordered_map<ComponentId, Component*> components_by_id_;
    std::vector<GameObject*> roots_;
    // Components in creation order, the order of update and of late update; a component leaves
    // a list once its class shows it has no such hook, and leaves a null where it went.
    std::vector<Component*> updating_;
    std::vector<Component*> late_updating_;
    // The same, by class, so that a look-up by class reads only that class' components.
    // Null where one was removed; a class' list closes its gaps once they are a quarter of it,
    // so that a frame that destroys a shot's tracer does not rewrite the list of every mesh.
    struct OfType {
        std::vector<Component*> components;
        std::size_t gaps = 0;
    };
    std::unordered_map<std::type_index, OfType> by_type_;
    std::vector<ComponentId> pending_start_;
    std::vector<ComponentId> physics_steppers_;
    std::vector<ObjectId> pending_destroy_;
    std::vector<ComponentId> pending_remove_;
    bool has_null_updates_ = false;
};

// Engine errors inside game code are reported through the log with these helpers.
void log_line(std::string_view text);

}  // namespace vandor
