// Base of everything that lives in a scene (nodes and components), with weak references
// that notice when the object has been destroyed.
#pragma once

#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *life_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Object*>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<Object*> life_;
};

// A reference to an Object that reads as null once the object is gone.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) {  // NOLINT: implicit from a raw pointer on purpose
    if (object) {
      token_ = static_cast<const Object*>(object)->LifeToken();
      raw_ = object;
    }
  }
  // The object is alive while its token is: ~Object clears the token's cell and then drops it,
  // with nothing run in between, so asking whether it expired (a plain load) tells the same as
  // locking it (two atomic updates of the count, on every use of every weak reference).
  T* Get() const { return token_.expired() ? nullptr : raw_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }

 private:
  std::weak_ptr<Object*> token_;
  T* raw_ = nullptr;
};

}  // namespace engine
