#pragma once
// engine::Ref<T>: a weak handle to a node or component. It reads as absent (false, get() == nullptr) once its
// object is destroyed, so a screen may keep handles to widgets that another screen removes.
//
// Checking is silent: `if (ref)`, `ref.get()`. Using a handle whose object is gone (`->`, `*`) is a fault, and
// it is neither a crash nor hidden: it throws engine::DeadReference, which the places that run user code catch
// (the loop's lifecycle calls and frame hooks, every listener call, the message routers and the packet pump;
// routines, tweens and posted work catch it as any other failure). The caller's step ends there, as if the
// object had never answered, and the frame goes on. The loop, the listeners and the routers log the fault once
// per object, so a handler that runs every frame against the same dead handle does not fill the log. A handle
// from a binding that found nothing (engine::bind) was logged when it was bound, so its uses stay quiet; a
// handle that was never set has no object to remember the report by and is logged at each use.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/Object.h"

namespace engine {

class DeadReference : public std::logic_error {
  public:
    DeadReference(const std::string& what, bool firstReport) : std::logic_error(what), first_(firstReport) {}
    // False when this object's fault was logged before: the catcher stays quiet.
    bool firstReport() const { return first_; }

  private:
    bool first_;
};

// Throws the DeadReference for a handle of type `type` holding `life` (none: a handle never set).
[[noreturn]] void throwDeadReference(const std::type_info& type, ObjectLife* life);
// The shared record of every handle from a binding that found nothing.
const std::shared_ptr<ObjectLife>& unboundLife();

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : ptr_(&object), life_(static_cast<const Object&>(object).life()) {}
    Ref(T* object) {
        if (object) *this = Ref(*object);
    }
    // Keeps the other handle's record, so a dead or unbound handle stays what it was.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.life_) {}

    // What a binding that found nothing gives: absent, and quiet when used (the binding logged the fault).
    static Ref unbound() {
        Ref r;
        r.life_ = unboundLife();
        return r;
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

  private:
    template <class U>
    friend class Ref;

    T* live() const {
        if (T* p = get()) return p;
        throwDeadReference(typeid(T), life_.get());
    }

    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
