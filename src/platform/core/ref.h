#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// A non-owning reference to an object or component. It reads as empty once the referenced
// thing has been destroyed (at the end of the frame in which Destroy was called), so it can
// never dangle. Owners hold the only strong pointers.
//
// It keeps the address beside the weak pointer: objects and components come and go on the game's
// thread only, so one that has not expired is alive, and reading it needs no count taken and
// given back (which writes to the shared record of every object the frame reaches).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::weak_ptr<T> p) : ptr_(std::move(p)), raw_(ptr_.lock().get()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.weak()), raw_(other.get()) {}
  // From a live object or component (anything that can hand out a weak pointer of itself).
  template <class U>
  requires std::is_convertible_v<U*, T*> && requires(U& u) { u.weak_from_this(); }
  Ref(U& object)
      : ptr_(std::static_pointer_cast<U>(object.weak_from_this().lock())), raw_(&object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> && requires(U& u) { u.weak_from_this(); }
  Ref(U* object) {
    if (object) {
      ptr_ = std::static_pointer_cast<U>(object->weak_from_this().lock());
      raw_ = object;
    }
  }

  T* get() const { return ptr_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return ptr_.expired(); }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;
};

}  // namespace engine
