#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics/carried_colliders.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflection.hpp"

namespace vandor {

namespace {

using namespace physics_layer;

btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat from_bt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

float largest(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Bullet's capsule is measured by its cylinder; ours end to end.
std::unique_ptr<btCollisionShape> capsule_shape(float radius, float height) {
    radius = std::max(radius, 0.001f);
    return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
}

std::unique_ptr<btCollisionShape> collider_shape(const Collider& c, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    switch (c.shape) {
        case ColliderShape::Box: {
            const Vec3 half = glm::max(glm::abs(c.size) * s * 0.5f, Vec3(0.001f));
            return std::make_unique<btBoxShape>(to_bt(half));
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(c.radius * largest(s), 0.001f));
        case ColliderShape::Capsule:
            return capsule_shape(c.radius * std::max(s.x, s.z), c.height * s.y);
    }
    return nullptr;
}

// The user index of the collision object of a character's carried colliders.
constexpr int kCarriedTag = 1;

// Where a character stands, as the pose of the colliders it carries.
btTransform carrier_pose(const GameObject& carrier) {
    const Transform& t = carrier.transform();
    return btTransform(to_bt(t.rotation()), to_bt(t.position()));
}

// The layer bits a body carries as its broadphase group.
std::uint32_t group_of(const btCollisionObject& co) {
    return static_cast<std::uint32_t>(co.getBroadphaseHandle()->m_collisionFilterGroup);
}

// Which pairs the world looks at: a trigger notices every solid that can move, and solids meet
// when one of them is moved by the world. Scenery never meets scenery, nor characters walls (they
// find those with sweeps).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto ga = static_cast<std::uint32_t>(a->m_collisionFilterGroup);
        const auto gb = static_cast<std::uint32_t>(b->m_collisionFilterGroup);
        const bool ta = ga & kTrigger, tb = gb & kTrigger;
        if (ta && tb) return false;
        if ((ga & kStatic) && (gb & kStatic)) return false;
        if (ta || tb) return true;
        return (ga & kDynamic) || (gb & kDynamic);
    }
};

// Bullet's world stepped by our clock rather than its own: one fixed step at a time, and between
// steps the moving bodies are shown where they are at the frame's game time.
class SteppedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void step_once(btScalar seconds) {
        m_localTime = 0;
        stepSimulation(seconds, 1, seconds);
    }
    void show_at(btScalar since_last_step) {
        m_localTime = since_last_step;
        synchronizeMotionStates();
    }
};

}  // namespace

// Reads and writes its object's world pose for Bullet; the body's centre sits `center` (in the
// object's units) from the object.
class ObjectMotionState : public btMotionState {
  public:
    ObjectMotionState(Engine& engine, ObjectId object, Vec3 center)
        : engine_(engine), object_(object), center_(center) {}

    void getWorldTransform(btTransform& out) const override { out = pose(); }
    void setWorldTransform(const btTransform& t) override {
        GameObject* o = engine_.find_object(object_);
        if (!o) return;
        const Quat rotation = from_bt(t.getRotation());
        Transform& tr = o->transform();
        tr.set_rotation(rotation);
        tr.set_position(from_bt(t.getOrigin()) - rotation * (center_ * tr.lossy_scale()));
    }
    btTransform pose() const {
        const GameObject* o = engine_.find_object(object_);
        return o ? pose_of(*o) : btTransform::getIdentity();
    }
    btTransform pose_of(const GameObject& o) const {
        const Transform& tr = o.transform();
        const Quat rotation = tr.rotation();
        return btTransform(to_bt(rotation),
                           to_bt(tr.position() + rotation * (center_ * tr.lossy_scale())));
    }

  private:
    Engine& engine_;
    ObjectId object_;
    Vec3 center_;
};

struct PhysicsWorld::Impl {
    enum class Motion { Static, Dynamic, Kinematic };

    // One object's presence in the world: its shape and its collision object or rigid body.
    struct Body {
        ObjectId object = 0;
        // Valid while the body is: a body goes before the next step or query once its object
        // loses the component that made it, which every destruction does first.
        GameObject* owner = nullptr;
        // The owner's Transform::pose_changes when its pose was last given to the world.
        std::uint32_t pose_stamp = 0;
        Motion motion = Motion::Static;
        bool trigger = false;
        ComponentId rigidbody = 0;  // the Rigidbody that drives it, when it has one
        bool kinematic_setting = false;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<ObjectMotionState> motion_state;
        std::unique_ptr<btCollisionObject> co;  // a btRigidBody unless Static
        btTransform last_pose;
        // The character whose CarriedColliders hold this still collider in the world in place of
        // `co`; 0 when it stands in the world on its own.
        ObjectId carrier = 0;
        std::uint32_t layer() const {
            const std::uint32_t m = motion == Motion::Static    ? kStatic
                                    : motion == Motion::Dynamic ? kDynamic
                                                                : kKinematic;
            return m | (trigger ? kTrigger : 0u);
        }
        btRigidBody* rigid() const {
            return motion == Motion::Static ? nullptr : static_cast<btRigidBody*>(co.get());
        }
    };

    using Carried = CarriedColliders<Body>;

    struct JointLink {
        ObjectId a = 0, b = 0;
        std::unique_ptr<btTypedConstraint> constraint;
    };

    explicit Impl(Engine& e)
        : engine(e),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, kGravity, 0));
        world.getPairCache()->setOverlapFilterCallback(&pair_filter);
        world.setForceUpdateAllAabbs(false);
        // A body moved by code looks for its new pairs at the next step, once, rather than on
        // every move: a walking crowd moves thousands of hit zones a frame.
        broadphase.m_deferedcollide = true;
        world.setInternalTickCallback(&Impl::after_tick, this);
    }

    ~Impl() {
        for (auto& [id, link] : joints) world.removeConstraint(link.constraint.get());
        joints.clear();
        for (auto& [id, body] : bodies) remove_from_world(body);
        bodies.clear();
    }

    static void after_tick(btDynamicsWorld* w, btScalar) {
        static_cast<Impl*>(w->getWorldUserInfo())->collect_contacts();
    }

    // The body a query or a contact met: the collision object's own, or the carried collider
    // numbered `child` of a character's.
    static const Body* body_met(const btCollisionObject* co, int child) {
        if (co->getUserIndex() != kCarriedTag)
            return static_cast<const Body*>(co->getUserPointer());
        return static_cast<const Carried*>(co->getUserPointer())->member(child);
    }

    static bool ignores(const QueryFilter& filter, const GameObject* o) {
        return filter.ignore && (!o || o == filter.ignore || o->is_descendant_of(*filter.ignore));
    }

    // Before the shapes are tested; a character's carried colliders pass as one when it is not
    // ignored, and each is looked at again where it is met (keeps).
    static bool passes(const btCollisionObject* co, const QueryFilter& filter) {
        const std::uint32_t g = group_of(*co);
        if (g & kTrigger) {
            if (!(filter.layers & kTrigger)) return false;
        } else if (!(g & filter.layers)) {
            return false;
        }
        if (!filter.ignore) return true;
        if (co->getUserIndex() == kCarriedTag)
            return !ignores(filter, &static_cast<const Carried*>(co->getUserPointer())->carrier());
        const Body* body = body_met(co, -1);
        return !ignores(filter, body ? body->owner : nullptr);
    }
    // The body a query met, when it counts: one the filter passed, or a carried collider of a
    // character the filter passed whose own object it does not ignore.
    static const Body* keeps(const btCollisionObject* co, int child, const QueryFilter& filter) {
        const Body* body = body_met(co, child);
        if (!body || (body->carrier && ignores(filter, body->owner))) return nullptr;
        return body;
    }

    // The character whose colliders a still collider joins: its nearest parent with a character
    // controller, while that controller is on.
    static GameObject* carrier_of(const GameObject& o) {
        for (GameObject* p = o.parent(); p; p = p->parent())
            if (const auto* walker = p->get_component<CharacterController>())
                return walker->is_active_and_enabled() ? p : nullptr;
        return nullptr;
    }
    bool carries(ObjectId carrier) const {
        const GameObject* o = engine.find_object(carrier);
        if (!o || o->destroyed()) return false;
        const auto* walker = o->get_component<CharacterController>();
        return walker && walker->is_active_and_enabled();
    }

    void remove_from_world(Body& body) {
        if (body.carrier) {
            const auto it = carried.find(body.carrier);
            if (it == carried.end()) return;
            it->second.remove(body);
            if (it->second.members().empty()) {
                world.removeCollisionObject(&it->second.object());
                carried.erase(it);
            } else {
                queue_carried(it->second);
            }
        } else if (btRigidBody* rb = body.rigid()) {
            world.removeRigidBody(rb);
        } else {
            world.removeCollisionObject(body.co.get());
        }
    }

    void add_to_world(Body& body) {
        const int group = static_cast<int>(body.layer());
        const int mask = -1;
        if (body.carrier) {
            auto [it, made] =
                carried.try_emplace(body.carrier, *engine.find_object(body.carrier), body.carrier);
            Carried& colliders = it->second;
            if (made) {
                btCollisionObject& co = colliders.object();
                co.setUserPointer(&colliders);
                co.setUserIndex(kCarriedTag);
                co.setActivationState(ISLAND_SLEEPING);
                colliders.set_carrier_pose(carrier_pose(colliders.carrier()));
                colliders.add(body, *body.shape, body.last_pose);
                colliders.finish_posing();
                world.addCollisionObject(&co, group, mask);
            } else {
                colliders.add(body, *body.shape, body.last_pose);
            }
            queue_carried(colliders);
        } else if (btRigidBody* rb = body.rigid()) {
            world.addRigidBody(rb, group, mask);
        } else {
            world.addCollisionObject(body.co.get(), group, mask);
        }
    }

    void queue_carried(Carried& colliders) {
        if (colliders.queued) return;
        colliders.queued = true;
        carriers_to_pose.push_back(colliders.carrier_id());
    }

    // The carried colliders where the character and each of them stand now.
    void pose_carried(Carried& colliders) {
        colliders.queued = false;
        GameObject& carrier = colliders.carrier();
        colliders.set_carrier_pose(carrier_pose(carrier));
        carrier.transform().report_next_pose_change();
        for (std::size_t child = 0; child < colliders.members().size(); ++child) {
            Body& body = *colliders.members()[child];
            Transform& transform = body.owner->transform();
            body.last_pose = body.motion_state->pose_of(*body.owner);
            body.pose_stamp = transform.pose_changes();
            transform.report_next_pose_change();
            colliders.pose_member(child, body.last_pose);
        }
        colliders.finish_posing();
        world.updateSingleAabb(&colliders.object());
    }

    void pose_queued_carried() {
        std::swap(carriers_to_pose, carriers_being_posed);
        for (ObjectId carrier : carriers_being_posed)
            if (const auto it = carried.find(carrier); it != carried.end() && it->second.queued)
                pose_carried(it->second);
        carriers_being_posed.clear();
    }

    void remove_link(ComponentId joint) {
        const auto it = joints.find(joint);
        if (it == joints.end()) return;
        world.removeConstraint(it->second.constraint.get());
        joints.erase(it);
    }

    void remove_joints_of(ObjectId object) {
        const auto listed = joints_of.find(object);
        if (listed == joints_of.end()) return;
        for (ComponentId joint : listed->second)
            if (const auto it = joints.find(joint);
                it != joints.end() && (it->second.a == object || it->second.b == object))
                remove_link(joint);
    }

    void remove_body(ObjectId object) {
        const auto it = bodies.find(object);
        if (it == bodies.end()) return;
        remove_joints_of(object);
        remove_from_world(it->second);
        if (it->second.motion == Motion::Dynamic) dynamic_list_stale = true;
        bodies.erase(it);
        touching_erase(object);
    }

    void touching_erase(ObjectId object) {
        for (auto it = touching.begin(); it != touching.end();)
            it = (it->first == object || it->second == object) ? touching.erase(it) : std::next(it);
    }

    // The shape of an object: its solid character, else its enabled collider.
    void build_body(GameObject& o) {
        Body body;
        body.object = o.id();
        body.owner = &o;
        body.pose_stamp = o.transform().pose_changes();
        Vec3 center{0.0f};
        Rigidbody* settings = nullptr;
        if (auto* character = o.get_component<CharacterController>();
            character && character->is_active_and_enabled() && character->solid) {
            body.shape = capsule_shape(character->radius, character->height);
            body.motion = Motion::Kinematic;
        } else if (auto* collider = o.get_component<Collider>();
                   collider && collider->is_active_and_enabled()) {
            body.shape = collider_shape(*collider, o.transform().lossy_scale());
            body.trigger = collider->is_trigger;
            center = collider->center;
            if (auto* rb = o.get_component<Rigidbody>(); rb && rb->is_active_and_enabled()) {
                settings = rb;
                body.rigidbody = rb->id();
                body.kinematic_setting = rb->is_kinematic;
                body.motion = rb->is_kinematic ? Motion::Kinematic : Motion::Dynamic;
            }
        } else {
            return;
        }

        if (body.motion == Motion::Static && !body.trigger)
            if (const GameObject* carrier = carrier_of(o)) body.carrier = carrier->id();
        if (body.motion == Motion::Static) {
            body.co = std::make_unique<btCollisionObject>();
            body.co->setCollisionShape(body.shape.get());
            body.motion_state = std::make_unique<ObjectMotionState>(engine, o.id(), center);
            body.last_pose = body.motion_state->pose_of(o);
            body.co->setWorldTransform(body.last_pose);
            // Scenery waits to be met; it never looks for contacts of its own.
            body.co->setActivationState(ISLAND_SLEEPING);
        } else {
            body.motion_state = std::make_unique<ObjectMotionState>(engine, o.id(), center);
            const float mass = body.motion == Motion::Dynamic && settings
                                   ? std::max(settings->mass, 0.001f)
                                   : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) body.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, body.motion_state.get(),
                                                          body.shape.get(), inertia);
            info.m_friction = 0.8f;
            info.m_restitution = 0.05f;
            info.m_linearDamping = 0.05f;
            info.m_angularDamping = 0.2f;
            auto rb = std::make_unique<btRigidBody>(info);
            body.co = std::move(rb);
            configure_motion(body, settings);
        }
        if (body.trigger)
            body.co->setCollisionFlags(body.co->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
        auto [it, inserted] = bodies.emplace(o.id(), std::move(body));
        it->second.co->setUserPointer(&it->second);
        add_to_world(it->second);
        // Its pose was read making it: the world hears of the object's next move.
        if (it->second.motion == Motion::Dynamic)
            dynamic_list_stale = true;
        else
            o.transform().report_next_pose_change();
        if (settings && it->second.motion == Motion::Dynamic) {
            it->second.rigid()->setLinearVelocity(to_bt(settings->velocity));
            it->second.rigid()->setAngularVelocity(to_bt(settings->angular_velocity));
        }
    }

    void configure_motion(Body& body, const Rigidbody* settings) {
        btRigidBody* rb = body.rigid();
        int flags = rb->getCollisionFlags();
        if (body.motion == Motion::Kinematic) {
            rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->setActivationState(DISABLE_DEACTIVATION);
            rb->setMassProps(0.0f, btVector3(0, 0, 0));
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            const float mass = std::max(settings ? settings->mass : 1.0f, 0.001f);
            btVector3 inertia(0, 0, 0);
            body.shape->calculateLocalInertia(mass, inertia);
            rb->setMassProps(mass, inertia);
            rb->forceActivationState(ACTIVE_TAG);
            rb->activate(true);
        }
        rb->updateInertiaTensor();
    }

    // The joint's frame: on the anchor, twisting about the line from its own body's centre to
    // the anchor, so a limb swings out from the joint like a limb.
    void build_joint(const Joint& joint) {
        GameObject& self = joint.game_object();
        Rigidbody* other_rb = joint.connected_body.get();
        if (!other_rb) return;
        const auto a = bodies.find(self.id());
        const auto b = bodies.find(other_rb->game_object().id());
        if (a == bodies.end() || b == bodies.end() || !a->second.rigid() || !b->second.rigid())
            return;
        btRigidBody& ra = *a->second.rigid();
        btRigidBody& rb = *b->second.rigid();
        const Vec3 anchor_world = self.transform().transform_point(joint.anchor);
        Vec3 axis = anchor_world - from_bt(ra.getWorldTransform().getOrigin());
        axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : Vec3(0, 1, 0);
        const Quat frame_rotation(Vec3(1, 0, 0), axis);
        const btTransform frame_world(to_bt(frame_rotation), to_bt(anchor_world));
        const btTransform frame_a = ra.getWorldTransform().inverse() * frame_world;
        const btTransform frame_b = rb.getWorldTransform().inverse() * frame_world;
        auto constraint = std::make_unique<btConeTwistConstraint>(ra, rb, frame_a, frame_b);
        const float swing = glm::radians(std::max(joint.swing_limit, 0.0f));
        constraint->setLimit(swing, swing, glm::radians(std::max(joint.twist_limit, 0.0f)));
        world.addConstraint(constraint.get(), true);
        joints[joint.id()] =
            JointLink{self.id(), other_rb->game_object().id(), std::move(constraint)};
    }

    void sync() {
        if (!dirty.empty()) rebuild_dirty();
        push_settings();
        synced_frame = engine.clock().frame_count();
    }

    void rebuild_dirty() {
        auto changed = std::exchange(dirty, {});
        // A character switched off or gone lets its colliders go: each is made again, on its own
        // or with another carrier.
        std::vector<ObjectId> released;
        for (ObjectId id : changed)
            if (const auto it = carried.find(id); it != carried.end() && !carries(id))
                for (const Body* member : it->second.members()) released.push_back(member->object);
        changed.insert(released.begin(), released.end());
        for (ObjectId id : changed) remove_body(id);
        for (ObjectId id : changed) {
            GameObject* o = engine.find_object(id);
            if (o && !o->destroyed() && o->active_in_hierarchy()) build_body(*o);
        }
        relink_joints(changed);
    }

    // Notes the object's own joints under it and under the objects they hold it to.
    void list_joints_of(const GameObject& o) {
        const auto note = [this](ObjectId object, ComponentId joint) {
            std::vector<ComponentId>& listed = joints_of[object];
            if (std::find(listed.begin(), listed.end(), joint) == listed.end())
                listed.push_back(joint);
        };
        for (const auto& c : o.components())
            if (const auto* joint = dynamic_cast<const Joint*>(c.get())) {
                note(o.id(), joint->id());
                if (const Rigidbody* other = joint->connected_body.get())
                    note(other->game_object().id(), joint->id());
            }
    }

    // Forms or breaks the joints that the changed objects take part in, in the order the joints
    // were made, as the constraints' order is the solver's.
    void relink_joints(const std::unordered_set<ObjectId>& changed) {
        std::vector<ComponentId> involved;
        for (ObjectId id : changed) {
            if (const GameObject* o = engine.find_object(id)) list_joints_of(*o);
            const auto listed = joints_of.find(id);
            if (listed == joints_of.end()) continue;
            std::erase_if(listed->second, [this](ComponentId joint) {
                return dynamic_cast<Joint*>(engine.find_component(joint)) == nullptr;
            });
            involved.insert(involved.end(), listed->second.begin(), listed->second.end());
            if (listed->second.empty() || !engine.find_object(id)) joints_of.erase(listed);
        }
        std::sort(involved.begin(), involved.end());
        involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
        for (ComponentId id : involved) {
            const auto* joint = static_cast<const Joint*>(engine.find_component(id));
            if (!joint->is_active_and_enabled())
                remove_link(id);
            else if (!joints.contains(id))
                build_joint(*joint);
        }
    }

    // A body that code moves (scenery, zones, kinematic bodies) goes where its object stands,
    // read again only when the object or one of its parents has moved since.
    // Once read, the pose is current and its next change is reported (pose_changed).
    void push_pose(Body& body) {
        if (body.carrier) {
            if (const auto it = carried.find(body.carrier); it != carried.end())
                queue_carried(it->second);
            return;
        }
        Transform& transform = body.owner->transform();
        const std::uint32_t changes = transform.pose_changes();
        if (changes != body.pose_stamp) {
            body.pose_stamp = changes;
            const btTransform pose = body.motion_state->pose_of(*body.owner);
            if (pose != body.last_pose) {
                body.last_pose = pose;
                body.co->setWorldTransform(pose);
                if (btRigidBody* rb = body.rigid()) rb->getMotionState()->setWorldTransform(pose);
                world.updateSingleAabb(body.co.get());
            }
        }
        transform.report_next_pose_change();
    }

    // The bodies the world moves, in the order of `bodies`, gathered again after a change.
    const std::vector<Body*>& dynamic_bodies() {
        if (dynamic_list_stale) {
            dynamic_list.clear();
            for (auto& [id, body] : bodies)
                if (body.motion == Motion::Dynamic) dynamic_list.push_back(&body);
            dynamic_list_stale = false;
        }
        return dynamic_list;
    }

    // Code moves scenery, zones and kinematic bodies, and sets what the world's bodies do next:
    // only the bodies whose objects moved, and those the world moves.
    void push_settings() {
        std::swap(moved_objects, moved_being_pushed);
        for (ObjectId id : moved_being_pushed) {
            if (const auto it = bodies.find(id);
                it != bodies.end() && it->second.motion != Motion::Dynamic)
                push_pose(it->second);
            if (const auto it = carried.find(id); it != carried.end()) queue_carried(it->second);
        }
        moved_being_pushed.clear();
        pose_queued_carried();
        for (Body* moving : dynamic_bodies()) {
            Body& body = *moving;
            auto* settings = static_cast<Rigidbody*>(engine.find_component(body.rigidbody));
            if (!settings) continue;
            btRigidBody& rb = *body.rigid();
            if (settings->is_kinematic != body.kinematic_setting) {
                body.kinematic_setting = settings->is_kinematic;
                remove_from_world(body);
                body.motion = settings->is_kinematic ? Motion::Kinematic : Motion::Dynamic;
                configure_motion(body, settings);
                add_to_world(body);
                if (body.motion == Motion::Kinematic) {
                    settings->velocity = Vec3(0.0f);
                    settings->angular_velocity = Vec3(0.0f);
                    body.last_pose = body.motion_state->pose();
                    body.owner->transform().report_next_pose_change();
                    dynamic_list_stale = true;
                    continue;
                }
            }
            rb.setLinearVelocity(to_bt(settings->velocity));
            rb.setAngularVelocity(to_bt(settings->angular_velocity));
            rb.setGravity(settings->use_gravity ? btVector3(0, kGravity, 0) : btVector3(0, 0, 0));
            rb.setLinearFactor(settings->freeze_position ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
            rb.setAngularFactor(settings->freeze_rotation ? btVector3(0, 0, 0)
                                                          : btVector3(1, 1, 1));
            for (const auto& push : settings->take_impulses()) {
                rb.activate(true);
                rb.applyImpulse(to_bt(push.impulse),
                                to_bt(push.point) - rb.getCenterOfMassPosition());
            }
        }
    }

    void pull_velocities() {
        for (Body* body : dynamic_bodies()) {
            auto* settings = static_cast<Rigidbody*>(engine.find_component(body->rigidbody));
            if (!settings) continue;
            settings->velocity = from_bt(body->rigid()->getLinearVelocity());
            settings->angular_velocity = from_bt(body->rigid()->getAngularVelocity());
        }
    }

    // After each fixed step: the pairs that touch now and did not before begin a contact.
    void collect_contacts() {
        ++step_count;
        std::set<std::pair<ObjectId, ObjectId>> now;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& point = m->getContactPoint(p);
                if (point.getDistance() > 0.01f) continue;
                const Body* a = body_met(m->getBody0(), point.m_index0);
                const Body* b = body_met(m->getBody1(), point.m_index1);
                if (!a || !b) continue;
                const auto key = std::minmax(a->object, b->object);
                if (!now.insert(key).second) continue;
                if (!touching.contains(key))
                    began.push_back({a->object, b->object,
                                     (a->trigger || b->trigger) ? ContactKind::Trigger
                                                                : ContactKind::Collision});
            }
        }
        touching = std::move(now);
    }

    void deliver_contacts() {
        const auto events = std::exchange(began, {});
        for (const auto& e : events) {
            GameObject* a = engine.find_object(e.a);
            GameObject* b = engine.find_object(e.b);
            if (a && b) engine.report_contact(*a, *b, e.kind);
        }
    }

    void prepare_query() {
        if (!dirty.empty() || synced_frame != engine.clock().frame_count()) sync();
    }

    struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
        ClosestRay(const btVector3& from, const btVector3& to, const Impl& world,
                   const QueryFilter& filter)
            : ClosestRayResultCallback(from, to), world_(world), filter_(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world_.passes(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                 filter_);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normal_in_world) override {
            const Body* body = world_.keeps(result.m_collisionObject, child_of(result), filter_);
            if (!body) return m_closestHitFraction;
            met = body;
            return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
        }
        const Impl& world_;
        const QueryFilter& filter_;
        const Body* met = nullptr;
    };

    // The child of a compound that a query met (a carried collider), else -1.
    template <typename Result>
    static int child_of(const Result& result) {
        return result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    }

    struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
        ClosestSweep(const btVector3& from, const btVector3& to, const Impl& world,
                     const QueryFilter& filter)
            : ClosestConvexResultCallback(from, to),
              direction_(to - from),
              world_(world),
              filter_(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world_.passes(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                 filter_);
        }
        // A surface the shape already touches and moves away from does not stop it.
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normal_in_world) override {
            const btVector3 normal =
                normal_in_world ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
            if (normal.dot(direction_) >= 0.0f) return btScalar(1);
            const Body* body = world_.keeps(result.m_hitCollisionObject, child_of(result), filter_);
            if (!body) return m_closestHitFraction;
            met = body;
            return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
        }
        btVector3 direction_;
        const Impl& world_;
        const QueryFilter& filter_;
        const Body* met = nullptr;
    };

    struct OverlapCollector : btCollisionWorld::ContactResultCallback {
        OverlapCollector(const Impl& world, const QueryFilter& filter)
            : world_(world), filter_(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world_.passes(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                 filter_);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int,
                                 int child_a, const btCollisionObjectWrapper* b, int,
                                 int child_b) override {
            for (const auto& [w, child] : {std::pair{a, child_a}, std::pair{b, child_b}}) {
                if (w->getCollisionObject() == probe) continue;
                const Body* body = world_.keeps(w->getCollisionObject(), child, filter_);
                if (GameObject* o = body ? body->owner : nullptr)
                    if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
            }
            return 0;
        }
        const Impl& world_;
        const QueryFilter& filter_;
        const btCollisionObject* probe = nullptr;
        std::vector<GameObject*> found;
    };

    struct Began {
        ObjectId a, b;
        ContactKind kind;
    };

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world;
    PairFilter pair_filter;
    std::unordered_map<ObjectId, Body> bodies;
    std::unordered_map<ComponentId, JointLink> joints;
    // The joints of each object and those held to it, so that a change to an object re-reads
    // only the joints it takes part in.
    std::unordered_map<ObjectId, std::vector<ComponentId>> joints_of;
    std::unordered_set<ObjectId> dirty;
    // Objects with a body that code moves whose pose changed since the last sync (their
    // Transforms tell), and the list being pushed.
    std::vector<ObjectId> moved_objects, moved_being_pushed;
    std::vector<Body*> dynamic_list;
    bool dynamic_list_stale = false;
    // The still colliders of each character that carries some, and the characters whose
    // colliders are posed at the next sync.
    std::unordered_map<ObjectId, Carried> carried;
    std::vector<ObjectId> carriers_to_pose, carriers_being_posed;
    std::set<std::pair<ObjectId, ObjectId>> touching;
    std::vector<Began> began;
    std::uint64_t step_count = 0;
    std::uint64_t synced_frame = ~std::uint64_t{0};
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::sync() {
    impl_->sync();
}

void PhysicsWorld::step() {
    impl_->prepare_query();
    impl_->world.step_once(static_cast<btScalar>(kStepSeconds));
    impl_->pull_velocities();
    impl_->deliver_contacts();
}

void PhysicsWorld::show_between_steps(double since_last_step) {
    impl_->world.show_at(static_cast<btScalar>(since_last_step));
}

void PhysicsWorld::pose_changed(GameObject& object) {
    impl_->moved_objects.push_back(object.id());
}

void PhysicsWorld::parent_changed(GameObject& object) {
    const auto it = impl_->bodies.find(object.id());
    if (it != impl_->bodies.end() && it->second.motion == Impl::Motion::Static &&
        !it->second.trigger)
        impl_->dirty.insert(object.id());
    for (GameObject* child : object.children()) parent_changed(*child);
}

void PhysicsWorld::moved(GameObject& object) {
    const auto it = impl_->bodies.find(object.id());
    if (it == impl_->bodies.end() || it->second.motion == Impl::Motion::Dynamic) return;
    if (const auto carried = impl_->carried.find(it->second.carrier);
        carried != impl_->carried.end())
        impl_->pose_carried(carried->second);
    else
        impl_->push_pose(it->second);
}

std::uint64_t PhysicsWorld::steps() const {
    return impl_->step_count;
}

void PhysicsWorld::mark_dirty(GameObject& object) {
    impl_->dirty.insert(object.id());
}

std::size_t PhysicsWorld::body_count() const {
    return impl_->bodies.size();
}

std::size_t PhysicsWorld::joint_count() const {
    return impl_->joints.size();
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& from, const Vec3& direction,
                                            float max_distance, const QueryFilter& filter) {
    if (glm::length(direction) < 1e-6f || max_distance <= 0.0f) return std::nullopt;
    impl_->prepare_query();
    const Vec3 to = from + glm::normalize(direction) * max_distance;
    Impl::ClosestRay ray(to_bt(from), to_bt(to), *impl_, filter);
    impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return std::nullopt;
    GameObject* object = ray.met ? ray.met->owner : nullptr;
    if (!object) return std::nullopt;
    return RayHit{object, from_bt(ray.m_hitPointWorld), from_bt(ray.m_hitNormalWorld.normalized()),
                  ray.m_closestHitFraction * max_distance};
}

std::vector<GameObject*> PhysicsWorld::overlap_sphere(const Vec3& center, float radius,
                                                      const QueryFilter& filter) {
    if (radius <= 0.0f) return {};
    impl_->prepare_query();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    Impl::OverlapCollector collector(*impl_, filter);
    collector.probe = &probe;
    impl_->world.contactTest(&probe, collector);
    return std::move(collector.found);
}

std::optional<SweepHit> PhysicsWorld::sweep_capsule(float radius, float height, const Vec3& from,
                                                    const Vec3& to, const QueryFilter& filter) {
    if (glm::length(to - from) < 1e-6f) return std::nullopt;
    impl_->prepare_query();
    btCapsuleShape shape(std::max(radius, 0.001f), std::max(height - 2.0f * radius, 0.0f));
    const btTransform start(btQuaternion::getIdentity(), to_bt(from));
    const btTransform end(btQuaternion::getIdentity(), to_bt(to));
    Impl::ClosestSweep sweep(start.getOrigin(), end.getOrigin(), *impl_, filter);
    impl_->world.convexSweepTest(&shape, start, end, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return SweepHit{sweep.met ? sweep.met->owner : nullptr,
                    from_bt(sweep.m_hitNormalWorld.normalized()), sweep.m_closestHitFraction};
}

}  // namespace vandor
