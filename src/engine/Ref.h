#pragma once
// engine::Ref<T>: a weak handle to a node or component. It reads as absent (false, get() == nullptr) once its
// object is destroyed, so a screen may keep handles to widgets that another screen removes.
#include <memory>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : ptr_(&object), life_(static_cast<const Object&>(object).life()) {}
    Ref(T* object) {
        if (object) *this = Ref(*object);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
