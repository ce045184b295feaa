/*
 * Owns the running game's objects and components and drives them frame by frame. Objects live in
 * one map by id, while the tree and the update lists hold plain pointers; a component that goes
 * leaves null in its list slots, and the gaps are closed later. A frame runs starts, physics,
 * updates, delayed calls, routines, late updates and presenting, then carries out the destructions
 * asked for on the way. Work kept for later refers to objects and components by id and looks them
 * up again, since they may be gone by then.
 */
#include "platform/engine.hpp"

#include <algorithm>
#include <chrono>

#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection.hpp"
#include "platform/scene_builder.hpp"

namespace vandor {

namespace {
Engine* g_current = nullptr;

// A local static is built on first use, so a hook may be added from another file's static
// initialiser whatever order those run in.
std::vector<std::function<void(Engine&)>>& launch_hooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}
}  // namespace

// Going by id lets the holder outlive the object: once the object has left the map, the lookup
// gives null rather than a dangling pointer.
GameObject* resolve_object(ObjectId id) {
    return g_current ? g_current->find_object(id) : nullptr;
}

Component* resolve_component(ComponentId id) {
    return g_current ? g_current->find_component(id) : nullptr;
}

// Id 0 stands for no object, which lets deref tell a reference that was not set from one whose
// object has gone.
ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : 0) {}

GameObject& ObjectRef::deref() const {
    if (GameObject* o = get()) return *o;
    throw EngineError(id_ ? "object reference refers to an object that is gone"
                          : "object reference is not set");
}

void log_line(std::string_view text) {
    if (g_current) g_current->log().line(text);
}

Engine::Engine(Log& log, Prefs& prefs, Device& device)
    : log_(log),
      prefs_(prefs),
      device_(device),
      controls_(prefs),
      scenes_(*this),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
    g_current = this;
}

Engine::~Engine() {
    // Runs before g_current is cleared, so the disable and destroy callbacks can still resolve
    // references and write to the log.
    destroy_all(false);
    routines_.sweep();
    // If another engine was constructed after this one, it is the current one and has to stay so.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw EngineError("no engine is running");
    return *g_current;
}

bool Engine::has_current() {
    return g_current != nullptr;
}

void Engine::add_launch_hook(std::function<void(Engine&)> hook) {
    launch_hooks().push_back(std::move(hook));
}

bool Engine::launch(std::string_view scene) {
    const int index = scenes_.build().index_of(scene);
    if (index < 0) {
        log_.line("No scene named \"" + std::string(scene) + "\" in the build");
        return false;
    }
    return launch(index);
}

bool Engine::launch(int build_index) {
    // The old objects go first, so their destroy callbacks still see the old clock and statics;
    // the scene is switched in last, once the clock, the statics and the launch hooks are done.
    destroy_all(false);
    // Waiting calls are due at times on the old clock, which restarts at 0, so they cannot be
    // carried over.
    delayed_.clear();
    // An application start: time begins again at 0 and runs at normal speed.
    clock_ = Clock{};
    TypeRegistry::global().reset_statics();
    for (const auto& hook : launch_hooks()) hook(*this);
    return scenes_.switch_now(build_index);
}

void Engine::quit() {
    // Walks a copy of the roots, because a quit hook may create or destroy objects and so change
    // the list itself.
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Goes by index and reads the size each turn, because a hook may add a component and
            // make the vector move its storage.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // A component that never woke has nothing to wind down.
                if (!c.removed_ && c.awoken_)
                    guarded(c, "on_application_quit", [&] { c.on_application_quit(); });
            }
            for (GameObject* child : o->children_) stack.push_back(child);
        }
    }
    // Comes after all the quit hooks, so each of them still finds the other objects in place.
    destroy_all(false);
    routines_.sweep();
    // Comes last so that values saved by quit and destroy callbacks are written out too.
    prefs_.flush();
}

void Engine::frame(double real_delta) {
    using Wall = std::chrono::steady_clock;
    const auto seconds = [](Wall::time_point from, Wall::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const auto began = Wall::now();
    clock_.begin_frame(real_delta);
    if (auto unsaved = prefs_.take_unsaved_notice()) post_notice(std::move(*unsaved));
    scenes_.step();
    // Both the physics hooks and the updates skip a component that has not started, so starts run
    // ahead of them.
    run_starts();
    const double physics = run_physics_step();
    run_updates(false);
    // While time stands still no delayed call runs, not even one scheduled with no delay.
    if (clock_.time_scale() > 0.0f) {
        delayed_.run_due(clock_.time(), clock_.frame_count(),
                         [this](ComponentId id, const OperationInfo& op) {
                             if (Component* c = find_component(id)) call(*c, op, Arg{});
                         });
    }
    // Resumes a routine for the scheduler, unless its owner has gone. An exception inside a
    // routine is kept in its promise; it is taken out, so that it is reported once, and thrown
    // again inside guarded to be handled like one from any other hook.
    const auto resume = [this](ComponentId owner, Routine::Handle h) {
        Component* c = find_component(owner);
        if (!c) return;
        h.resume();
        if (h.promise().error) {
            auto error = std::exchange(h.promise().error, nullptr);
            guarded(*c, "routine", [&] { std::rethrow_exception(error); });
        }
    };
    routines_.run(RoutineScheduler::Pass::Regular, clock_, resume);
    run_updates(true);
    particles_.step(static_cast<float>(clock_.delta_time()));
    double present = 0.0;
    if (presenter_) {
        const auto present_began = Wall::now();
        presenter_->present(*this);
        present = seconds(present_began, Wall::now());
    }
    routines_.run(RoutineScheduler::Pass::EndOfFrame, clock_, resume);
    // Destruction waits until here, so an object passed to destroy during the frame still exists
    // for the later hooks and the presenter.
    flush_destroyed();
    // A press is news for one frame, whoever reported it (the window, a play script).
    input_.clear_frame();
    phases_.physics = physics;
    phases_.present = present;
    // What remains after physics and presenting: a frame of 10 ms with 2 ms of physics and 5 ms of
    // presenting counts 3 ms as logic.
    phases_.logic = seconds(began, Wall::now()) - phases_.physics - phases_.present;
}

GameObject& Engine::create_object(std::string name, GameObject* parent) {
    return new_object(std::move(name), parent, true);
}

// An object that is born has its components woken as they are registered. One that is not stays
// dormant, so that a whole tree can be assembled first, until bring_to_life marks it.
GameObject& Engine::new_object(std::string name, GameObject* parent, bool born) {
    const ObjectId id = next_object_id_++;
    auto owned = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject& o = *owned;
    o.born_ = born;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    // Moving the unique_ptr does not move the object, so the pointer already in the tree and the
    // returned reference stay valid.
    objects_.emplace(id, std::move(owned));
    return o;
}

// Enters the component in both update lists whether or not it has those hooks; run_updates drops
// it from a list once a call has shown that the hook is missing. Each slot number is kept in the
// component, so forget_component can clear its entries without a search.
void Engine::register_component(GameObject& owner, Component& c) {
    c.id_ = next_component_id_++;
    components_by_id_.emplace(c.id_, &c);
    c.update_slot_ = updating_.size();
    updating_.push_back(&c);
    c.late_update_slot_ = late_updating_.size();
    late_updating_.push_back(&c);
    std::vector<Component*>& of_type = by_type_[std::type_index(typeid(c))].components;
    c.type_slot_ = of_type.size();
    of_type.push_back(&c);
    if (owner.born_) sync_component(c);
}

GameObject* Engine::find_object(ObjectId id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

Component* Engine::find_component(ComponentId id) const {
    const auto it = components_by_id_.find(id);
    return it == components_by_id_.end() ? nullptr : it->second;
}

void Engine::report_exception(Component& c, const char* what, std::string_view message) {
    log_.line("Exception in " + c.game_object().path() + " " + std::string(c.type_name()) + "." +
              what + ": " + std::string(message));
}

// Brings a component in line with its enabled flag and its object's activity, and may be called
// whenever either changes. awake runs once, when the object is first active, even if the component
// is disabled; on_enable and on_disable then alternate as live_ changes.
void Engine::sync_component(Component& c) {
    GameObject& o = *c.object_;
    if (c.removed_ || o.destroy_pending_) return;
    if (o.active_in_hierarchy() && !c.awoken_) {
        // Set before the hook, as are live_ and started_ before theirs, so that a hook which
        // causes another sync does not run itself again.
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
    }
    // Worked out after awake, which may have disabled the component or deactivated its object.
    const bool want = c.enabled_ && !c.removed_ && o.active_in_hierarchy();
    if (want && !c.live_) {
        c.live_ = true;
        if (!c.started_) pending_start_.push_back(c.id_);
        guarded(c, "on_enable", [&] { c.on_enable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        guarded(c, "on_disable", [&] { c.on_disable(); });
    }
}

void Engine::set_component_enabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (c.object_->born_) sync_component(c);
}

void Engine::on_activity_changed(GameObject& root, bool now_active) {
    // Pre-order over the part of the subtree whose activity follows `root` (children that are
    // inactive themselves keep their state): parents first, then children in sibling order.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroy_pending_) continue;
        // By index, since awake or on_enable may add components to this object while the loop
        // runs.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Routines depend on the object's activity and not on the enabled flag:
            // set_component_enabled leaves them alone.
            if (!now_active) routines_.stop_owned_by(c.id_);
            sync_component(c);
        }
        // The stack hands back the last one pushed first, so pushing in reverse visits the
        // children in sibling order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->active_self_) stack.push_back(*it);
    }
}

// Marks the entire batch as born before any awake runs. An awake that enables or disables a
// component elsewhere in the batch then takes effect at once, since set_component_enabled does not
// sync an unborn object.
void Engine::bring_to_life(const std::vector<GameObject*>& batch_roots) {
    for (GameObject* root : batch_roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->born_ = true;
            for (GameObject* child : o->children_) stack.push_back(child);
        }
    }
    for (GameObject* root : batch_roots)
        if (root->active_in_hierarchy()) on_activity_changed(*root, true);
}

// Queues the id and leaves the work to flush_destroyed. An object queued twice is simply not found
// the second time.
void Engine::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    pending_destroy_.push_back(object.id_);
}

void Engine::destroy(Component& component) {
    if (component.removed_) return;
    pending_remove_.push_back(component.id_);
}

void Engine::unlink(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
}

// Destroys at once instead of at the end of the frame. The callbacks run while the object is still
// linked to its parent, and only then is it taken out of the tree and freed.
void Engine::destroy_now(GameObject& object) {
    if (object.destroy_pending_) return;
    const std::vector<GameObject*> subtree = wind_down(object);
    unlink(object);
    release(subtree);
}

void Engine::destroy_roots_now(const std::function<bool(const GameObject&)>& doomed) {
    // All the doomed trees are wound down before any is freed, so a callback in one can still
    // reach objects in another.
    std::vector<std::vector<GameObject*>> subtrees;
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->destroy_pending_ && doomed(*root)) subtrees.push_back(wind_down(*root));
    std::erase_if(roots_, [](const GameObject* o) { return o->destroy_pending_; });
    for (const auto& subtree : subtrees) {
        // A destroy callback may have moved its root under another object.
        if (subtree.front()->parent_) unlink(*subtree.front());
        release(subtree);
    }
}

std::vector<GameObject*> Engine::wind_down(GameObject& object) {
    // Disable the whole subtree first (children after parents), then run destroy callbacks.
    std::vector<GameObject*> order{&object};
    // The list grows while it is walked, which puts parents ahead of their children; release goes
    // through it backwards to free the children first.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (GameObject* child : order[i]->children_) order.push_back(child);
    for (GameObject* o : order) {
        // From here searches pass over the object, sync_component ignores it, and a nested
        // destroy_now on it returns at once.
        o->destroy_pending_ = true;
        for (auto& c : o->components_) {
            routines_.stop_owned_by(c->id_);
            if (c->live_) {
                c->live_ = false;
                guarded(*c, "on_disable", [&] { c->on_disable(); });
            }
        }
    }
    // A separate pass, so that the whole subtree is already disabled when the first on_destroy
    // runs. A component that never woke gets no on_destroy.
    for (GameObject* o : order)
        for (auto& c : o->components_)
            if (c->awoken_) guarded(*c, "on_destroy", [&] { c->on_destroy(); });
    routines_.sweep();
    return order;
}

void Engine::release(const std::vector<GameObject*>& subtree) {
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Has to come before the erase, because it reads the type and slots of components that the
        // erase frees.
        for (auto& c : o->components_) forget_component(*c);
        objects_.erase(o->id_);
    }
}

void Engine::destroy_all(bool keep_survivors) {
    particles_.clear();
    // The survival mark counts on a root alone: a marked object further down goes with its root.
    destroy_roots_now([keep_survivors](const GameObject& root) {
        return !(keep_survivors && root.survives_loads_);
    });
    sweep_components();
}

void Engine::flush_destroyed() {
    // Destroy callbacks may destroy more; keep going until nothing is pending.
    while (!pending_destroy_.empty() || !pending_remove_.empty()) {
        // The list is emptied before it is walked, so what a callback queues lands in the fresh
        // list and is taken in the next round of the outer loop.
        for (ComponentId id : std::exchange(pending_remove_, {})) {
            Component* c = find_component(id);
            if (!c) continue;
            routines_.stop_owned_by(id);
            if (c->live_) {
                c->live_ = false;
                guarded(*c, "on_disable", [&] { c->on_disable(); });
            }
            c->removed_ = true;
            if (c->awoken_) guarded(*c, "on_destroy", [&] { c->on_destroy(); });
            routines_.sweep();
            // Clears the plain pointers to the component while it still exists; the erase below
            // frees it.
            forget_component(*c);
            auto& list = c->object_->components_;
            // The position is looked up only now, because the callbacks may have added components
            // to the object or taken some away.
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& owned) { return owned.get() == c; }));
        }
        for (ObjectId id : std::exchange(pending_destroy_, {}))
            if (GameObject* o = find_object(id)) destroy_now(*o);
    }
    sweep_components();
}

// Puts null in the slots rather than erasing them. An update pass may be walking these lists, and
// erasing would shift later components forward, so that one was skipped.
void Engine::forget_component(Component& c) {
    components_by_id_.erase(c.id_);
    // kNoSlot means run_updates has already dropped the component from that list.
    if (c.update_slot_ != kNoSlot) updating_[c.update_slot_] = nullptr;
    if (c.late_update_slot_ != kNoSlot) late_updating_[c.late_update_slot_] = nullptr;
    OfType& of_type = by_type_[std::type_index(typeid(c))];
    of_type.components[c.type_slot_] = nullptr;
    ++of_type.gaps;
    has_null_updates_ = true;
}

void Engine::sweep_components() {
    if (!has_null_updates_) return;
    std::erase(updating_, nullptr);
    // Closing the gaps moves components forward, so their stored slots must be renumbered or
    // forget_component would clear someone else's entry.
    for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->update_slot_ = i;
    std::erase(late_updating_, nullptr);
    for (std::size_t i = 0; i < late_updating_.size(); ++i)
        late_updating_[i]->late_update_slot_ = i;
    for (auto& [type, of_type] : by_type_) {
        // A type's list is compacted once a quarter of it is gaps. With 10 entries, 2 gaps give 8
        // < 10 and wait, while 3 give 12 and are closed; until then components_of skips the nulls.
        if (of_type.gaps * 4 < of_type.components.size()) continue;
        std::erase(of_type.components, nullptr);
        for (std::size_t i = 0; i < of_type.components.size(); ++i)
            of_type.components[i]->type_slot_ = i;
        of_type.gaps = 0;
    }
    has_null_updates_ = false;
}

void Engine::run_starts() {
    // The size is read each turn, so a component that goes live during another's start is started
    // in this same pass.
    for (std::size_t i = 0; i < pending_start_.size(); ++i) {
        Component* c = find_component(pending_start_[i]);
        // A component disabled and enabled again before its start is queued twice; started_ stops
        // the second entry from running it again.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
    }
    // A component disabled before its start keeps waiting: it is queued again when re-enabled.
    pending_start_.clear();
}

void Engine::run_updates(bool late) {
    std::vector<Component*>& order = late ? late_updating_ : updating_;
    const std::size_t count = order.size();
    // The count is fixed beforehand, so components added during the pass wait for a later one. The
    // second test covers a list that became shorter through something a hook did.
    for (std::size_t i = 0; i < count && i < order.size(); ++i) {
        Component* c = order[i];
        if (!c || !c->live_ || !c->started_) continue;
        if (late)
            guarded(*c, "late_update", [&] { c->late_update(); });
        else
            guarded(*c, "update", [&] { c->update(); });
        // Still in its place (not removed by what it ran), it may have shown it has no such hook.
        if (i >= order.size() || order[i] != c || (late ? c->late_updates_ : c->updates_)) continue;
        order[i] = nullptr;
        (late ? c->late_update_slot_ : c->update_slot_) = kNoSlot;
        has_null_updates_ = true;
    }
}

void Engine::step_with_physics(Component& c) {
    // A second entry would run the component's hooks twice per step, so an id already listed is
    // not added again.
    if (std::find(physics_steppers_.begin(), physics_steppers_.end(), c.id_) ==
        physics_steppers_.end())
        physics_steppers_.push_back(c.id_);
}

template <class Hook>
void Engine::run_physics_steppers(Hook hook, const char* what) {
    // Ids of components that have gone are cleared out here, before the walk, because
    // forget_component does not touch this list.
    std::erase_if(physics_steppers_, [this](ComponentId id) { return !find_component(id); });
    // By index, since a hook may call step_with_physics and make the vector grow.
    for (std::size_t i = 0; i < physics_steppers_.size(); ++i) {
        Component* c = find_component(physics_steppers_[i]);
        if (c && c->live_ && c->started_) guarded(*c, what, [&] { (c->*hook)(); });
    }
}

// Returns the seconds spent in the physics world alone. The time of the before_physics and
// fixed_update hooks is left out, so frame counts it as logic.
double Engine::run_physics_step() {
    using Wall = std::chrono::steady_clock;
    const auto synced_began = Wall::now();
    physics_->sync();
    double world_seconds = std::chrono::duration<double>(Wall::now() - synced_began).count();
    run_physics_steppers(&Component::before_physics, "before_physics");
    bool stepped = false;
    // The clock decides how many fixed steps this frame takes: none, one or several. fixed_update
    // runs ahead of each, so what it changes is there for that step.
    while (clock_.take_fixed_step()) {
        run_physics_steppers(&Component::fixed_update, "fixed_update");
        const auto began = Wall::now();
        physics_->step();
        world_seconds += std::chrono::duration<double>(Wall::now() - began).count();
        stepped = true;
    }
    // Poses between steps are needed when time moved but no step ran, or when time is left over
    // after the last one. With a step taken and no lag, the poses it produced stand as they are.
    if (clock_.delta_time() > 0.0 && (!stepped || clock_.fixed_lag() > 0.0)) {
        const auto began = Wall::now();
        physics_->show_between_steps(clock_.fixed_lag());
        world_seconds += std::chrono::duration<double>(Wall::now() - began).count();
    }
    return world_seconds;
}

// Splits at the first slash: "a/b/c" looks for a root "a" and then asks it for "b/c". Roots may
// share a name, so a miss below one goes on to the next. Inactive objects are found as well; find
// filters them out.
GameObject* Engine::find_path(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name_ != first || root->destroy_pending_) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* o = find_path(name);
        return o && o->active_in_hierarchy() ? o : nullptr;
    }
    // Searches depth first in sibling order, hence the reversed pushes. An inactive object is
    // passed over together with all that is below it.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroy_pending_) continue;
        if (o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<GameObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> found;
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroy_pending_) continue;
        if (o->tag_ == tag) found.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    const auto all = find_all_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

// Matches the exact class, because components are filed under their own typeid; those of a derived
// class are not included.
std::vector<Component*> Engine::components_of(const ClassInfo& type) const {
    std::vector<Component*> found;
    const auto of_type = by_type_.find(type.type);
    if (of_type == by_type_.end()) return found;
    for (Component* c : of_type->second.components)
        if (c && !c->removed_ && !c->object_->destroy_pending_) found.push_back(c);
    return found;
}

GameObject* Engine::instantiate(const TemplateRef& templ, const Vec3& position,
                                const Quat& rotation, GameObject* parent) {
    if (!templ) {
        log_.line("Cannot instantiate: the template is not set");
        return nullptr;
    }
    std::vector<std::string> errors;
    SceneBuilder builder(*this, *templ.scene, errors);
    GameObject* root = builder.build_template(templ, parent);
    if (!root) {
        for (const auto& e : errors) log_.line(e);
        return nullptr;
    }
    // Placed before it is brought to life, so awake and on_enable already see the final position
    // and rotation.
    root->transform().set_position(position);
    root->transform().set_rotation(rotation);
    bring_to_life({root});
    return root;
}

void Engine::invoke(Component& component, std::string_view op, double seconds) {
    const ClassInfo& info = component.class_info();
    // Looked up now rather than when due, so a wrong name is logged at the call that made it.
    const OperationInfo* operation = info.operation(op, ArgKind::None);
    if (!operation) {
        log_.line("Cannot invoke " + info.name + "." + std::string(op) +
                  ": no operation of that name without an argument");
        return;
    }
    // A negative delay counts as 0. The component is kept by id, and frame drops the call if it
    // has gone by the time it is due.
    delayed_.schedule(component.id_, *operation, clock_.time() + std::max(0.0, seconds),
                      clock_.frame_count());
}

void Engine::call(Component& component, const OperationInfo& op, const Arg& arg) {
    // The argument is converted inside the guarded call, so an exception from the conversion is
    // handled like one from the operation.
    guarded(component, op.name.c_str(), [&] { op.call(component, convert_arg(arg, op.arg)); });
}

// Runs the event's named calls in order, then its listeners. A call whose target, component or
// operation cannot be found is logged and skipped, and the rest still run.
void Engine::run_ui_event(const UiEvent& event) {
    for (const UiCall& call_spec : event.calls) {
        GameObject* target = call_spec.target.get();
        const ClassInfo* type = TypeRegistry::global().find(call_spec.component);
        if (!target || !type) {
            log_.line("Control call " + call_spec.component + "." + call_spec.op +
                      ": its target is gone");
            continue;
        }
        Component* c = nullptr;
        // The loop runs on after a match, so with several components of the class on the object
        // the last one is used.
        for (const auto& owned : target->components_) {
            Component& candidate = *owned;
            if (!candidate.removed_ && std::type_index(typeid(candidate)) == type->type)
                c = &candidate;
        }
        // Chosen by the kind of argument as well as by name, so one name can serve operations with
        // different arguments.
        const OperationInfo* op = type->operation(call_spec.op, kind_of(call_spec.arg));
        if (!c || !op) {
            log_.line("Control call " + call_spec.component + "." + call_spec.op + " on " +
                      target->path() + ": no such component or operation");
            continue;
        }
        call(*c, *op, call_spec.arg);
    }
    for (const auto& listener : event.listeners) {
        // A listener belongs to no component that an error could be reported under, so its
        // exceptions are caught here, one listener at a time.
        try {
            listener();
        } catch (const std::exception& e) {
            log_.line(std::string("Exception in a control listener: ") + e.what());
        }
    }
}

void Engine::report_contact(GameObject& a, GameObject& b, ContactKind kind) {
    const auto deliver = [&](GameObject& self, GameObject& other) {
        if (!self.active_in_hierarchy()) return;
        // By id: a callback may add components to the object or remove them.
        std::vector<ComponentId> ids;
        for (const auto& c : self.components_) ids.push_back(c->id_);
        for (ComponentId id : ids) {
            Component* c = find_component(id);
            // Tested before each callback, since an earlier one may have removed this component or
            // deactivated the object, which ends delivery to the rest.
            if (!c || c->removed_ || !c->awoken_ || !self.active_in_hierarchy()) continue;
            if (kind == ContactKind::Trigger)
                guarded(*c, "on_trigger_enter", [&] { c->on_trigger_enter(other); });
            else
                guarded(*c, "on_collision_enter", [&] { c->on_collision_enter(Collision{other}); });
        }
    };
    deliver(a, b);
    deliver(b, a);
}

void Engine::start_routine(Component& owner, Routine routine) {
    // After release the handle is this function's to destroy, so each early return with a live
    // handle destroys it first.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner.object_->active_in_hierarchy() || owner.removed_) {
        h.destroy();
        log_.line("Routine of " + std::string(owner.type_name()) + " on " + owner.object_->path() +
                  " not started: the object is inactive");
        return;
    }
    // The routine runs at once as far as its first suspension, before the caller goes on; only
    // what is left after that goes to the scheduler.
    h.resume();
    if (h.promise().error) {
        auto error = std::exchange(h.promise().error, nullptr);
        guarded(owner, "routine", [&] { std::rethrow_exception(error); });
    }
    // The first run may have finished the routine or deactivated its own object.
    if (h.done() || !owner.object_->active_in_hierarchy() || owner.removed_) {
        h.destroy();
        return;
    }
    // Filed under the owner's id, by which stop_owned_by later stops it when the owner is
    // deactivated or destroyed.
    routines_.add(owner.id_, h);
}

void Engine::stop_routines(Component& owner) {
    routines_.stop_owned_by(owner.id_);
}

}  // namespace vandor
