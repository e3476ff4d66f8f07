#pragma once
// Base of everything a weak handle can point at (nodes and components). Each object owns a small shared
// life record; handles hold the record and read the object as absent once it has been destroyed.
#include <cstdint>
#include <memory>

namespace engine {

struct ObjectLife {
    bool alive = true;
    // A handle used this object after its end and the fault was logged: later uses stay quiet.
    bool deadUseReported = false;
    // The record of a binding that found nothing: never alive, its fault logged when the binding ran.
    bool unbound = false;
};

class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>()), id_(nextId()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t id() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

  private:
    static std::uint64_t nextId();
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t id_;
};

}  // namespace engine
