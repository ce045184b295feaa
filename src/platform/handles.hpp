#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vandor {

class GameObject;
class Component;

// Ids are never reused within a process run, so a stale id can never name a newer object.
using ObjectId = std::uint64_t;
using ComponentId = std::uint64_t;

// An error raised by the engine for a misuse the game cannot recover from locally (a call through
// a dead reference, say). The frame's exception guard logs it and the frame goes on.
class EngineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

GameObject* resolve_object(ObjectId id);
Component* resolve_component(ComponentId id);

// Weak reference to a scene object: empty, alive, or dead once the object is destroyed.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: references are assigned from objects freely
    GameObject* get() const { return id_ ? resolve_object(id_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return &deref(); }
    GameObject& operator*() const { return deref(); }
    ObjectId id() const { return id_; }
    bool assigned() const { return id_ != 0; }
    bool operator==(const ObjectRef& other) const { return id_ == other.id_; }

  private:
    GameObject& deref() const;
    ObjectId id_ = 0;
};

}  // namespace vandor
