#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/handles.hpp"

namespace vandor {

class GameObject;

// The still colliders a character carries (the hit zones of an enemy), gathered under one
// collision object that stands where the character stands: the broadphase holds and moves one
// proxy per character however many colliders it carries, and a query that reaches it tests only
// the members it crosses. Members are numbered as the compound's children, so the child index a
// query reports names the member it met.
template <typename Member>
class CarriedColliders {
  public:
    CarriedColliders(GameObject& carrier, ObjectId carrier_id)
        : carrier_(carrier), carrier_id_(carrier_id) {
        object_.setCollisionShape(&shape_);
    }
    CarriedColliders(const CarriedColliders&) = delete;
    CarriedColliders& operator=(const CarriedColliders&) = delete;

    GameObject& carrier() const { return carrier_; }
    // Known after the carrier is gone, when its colliders are let go.
    ObjectId carrier_id() const { return carrier_id_; }
    btCollisionObject& object() { return object_; }
    const std::vector<Member*>& members() const { return members_; }
    // The member that is child `child` of the compound; null when there is none.
    Member* member(int child) const {
        if (child < 0 || static_cast<std::size_t>(child) >= members_.size()) return nullptr;
        return members_[static_cast<std::size_t>(child)];
    }

    // The compound to the carrier's pose; members keep their places in the world until posed.
    void set_carrier_pose(const btTransform& carrier) {
        object_.setWorldTransform(carrier);
        to_carrier_ = carrier.inverse();
    }
    // A member, with a shape that outlives its membership, standing at `pose` in the world.
    void add(Member& member, btCollisionShape& shape, const btTransform& pose) {
        shape_.addChildShape(to_carrier_ * pose, &shape);
        members_.push_back(&member);
        bounds_changed_ = true;
    }
    void remove(const Member& member) {
        const auto it = std::find(members_.begin(), members_.end(), &member);
        if (it == members_.end()) return;
        // The compound moves its last child into the gap; the list follows it.
        shape_.removeChildShapeByIndex(static_cast<int>(it - members_.begin()));
        *it = members_.back();
        members_.pop_back();
        bounds_changed_ = true;
    }
    // The member numbered `child` stands at `pose` in the world.
    void pose_member(std::size_t child, const btTransform& pose) {
        const btTransform local = to_carrier_ * pose;
        const int index = static_cast<int>(child);
        if (local == shape_.getChildTransform(index)) return;
        shape_.updateChildTransform(index, local, false);
        bounds_changed_ = true;
    }
    // After members were added, removed or posed: the compound's bounds follow them.
    void finish_posing() {
        if (!bounds_changed_) return;
        shape_.recalculateLocalAabb();
        bounds_changed_ = false;
    }

    // Set while the carrier waits in the world's list of colliders to pose.
    bool queued = false;

  private:
    // Valid whenever the world pushes poses or answers a query: a carrier switched off or gone
    // lets its colliders go at the next sync, which comes first.
    GameObject& carrier_;
    ObjectId carrier_id_;
    btCompoundShape shape_{true, 8};
    btCollisionObject object_;
    btTransform to_carrier_ = btTransform::getIdentity();
    std::vector<Member*> members_;
    bool bounds_changed_ = false;
};

}  // namespace vandor
